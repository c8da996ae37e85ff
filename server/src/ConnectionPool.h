#pragma once

// Holds the server's client connections between requests and runs their requests on a fixed
// set of workers. A connection reaches a worker only once its whole request header is there, so
// slow or idle clients wait in one poll thread and never keep a worker from the others.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace httplib
{
class Stream;
}

namespace Corvane::Companion
{

struct ConnectionLimits
{
    // From the first byte of a request (or the accept) until its header is complete.
    std::chrono::milliseconds headerTimeout{1000};
    // How long a connection may wait for its next request.
    std::chrono::milliseconds keepAliveTimeout{5000};
    // Reading a request's body, and every write of an answer.
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    std::size_t keepAliveMaxCount = 5;
    // Enough that requests touching no device are served at once while a device that stopped
    // answering holds a dozen others for a time-out each.
    int workers = 16;
};

class ConnectionPool
{
public:
    // Reads one request from the stream and answers it. closeConnection asks for an answer that
    // closes the connection; connectionClosed tells that the client wants no further request.
    // False when the connection cannot be used again.
    using Serve = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed)>;

    ConnectionPool(Serve serve, ConnectionLimits limits);
    ~ConnectionPool();

    ConnectionPool(ConnectionPool const&) = delete;
    ConnectionPool& operator=(ConnectionPool const&) = delete;

    // Starts the poll thread and the workers; false when they cannot be made.
    bool Start();
    // Takes an accepted socket; it is closed at once when the pool is not running.
    void Add(int socket);
    // Closes every connection, waiting or served, and ends the threads.
    void Stop();

    struct Connection;

private:
    using Clock = std::chrono::steady_clock;

    void PollLoop();
    void WorkLoop();
    void Watch(std::unique_ptr<Connection> connection);
    void Check(int socket, bool hungUp);
    void DropExpired(Clock::time_point now);
    int NextTimeoutMs(Clock::time_point now);
    void Wake();
    void CloseAll();

    Serve const serve_;
    ConnectionLimits const limits_;

    std::mutex mutex_;
    std::condition_variable ready_;
    bool running_ = false;
    int epoll_ = -1;
    int wake_ = -1;
    // When the poll thread wakes next by itself: a connection due later needs no wake-up call.
    Clock::time_point pollerWakesAt_{};
    std::map<int, std::unique_ptr<Connection>> waiting_;
    std::deque<std::unique_ptr<Connection>> queue_;
    std::set<int> served_;
    std::thread poller_;
    std::vector<std::thread> workers_;
};

} // namespace Corvane::Companion
