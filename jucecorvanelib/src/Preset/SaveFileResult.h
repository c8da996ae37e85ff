#pragma once

// Where a saved preset was written, and whether it was.

#include <string>

namespace Corvane::JuceCorvaneLib
{

struct SaveFileResult
{
    std::string path;
    bool ok = false;
};

} // namespace Corvane::JuceCorvaneLib
