#pragma once

// A client of an event stream on its own thread: collects the bytes it receives and lets a
// test wait for the headers and for text to arrive.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Corvane::Companion::Testing
{

class StreamClient
{
public:
    StreamClient(int port, std::string path) : client_("127.0.0.1", port)
    {
        client_.set_read_timeout(std::chrono::seconds(10));
        thread_ = std::thread(
            [this, path]
            {
                auto result = client_.Get(
                    path.c_str(),
                    [this](httplib::Response const& response)
                    {
                        std::lock_guard lock(mutex_);
                        status_ = response.status;
                        changed_.notify_all();
                        return true;
                    },
                    [this](char const* data, std::size_t length)
                    {
                        std::lock_guard lock(mutex_);
                        received_.append(data, length);
                        changed_.notify_all();
                        return true;
                    });
                std::lock_guard lock(mutex_);
                if (status_ == 0 && result)
                    status_ = result->status;
                ended_ = true;
                changed_.notify_all();
            });
    }

    ~StreamClient()
    {
        client_.stop();
        thread_.join();
    }

    // The status once the headers arrived, 0 when they did not within the time.
    int WaitForHeaders(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return status_ != 0 || ended_; });
        return status_;
    }

    // Everything received once it holds at least count frames ("\n\n"), or what came in the time.
    std::string WaitForFrames(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return CountFrames() >= count || ended_; });
        return received_;
    }

    bool WaitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return ended_; });
    }

private:
    std::size_t CountFrames() const
    {
        std::size_t count = 0;
        for (std::size_t at = received_.find("\n\n"); at != std::string::npos;
             at = received_.find("\n\n", at + 2))
            ++count;
        return count;
    }

    httplib::Client client_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int status_ = 0;
    bool ended_ = false;
    std::string received_;
    std::thread thread_;
};

} // namespace Corvane::Companion::Testing
