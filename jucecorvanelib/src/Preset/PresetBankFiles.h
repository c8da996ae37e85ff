#pragma once

// The additional-file lists of a bank entry: written after a preset archive, read back on import;
// and the cut of bank names.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class FileToExport;
class FileToImport;

// Reads each file whole (chunks of 8192 bytes) and appends the records as one text archive;
// nothing when no file could be read.
void AddFilesToStream(std::ostream& out, const std::vector<FileToExport>& files);
// One text archive of records; false (logged) when it cannot be read.
bool ReadFilesToImport(std::istream& in, std::vector<FileToImport>& files);
// Cuts a UTF-8 text to at most maxBytes bytes, never inside a character (bank names).
void CutAtCharacterBoundary(std::string& text, std::size_t maxBytes);

} // namespace Corvane::JuceCorvaneLib
