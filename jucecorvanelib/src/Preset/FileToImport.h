#pragma once

// An additional file that travels inside a preset bank: where it goes and what it holds. A
// bank carries a list of them as a text archive of its own.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class FileToImport
{
public:
    // Header and the list; PresetArchiveError on a broken or foreign archive.
    static void ReadListFromStream(std::vector<FileToImport>& files, std::istream& in);
    static void WriteListToStream(std::vector<FileToImport>& files, std::ostream& out);

    std::filesystem::path mPath;
    std::string mData;
};

} // namespace Corvane::JuceCorvaneLib
