#pragma once

// The server's server-sent event paths: builds the frames handed in by the host, creates an
// event and its routes on the first frame for a path, and limits how many client streams may
// hold worker threads at once.

#include "server/src/Event.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib
{
struct Request;
struct Response;
} // namespace httplib

namespace Corvane::Companion
{

class CORSPolicy;
class RouteTable;

class EventSender
{
public:
    static constexpr std::size_t kMaxEvents = 5;

    EventSender(RouteTable& routes, CORSPolicy const& policy, int maxStreams);

    // Results as IServer::Send and IServer::SendComment: 0, 1, 3, 4 or 101.
    int Send(char const* path, char const* name, char const* payload);
    int SendComment(char const* path, char const* name, char const* comment);
    int SendMessage(char const* path, std::string frame);

    // Close releases every open stream so that the HTTP server can stop; Open lets streams wait
    // again.
    void Close();
    void Open();

    int GetOpenStreams() const { return openStreams_.load(); }

private:
    Event& AddEvent(std::string const& key);
    void Stream(Event& event, httplib::Response& response);

    std::atomic<std::uint32_t> nextId_{0};
    RouteTable& routes_;
    std::mutex eventsMutex_; // Close runs on the control thread while the host sends
    std::map<std::string, std::unique_ptr<Event>> events_;
    bool closed_ = false;
    CORSPolicy const& policy_;
    int const maxStreams_;
    std::atomic<int> openStreams_{0};
};

} // namespace Corvane::Companion
