#include "server/src/HttpCore.h"

#include <sys/socket.h>

#include <utility>

namespace Corvane::Companion
{

namespace
{

// The accept loop hands each socket straight to the pool, which answers without blocking.
class InlineQueue final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

} // namespace

HttpCore::HttpCore(ConnectionLimits limits)
    : pool_([this](httplib::Stream& stream, bool closeConnection, bool& connectionClosed)
            { return process_request(stream, closeConnection, connectionClosed, nullptr); },
            limits)
{
    new_task_queue = [] { return new InlineQueue(); };
    // Nagle's algorithm off on the listening socket; the pool sets it on each accepted one as well.
    set_tcp_nodelay(true);
    set_keep_alive_max_count(limits.keepAliveMaxCount);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveTimeout).count());
}

HttpCore::~HttpCore()
{
    pool_.Stop();
}

bool HttpCore::StartConnections()
{
    // The library listens with a backlog of five: a burst of connections would see their
    // handshakes dropped and retried a second later. Listening again only widens the queue.
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, SOMAXCONN);
    return pool_.Start();
}

void HttpCore::EndConnections()
{
    pool_.Stop();
}

bool HttpCore::process_and_close_socket(socket_t socket)
{
    pool_.Add(socket);
    return true;
}

} // namespace Corvane::Companion
