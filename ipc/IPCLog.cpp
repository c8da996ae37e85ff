#include "ipc/IPCLog.h"

#include <cstdio>

namespace Corvane
{
namespace IPC
{

void IPCLog::Error(const std::string& text)
{
    std::fprintf(stderr, "[internal] %s\n", text.c_str());
}

} // namespace IPC
} // namespace Corvane
