#pragma once
// A bare event-stream client for the agent's tests: opens GET on the events route over a loopback
// socket and collects what arrives on its own thread, so that a test can look at the events' ids.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

class EventClient
{
public:
    EventClient(int port, const std::string& path)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return;
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nAccept: text/event-stream\r\n\r\n";
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return;
        reader = std::thread(
            [this]
            {
                char buffer[4096];
                for (;;)
                {
                    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                    std::lock_guard<std::mutex> lock(mutex);
                    if (got <= 0)
                    {
                        ended = true;
                        changed.notify_all();
                        return;
                    }
                    text.append(buffer, static_cast<std::size_t>(got));
                    // Ids of the frames completed by this read; earlier text is not scanned again.
                    for (auto end = text.find("\n\n", scanned); end != std::string::npos;
                         end = text.find("\n\n", scanned))
                    {
                        const auto frameIds = IdsIn(text.substr(scanned, end + 2 - scanned));
                        ids.insert(ids.end(), frameIds.begin(), frameIds.end());
                        scanned = end + 2;
                    }
                    changed.notify_all();
                }
            });
    }

    ~EventClient()
    {
        ::shutdown(fd, SHUT_RDWR);
        if (reader.joinable())
            reader.join();
        ::close(fd);
    }

    // Waits until the received text satisfies the condition (or the time is up); gives the text.
    std::string WaitFor(const std::function<bool(const std::string&)>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, limit, [&] { return condition(text) || ended; });
        return text;
    }

    std::string Text()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return text;
    }

    // The ids of the "update" events received so far, in order.
    std::vector<long> Ids()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ids;
    }

    std::size_t IdCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ids.size();
    }

    static std::vector<long> IdsIn(const std::string& text)
    {
        static const std::regex id("data: \\{\"id\": ([0-9]+)");
        std::vector<long> ids;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
            ids.push_back(std::stol((*it)[1]));
        return ids;
    }

    static std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

private:
    int fd = -1;
    std::mutex mutex;
    std::condition_variable changed;
    std::string text;
    std::size_t scanned = 0;
    std::vector<long> ids;
    bool ended = false;
    std::thread reader;
};
