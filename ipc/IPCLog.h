#pragma once

#include <string>

namespace Corvane
{
namespace IPC
{

// Log lines of the messaging transport itself (category "internal"); the
// handlers of the programs log their own lines.
class IPCLog
{
public:
    static void Error(const std::string& text);
};

} // namespace IPC
} // namespace Corvane
