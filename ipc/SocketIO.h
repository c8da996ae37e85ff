#pragma once

#include <cstddef>
#include <string>

namespace Corvane
{
namespace IPC
{

// Small helpers over a connected stream socket shared by the server and the client.
class SocketIO
{
public:
    // Writes every byte (no SIGPIPE); false on error or send time-out.
    static bool WriteAll(int fd, const std::string& bytes);
    // Bounds blocking writes, so that a peer that stops reading cannot stall the writer.
    static void SetSendTimeout(int fd, int timeoutMs);
    // User id of the peer process, from the kernel; false when unknown.
    static bool PeerUid(int fd, unsigned& uid);
};

} // namespace IPC
} // namespace Corvane
