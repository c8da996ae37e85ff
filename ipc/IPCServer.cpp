#include "ipc/IPCServer.h"

#include "ipc/FrameReader.h"
#include "ipc/SocketIO.h"
#include "ipc/SocketLocation.h"
#include "logging/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane
{
namespace IPC
{

namespace
{

class SocketSession : public IMessageServer::Session
{
public:
    SocketSession(int fd, std::size_t maxBytes) : fd(fd), maxBytes(maxBytes) {}
    ~SocketSession() override { Close(); }

    std::string GetClientName() const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return name;
    }

    bool Send(const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (fd < 0)
            return false;
        IPCFrame frame;
        frame.message = text;
        // The first text sent while the client waits is its reply; later ones are plain messages.
        frame.replyTo = pendingRequest;
        pendingRequest = 0;
        const std::string bytes = frame.Encode(maxBytes);
        if (bytes.empty())
            return false;
        if (SocketIO::WriteAll(fd, bytes))
            return true;
        // A partial frame leaves the stream unusable: let the server drop the connection.
        ::shutdown(fd, SHUT_RDWR);
        return false;
    }

    void SetName(const std::string& n)
    {
        std::lock_guard<std::mutex> lock(mutex);
        name = n;
    }

    void SetPendingRequest(std::uint64_t id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        pendingRequest = id;
    }

    void Close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    // Only the server thread reads; fd stays valid until that thread closes it.
    int ReadFd() const { return fd; }

private:
    mutable std::mutex mutex;
    int fd;
    std::size_t maxBytes;
    std::string name;
    std::uint64_t pendingRequest = 0;
};

struct Connection
{
    std::shared_ptr<SocketSession> session;
    FrameReader reader;
    bool named = false;
};

} // namespace

IPCServer::Options::Options()
    : maxMessageBytes(IPCFrame::kDefaultMaxBytes), sendTimeoutMs(1000), allowedUid(::geteuid())
{
}

class IPCServer::Impl
{
public:
    Impl(std::string name, Options options) : name(std::move(name)), options(options) {}

    bool Start(MessageHandler h);
    void Stop();
    void Run();
    void ReleaseListener();
    void Accept(std::vector<Connection>& connections);
    // False when the connection is to be dropped.
    bool Receive(Connection& connection);

    const std::string name;
    const Options options;

    mutable std::mutex mutex; // guards the members below
    MessageHandler handler;
    std::thread thread;
    std::string socketPath;
    int listenFd = -1;
    int lockFd = -1;
    int wakeFd = -1;
    bool listening = false;
};

bool IPCServer::Impl::Start(MessageHandler h)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (listening || thread.joinable())
        return false;

    std::string folder, path, error;
    if (!SocketLocation::PrepareFolder(folder, error) ||
        !SocketLocation::SocketPath(folder, name, path, error))
    {
        WriteLog("internal", ELogLevel::Error, "IPC server " + name + ": " + error);
        return false;
    }

    // The lock file tells a live server from a stale socket left by a crash.
    const std::string lockPath = path + ".lock";
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        WriteLog("internal", ELogLevel::Error,
                 "IPC server " + name + ": cannot lock " + lockPath + ": " + std::strerror(errno));
        ReleaseListener();
        return false;
    }
    struct stat st = {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        ::unlink(path.c_str());

    listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(listenFd, 16) != 0)
    {
        WriteLog("internal", ELogLevel::Error,
                 "IPC server " + name + ": cannot listen on " + path + ": " + std::strerror(errno));
        ReleaseListener();
        return false;
    }
    socketPath = path;
    wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0)
    {
        ReleaseListener();
        return false;
    }
    handler = std::move(h);
    listening = true;
    thread = std::thread([this] { Run(); });
    return true;
}

void IPCServer::Impl::ReleaseListener()
{
    if (listenFd >= 0)
    {
        ::close(listenFd);
        if (!socketPath.empty())
            ::unlink(socketPath.c_str());
    }
    if (lockFd >= 0)
        ::close(lockFd);
    if (wakeFd >= 0)
        ::close(wakeFd);
    listenFd = lockFd = wakeFd = -1;
    listening = false;
}

void IPCServer::Impl::Stop()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread.joinable())
        {
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof(one));
            // Stop called by the handler itself: the loop ends after the handler returns.
            if (thread.get_id() == std::this_thread::get_id())
                return;
            worker = std::move(thread);
        }
    }
    if (worker.joinable())
        worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    ReleaseListener();
    handler = nullptr;
}

void IPCServer::Impl::Accept(std::vector<Connection>& connections)
{
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    unsigned uid = 0;
    if (!SocketIO::PeerUid(fd, uid) || uid != options.allowedUid)
    {
        // The client's declared name can be forged; the kernel's user id cannot.
        WriteLog("internal", ELogLevel::Error,
                 "IPC server " + name + ": refused a connection from user id " + std::to_string(uid));
        ::close(fd);
        return;
    }
    SocketIO::SetSendTimeout(fd, options.sendTimeoutMs);
    Connection c{std::make_shared<SocketSession>(fd, options.maxMessageBytes),
                 FrameReader(options.maxMessageBytes)};
    connections.push_back(std::move(c));
}

bool IPCServer::Impl::Receive(Connection& connection)
{
    char buffer[16384];
    const ssize_t n = ::recv(connection.session->ReadFd(), buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n == 0)
        return false;
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    connection.reader.Append(buffer, static_cast<std::size_t>(n));

    IPCFrame frame;
    for (;;)
    {
        const FrameReader::Result r = connection.reader.Next(frame);
        if (r == FrameReader::Result::NeedMore)
            return true;
        if (r == FrameReader::Result::Error)
        {
            WriteLog("internal", ELogLevel::Error,
                     "IPC server " + name + ": " + connection.reader.GetError());
            return false;
        }
        if (frame.source.empty() || (connection.named && frame.source != connection.session->GetClientName()))
        {
            WriteLog("internal", ELogLevel::Error,
                     "IPC server " + name + ": message without a consistent client name");
            return false;
        }
        if (!connection.named)
        {
            connection.session->SetName(frame.source);
            connection.named = true;
        }
        connection.session->SetPendingRequest(frame.requestId);
        try
        {
            handler(connection.session, frame.message, frame.requestId != 0);
        }
        catch (const std::exception& e)
        {
            WriteLog("internal", ELogLevel::Error,
                     "IPC server " + name + ": message handler failed: " + e.what());
        }
        catch (...)
        {
            WriteLog("internal", ELogLevel::Error, "IPC server " + name + ": message handler failed");
        }
        connection.session->SetPendingRequest(0);
    }
}

void IPCServer::Impl::Run()
{
    std::vector<Connection> connections;
    std::vector<pollfd> fds;
    for (;;)
    {
        fds.clear();
        fds.push_back({wakeFd, POLLIN, 0});
        fds.push_back({listenFd, POLLIN, 0});
        for (const Connection& c : connections)
            fds.push_back({c.session->ReadFd(), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            WriteLog("internal", ELogLevel::Error,
                     "IPC server " + name + ": poll failed: " + std::strerror(errno));
            break;
        }
        if (fds[0].revents != 0)
            break;
        // Connections first: fds[i + 2] belongs to connections[i] until the list changes.
        std::vector<Connection> kept;
        kept.reserve(connections.size());
        bool stop = false;
        for (std::size_t i = 0; i < connections.size(); ++i)
        {
            const short ev = fds[i + 2].revents;
            bool keep = true;
            if (!stop && (ev & (POLLIN | POLLHUP | POLLERR)) != 0)
                keep = Receive(connections[i]);
            if (keep)
                kept.push_back(std::move(connections[i]));
            else
                connections[i].session->Close();
            // A handler may have asked the server to stop.
            pollfd wake{wakeFd, POLLIN, 0};
            stop = stop || ::poll(&wake, 1, 0) > 0;
        }
        connections = std::move(kept);
        if (stop)
            break;
        if (fds[1].revents & POLLIN)
            Accept(connections);
    }
    for (Connection& c : connections)
        c.session->Close();
}

IPCServer::IPCServer(const std::string& name, int transport) : IPCServer(name, transport, Options()) {}

IPCServer::IPCServer(const std::string& name, int /*transport*/, const Options& options)
    : impl(std::make_unique<Impl>(name, options))
{
}

IPCServer::~IPCServer()
{
    Stop();
}

bool IPCServer::Start(MessageHandler handler)
{
    return impl->Start(std::move(handler));
}

void IPCServer::Stop()
{
    impl->Stop();
}

bool IPCServer::IsListening() const
{
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->listening;
}

std::string IPCServer::GetSocketPath() const
{
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->socketPath;
}

} // namespace IPC
} // namespace Corvane
