#pragma once

// The answer of a bank export: whether the bank was written and, when not, why.

#include <string>

namespace Corvane::JuceCorvaneLib
{

class PresetExportResult
{
public:
    bool operator==(const PresetExportResult& other) const
    {
        return mSucceeded == other.mSucceeded && mMessage == other.mMessage;
    }

    bool mSucceeded = false;
    std::string mMessage;
};

} // namespace Corvane::JuceCorvaneLib
