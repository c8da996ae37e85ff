#pragma once

// The additional-file lists of a bank entry: written after a preset archive, read back on import.

#include <iosfwd>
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

} // namespace Corvane::JuceCorvaneLib
