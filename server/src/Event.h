#pragma once

// One server-sent event path: publishes frames to every client stream waiting on it. Each
// stream sleeps on the dispatcher between frames and is released when the server closes it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace httplib
{
struct Response;
}

namespace Corvane::Companion
{

class Event
{
public:
    // Hands the latest frame to waiting streams; there is no queue, nothing is replayed.
    class Dispatcher
    {
    public:
        explicit Dispatcher(bool closed) : closed_(closed) {}

        void Send(char const* frame);
        void Send(std::string frame);

        // The sequence number the next frame will get.
        std::int64_t GetNextSequence() const;

        enum class Waited
        {
            Frame,
            Closed,
            TimedOut,
        };

        // Waits at most limit until a frame numbered at least sequence is published; copies the
        // current frame and gives its number.
        Waited Wait(std::int64_t sequence, std::string& frame, std::int64_t& published,
                    std::chrono::milliseconds limit) const;

        // Closing releases every waiting stream and refuses new waits until Open.
        void Close();
        void Open();

    private:
        mutable std::mutex mutex_;
        mutable std::condition_variable condition_;
        std::int64_t nextSequence_ = 0;
        std::int64_t currentSequence_ = -1;
        std::string currentFrame_;
        bool closed_;
    };

    Event(std::string key, bool closed);

    std::string const& GetKey() const { return key_; }
    Dispatcher& GetDispatcher() { return dispatcher_; }

    // How often a stream without frames looks whether its client is still there.
    static constexpr std::chrono::milliseconds kHangUpCheck{250};

    // Answers a GET on the event path with an open text/event-stream; onEnd runs once the stream
    // is over (closed, or its client gone). When setting up fails, onEnd runs at once and the
    // answer is a 500.
    void Get(httplib::Response& response, std::function<void()> onEnd);

private:
    Dispatcher dispatcher_;
    std::string key_;
};

} // namespace Corvane::Companion
