#include "server/src/Event.h"

#include <httplib.h>

#include <memory>

namespace Corvane::Companion
{

void Event::Dispatcher::Send(char const* frame)
{
    Send(std::string(frame));
}

void Event::Dispatcher::Send(std::string frame)
{
    {
        std::lock_guard lock(mutex_);
        currentSequence_ = nextSequence_++;
        currentFrame_ = std::move(frame);
    }
    condition_.notify_all();
}

std::int64_t Event::Dispatcher::GetNextSequence() const
{
    std::lock_guard lock(mutex_);
    return nextSequence_;
}

Event::Dispatcher::Waited Event::Dispatcher::Wait(std::int64_t sequence, std::string& frame,
                                                  std::int64_t& published,
                                                  std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    if (!condition_.wait_for(lock, limit, [&] { return closed_ || currentSequence_ >= sequence; }))
        return Waited::TimedOut;
    if (closed_)
        return Waited::Closed;
    frame = currentFrame_;
    published = currentSequence_;
    return Waited::Frame;
}

void Event::Dispatcher::Close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    condition_.notify_all();
}

void Event::Dispatcher::Open()
{
    std::lock_guard lock(mutex_);
    closed_ = false;
}

Event::Event(std::string key, bool closed) : dispatcher_(closed), key_(std::move(key)) {}

void Event::Get(httplib::Response& response, std::function<void()> onEnd)
{
    try
    {
        // The first wait counts from the moment the request was answered, so that a frame sent
        // right after the client saw the headers reaches it.
        auto next = std::make_shared<std::int64_t>(dispatcher_.GetNextSequence());
        auto provider = [this, next](std::size_t, httplib::DataSink& sink)
        {
            std::string frame;
            std::int64_t published = 0;
            // A client that went away frees its place within a check, not at the next frame.
            Dispatcher::Waited waited = Dispatcher::Waited::TimedOut;
            while (waited == Dispatcher::Waited::TimedOut)
            {
                if (!sink.is_writable())
                    return false;
                waited = dispatcher_.Wait(*next, frame, published, kHangUpCheck);
            }
            if (waited == Dispatcher::Waited::Closed)
                return false;
            // Counting from the frame written, a frame published meanwhile is the next one sent;
            // when several were, only the latest is.
            *next = published + 1;
            return sink.write(frame.data(), frame.size());
        };
        auto releaser = [onEnd](bool) { onEnd(); };
        response.set_chunked_content_provider("text/event-stream", std::move(provider), std::move(releaser));
    }
    catch (...)
    {
        onEnd();
        response.status = 500;
        response.set_content("Unexpected error", "text/plain");
    }
}

} // namespace Corvane::Companion
