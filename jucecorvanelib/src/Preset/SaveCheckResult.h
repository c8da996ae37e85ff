#pragma once

// The save guard's answer: ok, or the title and message to show the user.

#include <string>

namespace Corvane::JuceCorvaneLib
{

struct SaveCheckResult
{
    bool ok = true;
    std::string title;
    std::string message;
};

} // namespace Corvane::JuceCorvaneLib
