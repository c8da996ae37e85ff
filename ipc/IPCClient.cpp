#include "ipc/IPCClient.h"

#include "ipc/FrameReader.h"
#include "ipc/SocketIO.h"
#include "ipc/SocketLocation.h"
#include "logging/Log.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace Corvane
{
namespace IPC
{

namespace
{
constexpr int kSendTimeoutMs = 1000;

// The kernel marks a connection the moment the server closes its end; the reader thread notices
// only when it next runs, which under load can be after the next request has been written.
bool PeerClosed(int fd)
{
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}
} // namespace

class IPCClient::Impl
{
public:
    Impl(std::string clientName, std::string serverName, MessageCallback callback, unsigned timeoutMs,
         bool privileged)
        : clientName(std::move(clientName)), serverName(std::move(serverName)), callback(std::move(callback)),
          replyTimeoutMs(timeoutMs), privileged(privileged)
    {
    }

    ~Impl()
    {
        Cancel();
        ReapDetached();
    }

    IPCErrorCode Connect();
    void Cancel();
    IPCErrorCode SendFrame(const std::string& message, bool withReply, bool connectFirst);
    IPCErrorCode WriteFrame(const std::string& message, bool withReply);
    IPCErrorCode WaitForReply(std::string& out);
    void ReadLoop(int fd);
    void ReapDetached();

    const std::string clientName;
    const std::string serverName;
    const MessageCallback callback;
    const unsigned replyTimeoutMs;
    const bool privileged;

    std::mutex writeMutex;    // one frame at a time on the socket
    mutable std::mutex mutex; // guards everything below
    std::condition_variable replyCondition;
    int fd = -1;
    std::thread reader;
    // A connection cancelled from its own reader thread is cleaned up later.
    std::thread detachedReader;
    int detachedFd = -1;
    bool broken = false;
    std::uint64_t nextRequestId = 1;
    std::uint64_t pendingRequest = 0;
    bool replyReady = false;
    std::string reply;
};

void IPCClient::Impl::ReapDetached()
{
    std::thread t;
    int oldFd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (detachedReader.joinable() && detachedReader.get_id() == std::this_thread::get_id())
            return;
        t = std::move(detachedReader);
        oldFd = detachedFd;
        detachedFd = -1;
    }
    if (t.joinable())
        t.join();
    std::lock_guard<std::mutex> writeLock(writeMutex);
    if (oldFd >= 0)
        ::close(oldFd);
}

IPCErrorCode IPCClient::Impl::Connect()
{
    ReapDetached();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (fd >= 0)
            return {};
    }
    std::string folder, path, error;
    if (!SocketLocation::PrepareFolder(folder, error) ||
        !SocketLocation::SocketPath(folder, serverName, path, error))
        return {IPCErrorCode::ConnectFailed, error};

    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return {IPCErrorCode::ConnectFailed, std::strerror(errno)};
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    {
        const std::string reason = std::strerror(errno);
        ::close(s);
        return {IPCErrorCode::ConnectFailed, "cannot connect to " + path + ": " + reason};
    }
    unsigned uid = 0;
    if (privileged && (!SocketIO::PeerUid(s, uid) || uid != 0))
    {
        ::close(s);
        return {IPCErrorCode::ConnectFailed, "server " + serverName + " does not run as administrator"};
    }
    SocketIO::SetSendTimeout(s, kSendTimeoutMs);

    std::lock_guard<std::mutex> lock(mutex);
    if (fd >= 0) // another thread connected meanwhile
    {
        ::close(s);
        return {};
    }
    fd = s;
    broken = false;
    reader = std::thread([this, s] { ReadLoop(s); });
    return {};
}

void IPCClient::Impl::Cancel()
{
    std::thread t;
    int oldFd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (fd < 0)
            return;
        ::shutdown(fd, SHUT_RDWR);
        oldFd = fd;
        fd = -1;
        broken = true;
        t = std::move(reader);
        replyCondition.notify_all();
        if (t.get_id() == std::this_thread::get_id())
        {
            detachedReader = std::move(t);
            detachedFd = oldFd;
            return;
        }
    }
    if (t.joinable())
        t.join();
    std::lock_guard<std::mutex> writeLock(writeMutex);
    ::close(oldFd);
}

IPCErrorCode IPCClient::Impl::SendFrame(const std::string& message, bool withReply, bool connectFirst)
{
    bool open, stale;
    {
        // Under the lock fd is not closed yet: Cancel takes it away here before closing it.
        std::lock_guard<std::mutex> lock(mutex);
        open = fd >= 0;
        stale = open && (broken || PeerClosed(fd));
    }
    // The server went away since the last exchange: start over with a fresh connection.
    if (stale)
    {
        Cancel();
        open = false;
    }
    if (!open)
    {
        if (!connectFirst)
            return {IPCErrorCode::NotConnected, "not connected to " + serverName};
        IPCErrorCode connected = Connect();
        if (connected)
            return connected;
    }
    return WriteFrame(message, withReply);
}

IPCErrorCode IPCClient::Impl::WriteFrame(const std::string& message, bool withReply)
{
    IPCFrame frame;
    frame.source = clientName;
    frame.message = message;
    std::string failure;
    {
        // Cancel closes the socket only under writeMutex, so it stays valid while this write runs.
        std::lock_guard<std::mutex> writeLock(writeMutex);
        int s;
        {
            std::lock_guard<std::mutex> lock(mutex);
            s = fd;
            if (s < 0)
                return {IPCErrorCode::ConnectionInvalid, "connection to " + serverName + " was cancelled"};
            if (withReply)
            {
                frame.requestId = nextRequestId++;
                pendingRequest = frame.requestId;
                replyReady = false;
                reply.clear();
            }
        }
        const std::string bytes = frame.Encode();
        if (bytes.empty())
        {
            std::lock_guard<std::mutex> lock(mutex);
            pendingRequest = 0;
            return {IPCErrorCode::MessageTooLarge, "message too large"};
        }
        if (SocketIO::WriteAll(s, bytes))
            return {};
        failure = std::strerror(errno);
    }
    Cancel();
    return {IPCErrorCode::SendFailed, "cannot send to " + serverName + ": " + failure};
}

IPCErrorCode IPCClient::Impl::WaitForReply(std::string& out)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (pendingRequest == 0)
        return {IPCErrorCode::NoPendingRequest, "no request waits for a reply"};
    auto done = [this] { return replyReady || broken; };
    if (replyTimeoutMs == 0)
        replyCondition.wait(lock, done);
    else if (!replyCondition.wait_for(lock, std::chrono::milliseconds(replyTimeoutMs), done))
    {
        pendingRequest = 0;
        lock.unlock();
        // A late reply must not be taken for the answer to a later request.
        Cancel();
        return {IPCErrorCode::Timeout, "no reply from " + serverName + " in time"};
    }
    pendingRequest = 0;
    if (!replyReady)
        return {IPCErrorCode::ConnectionInvalid, "connection to " + serverName + " broke"};
    replyReady = false;
    out = std::move(reply);
    reply.clear();
    return {};
}

void IPCClient::Impl::ReadLoop(int s)
{
    FrameReader frames;
    char buffer[16384];
    for (;;)
    {
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        frames.Append(buffer, static_cast<std::size_t>(n));
        IPCFrame frame;
        FrameReader::Result r;
        while ((r = frames.Next(frame)) == FrameReader::Result::Frame)
        {
            if (frame.replyTo != 0)
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (frame.replyTo == pendingRequest)
                {
                    reply = std::move(frame.message);
                    replyReady = true;
                    replyCondition.notify_all();
                }
                continue;
            }
            if (!callback)
                continue;
            try
            {
                callback(frame.message);
            }
            catch (const std::exception& e)
            {
                WriteLog("internal", ELogLevel::Error,
                         "IPC client " + clientName + ": message callback failed: " + e.what());
            }
            catch (...)
            {
                WriteLog("internal", ELogLevel::Error,
                         "IPC client " + clientName + ": message callback failed");
            }
        }
        if (r == FrameReader::Result::Error)
        {
            WriteLog("internal", ELogLevel::Error, "IPC client " + clientName + ": " + frames.GetError());
            break;
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (fd == s)
    {
        broken = true;
        replyCondition.notify_all();
    }
}

IPCClient::IPCClient(const std::string& clientName, const std::string& serverName, int /*transport*/,
                     MessageCallback callback, unsigned replyTimeoutMs, bool privilegedService,
                     bool connectNow)
    : impl(std::make_unique<Impl>(clientName, serverName, std::move(callback), replyTimeoutMs,
                                  privilegedService))
{
    if (connectNow)
        impl->Connect();
}

IPCClient::~IPCClient() = default;

IPCErrorCode IPCClient::Connect()
{
    return impl->Connect();
}

void IPCClient::Cancel()
{
    impl->Cancel();
}

bool IPCClient::IsConnected() const
{
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->fd >= 0 && !impl->broken;
}

IPCErrorCode IPCClient::Send(const std::string& message, bool connectFirst)
{
    return impl->SendFrame(message, false, connectFirst);
}

IPCErrorCode IPCClient::SendWithReply(const std::string& message, bool connectFirst)
{
    return impl->SendFrame(message, true, connectFirst);
}

IPCErrorCode IPCClient::WaitForReply(std::string& reply)
{
    return impl->WaitForReply(reply);
}

} // namespace IPC
} // namespace Corvane
