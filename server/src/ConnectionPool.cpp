#include "server/src/ConnectionPool.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace Corvane::Companion
{

struct ConnectionPool::Connection
{
    explicit Connection(int fd) : socket(fd) {}
    ~Connection()
    {
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    int const socket;
    // Bytes read past the request served last: the start of the next one.
    std::string pending;
    // When the waiting connection is dropped.
    Clock::time_point deadline;
    // The header deadline runs; before it, the keep-alive one does.
    bool requestStarted = true;
    std::size_t served = 0;
};

namespace
{

using Clock = std::chrono::steady_clock;

// Past this, the header is handed on incomplete: the request reader refuses it as too long.
constexpr std::size_t kHeaderLookahead = 16 * 1024;
constexpr int kMaxEvents = 64;

bool HeaderComplete(std::string_view bytes)
{
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.size() >= kHeaderLookahead;
}

int RemainingMs(Clock::time_point deadline)
{
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

void AddressOf(sockaddr_storage const& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        auto const& v4 = reinterpret_cast<sockaddr_in const&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    }
    else if (address.ss_family == AF_INET6)
    {
        auto const& v6 = reinterpret_cast<sockaddr_in6 const&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One request's view of its connection for the request reader: reads are bounded by one
// deadline for the whole request, writes by the write time-out each; a client that hung up
// makes the stream unwritable, which ends an event stream at once.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(ConnectionPool::Connection& connection, ConnectionLimits const& limits)
        : connection_(connection), readDeadline_(Clock::now() + limits.readTimeout),
          writeTimeoutMs_(static_cast<int>(limits.writeTimeout.count()))
    {
    }

    bool is_readable() const override
    {
        return !connection_.pending.empty() || WaitFor(POLLIN, RemainingMs(readDeadline_));
    }

    bool is_writable() const override
    {
        pollfd entry{connection_.socket, POLLOUT | POLLRDHUP, 0};
        int const ready = PollOnce(entry, writeTimeoutMs_);
        return ready > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0;
    }

    ssize_t read(char* data, size_t size) override
    {
        if (connection_.pending.empty())
        {
            if (!WaitFor(POLLIN, RemainingMs(readDeadline_)))
                return -1;
            char buffer[4096];
            ssize_t const received = ::recv(connection_.socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (received <= 0)
                return received == 0 ? 0 : -1;
            connection_.pending.assign(buffer, static_cast<std::size_t>(received));
        }
        std::size_t const count = std::min(size, connection_.pending.size());
        std::memcpy(data, connection_.pending.data(), count);
        connection_.pending.erase(0, count);
        return static_cast<ssize_t>(count);
    }

    ssize_t write(char const* data, size_t size) override
    {
        std::size_t sent = 0;
        while (sent < size)
        {
            ssize_t const count =
                ::send(connection_.socket, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0)
            {
                sent += static_cast<std::size_t>(count);
                continue;
            }
            if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return -1;
            if (errno != EINTR && !WaitFor(POLLOUT, writeTimeoutMs_))
                return -1;
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }

    socket_t socket() const override { return connection_.socket; }

private:
    static int PollOnce(pollfd& entry, int timeoutMs)
    {
        int ready = 0;
        do
            ready = ::poll(&entry, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        return ready;
    }

    bool WaitFor(short events, int timeoutMs) const
    {
        pollfd entry{connection_.socket, events, 0};
        return PollOnce(entry, timeoutMs) > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    }

    ConnectionPool::Connection& connection_;
    Clock::time_point const readDeadline_;
    int const writeTimeoutMs_;
};

} // namespace

ConnectionPool::ConnectionPool(Serve serve, ConnectionLimits limits)
    : serve_(std::move(serve)), limits_(limits)
{
}

ConnectionPool::~ConnectionPool()
{
    Stop();
}

bool ConnectionPool::Start()
{
    std::lock_guard lock(mutex_);
    if (running_)
        return true;
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    if (epoll_ < 0 || wake_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event) != 0)
    {
        if (epoll_ >= 0)
            ::close(epoll_);
        if (wake_ >= 0)
            ::close(wake_);
        epoll_ = wake_ = -1;
        return false;
    }
    running_ = true;
    poller_ = std::thread([this] { PollLoop(); });
    for (int i = 0; i < std::max(1, limits_.workers); ++i)
        workers_.emplace_back([this] { WorkLoop(); });
    return true;
}

void ConnectionPool::Stop()
{
    {
        std::lock_guard lock(mutex_);
        if (!running_)
            return;
        running_ = false;
        // Requests under way end at their next read or write.
        for (int socket : served_)
            ::shutdown(socket, SHUT_RDWR);
    }
    Wake();
    ready_.notify_all();
    poller_.join();
    for (auto& worker : workers_)
        worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    CloseAll();
    ::close(epoll_);
    ::close(wake_);
    epoll_ = wake_ = -1;
}

void ConnectionPool::CloseAll()
{
    waiting_.clear();
    queue_.clear();
}

void ConnectionPool::Add(int socket)
{
    auto connection = std::make_unique<Connection>(socket);
    int const flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0)
        return;
    // An answer leaves in two writes (header, then body): with Nagle's algorithm the second waits
    // for the client's delayed acknowledgement of the first, some 40 ms per request.
    int const on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The header clock runs from the accept: a client that sends nothing is dropped as soon.
    connection->deadline = Clock::now() + limits_.headerTimeout;
    Watch(std::move(connection));
}

void ConnectionPool::Watch(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(mutex_);
    if (!running_)
        return;
    int const socket = connection->socket;
    epoll_event event{};
    // Edge-triggered: a header still incomplete wakes the poller again only when more arrives.
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = socket;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event) != 0)
        return;
    Clock::time_point const deadline = connection->deadline;
    waiting_.emplace(socket, std::move(connection));
    // The epoll set reports the socket by itself; only an earlier deadline needs the poller now.
    if (deadline < pollerWakesAt_)
        Wake();
}

void ConnectionPool::Wake()
{
    std::uint64_t const one = 1;
    if (wake_ >= 0) [[maybe_unused]]
        auto const written = ::write(wake_, &one, sizeof one);
}

int ConnectionPool::NextTimeoutMs(Clock::time_point now)
{
    Clock::time_point next = now + std::chrono::seconds(1);
    for (auto const& [socket, connection] : waiting_)
        next = std::min(next, connection->deadline);
    return RemainingMs(next) + (next > now ? 1 : 0);
}

void ConnectionPool::PollLoop()
{
    epoll_event events[kMaxEvents];
    for (;;)
    {
        int timeoutMs = 0;
        {
            std::lock_guard lock(mutex_);
            if (!running_)
                return;
            Clock::time_point const now = Clock::now();
            timeoutMs = NextTimeoutMs(now);
            pollerWakesAt_ = now + std::chrono::milliseconds(timeoutMs);
        }
        int const count = ::epoll_wait(epoll_, events, kMaxEvents, timeoutMs);
        for (int i = 0; i < count; ++i)
        {
            if (events[i].data.fd == wake_)
            {
                std::uint64_t value = 0;
                [[maybe_unused]] auto const drained = ::read(wake_, &value, sizeof value);
                continue;
            }
            Check(events[i].data.fd, (events[i].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0);
        }
        DropExpired(Clock::now());
    }
}

void ConnectionPool::Check(int socket, bool hungUp)
{
    std::lock_guard lock(mutex_);
    auto const found = waiting_.find(socket);
    if (found == waiting_.end())
        return;
    Connection& connection = *found->second;
    char buffer[kHeaderLookahead];
    ssize_t const peeked = ::recv(socket, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
    if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
    {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
        waiting_.erase(found);
        return;
    }
    if (peeked < 0)
        return;
    if (!connection.requestStarted)
    {
        connection.requestStarted = true;
        connection.deadline = Clock::now() + limits_.headerTimeout;
    }
    std::string_view const arrived(buffer, static_cast<std::size_t>(peeked));
    bool const complete = connection.pending.empty()
                              ? HeaderComplete(arrived)
                              : HeaderComplete(connection.pending + std::string(arrived));
    // A client that sent what it had and closed its side is answered all the same.
    if (!complete && !hungUp)
        return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    queue_.push_back(std::move(found->second));
    waiting_.erase(found);
    ready_.notify_one();
}

void ConnectionPool::DropExpired(Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    for (auto it = waiting_.begin(); it != waiting_.end();)
    {
        if (it->second->deadline > now)
        {
            ++it;
            continue;
        }
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
        it = waiting_.erase(it);
    }
}

void ConnectionPool::WorkLoop()
{
    for (;;)
    {
        std::unique_ptr<Connection> connection;
        bool closeConnection = false;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return !running_ || !queue_.empty(); });
            if (!running_)
                return;
            connection = std::move(queue_.front());
            queue_.pop_front();
            served_.insert(connection->socket);
            closeConnection = connection->served + 1 >= limits_.keepAliveMaxCount;
        }
        bool connectionClosed = false;
        bool ok = false;
        try
        {
            ConnectionStream stream(*connection, limits_);
            ok = serve_(stream, closeConnection, connectionClosed);
        }
        catch (...)
        {
            ok = false;
        }
        ++connection->served;
        {
            std::lock_guard lock(mutex_);
            served_.erase(connection->socket);
            if (!running_)
                continue;
        }
        if (!ok || closeConnection || connectionClosed)
            continue;
        // The next request waits in the poller, unless it came in with this one.
        connection->requestStarted = !connection->pending.empty();
        connection->deadline =
            Clock::now() + (connection->requestStarted ? limits_.headerTimeout : limits_.keepAliveTimeout);
        if (HeaderComplete(connection->pending))
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(connection));
            ready_.notify_one();
            continue;
        }
        Watch(std::move(connection));
    }
}

} // namespace Corvane::Companion
