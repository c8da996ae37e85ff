#include "ipc/SocketIO.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/time.h>

namespace Corvane
{
namespace IPC
{

bool SocketIO::WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SocketIO::SetSendTimeout(int fd, int timeoutMs)
{
    if (timeoutMs <= 0)
        return;
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

bool SocketIO::PeerUid(int fd, unsigned& uid)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred))
        return false;
    uid = cred.uid;
    return true;
}

} // namespace IPC
} // namespace Corvane
