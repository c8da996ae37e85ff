#pragma once

// An additional file that a bank export puts beside a preset: where it is read from and the path
// under which the bank carries it.

#include <filesystem>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class FileToExport
{
public:
    std::filesystem::path mSource;
    std::string mDestination;
    // Kept for the hooks of a hosting product; the bank code never reads it.
    std::string mExtra;
};

} // namespace Corvane::JuceCorvaneLib
