#pragma once
// The messaging layer reports its faults in the "internal" category, at error level.

#include "logging/CLog.h"

#include <string>

namespace Corvane
{
namespace IPC
{

inline void LogError(const std::string& text)
{
    CSingleton<CLog>::getInstance()->buildLog("internal", ELogLevel::Error, text);
}

} // namespace IPC
} // namespace Corvane
