#include "server/src/EventSender.h"

#include "server/companion/InvalidArgument.h"
#include "server/companion/UrlPath.h"
#include "server/include/PluginTypes.h"
#include "server/src/CORSPolicy.h"
#include "server/src/Response.h"
#include "server/src/RouteTable.h"

#include <httplib.h>

#include <new>

namespace Corvane::Companion
{

EventSender::EventSender(RouteTable& routes, CORSPolicy const& policy, int maxStreams)
    : routes_(routes), policy_(policy), maxStreams_(maxStreams)
{
}

int EventSender::Send(char const* path, char const* name, char const* payload)
{
    try
    {
        // The id is used up even when the frame is then refused.
        std::uint32_t const id = nextId_.fetch_add(1);
        std::string frame;
        frame.reserve(64 + (payload != nullptr ? std::char_traits<char>::length(payload) : 0));
        frame.append("event: ").append(name != nullptr ? name : "").append("\n");
        frame.append("data: {\"id\": ").append(std::to_string(id));
        if (payload != nullptr)
            frame.append(", \"payload\": ").append(payload);
        frame.append("}\n\n");
        return SendMessage(path, std::move(frame));
    }
    catch (std::bad_alloc const&)
    {
        return Result::OutOfMemory;
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

int EventSender::SendComment(char const* path, char const* name, char const* comment)
{
    try
    {
        std::string frame;
        frame.append("event: ").append(name != nullptr ? name : "").append("\n");
        frame.append(": ").append(comment != nullptr ? comment : "").append("\n\n");
        return SendMessage(path, std::move(frame));
    }
    catch (std::bad_alloc const&)
    {
        return Result::OutOfMemory;
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

int EventSender::SendMessage(char const* path, std::string frame)
{
    try
    {
        if (path == nullptr)
            return Result::InvalidArgument;
        std::string key;
        try
        {
            key = UrlPath(path).GetPath();
        }
        catch (InvalidArgument const&)
        {
            return Result::InvalidArgument;
        }

        std::lock_guard lock(eventsMutex_);
        auto const found = events_.find(key);
        if (found != events_.end())
        {
            found->second->GetDispatcher().Send(std::move(frame));
            return Result::Ok;
        }
        if (events_.size() >= kMaxEvents)
            return Result::Failed;
        if (key.find(':') != std::string::npos)
            return Result::InvalidArgument;
        AddEvent(key).GetDispatcher().Send(std::move(frame));
        return Result::Ok;
    }
    catch (std::bad_alloc const&)
    {
        return Result::OutOfMemory;
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

Event& EventSender::AddEvent(std::string const& key)
{
    auto owned = std::make_unique<Event>(key, closed_);
    Event& event = *owned;
    // The event is entered first: a route must never point at an event that is not kept.
    events_.emplace(key, std::move(owned));
    CORSPolicy const& policy = policy_;
    routes_.Set(RouteTable::Method::Get, key,
                [this, &event](httplib::Request const&, httplib::Response& response, PathParams const&)
                { Stream(event, response); });
    routes_.Set(RouteTable::Method::Options, key,
                [&policy](httplib::Request const&, httplib::Response& response, PathParams const&)
                {
                    Response adapter(response);
                    policy.AddHeader(adapter);
                    adapter.AddHeader("Access-Control-Allow-Methods", "GET, OPTIONS");
                });
    return event;
}

void EventSender::Stream(Event& event, httplib::Response& response)
{
    Response adapter(response);
    policy_.AddHeader(adapter);
    // Every stream holds a worker thread of the HTTP server for as long as it lasts: past the cap
    // the requests of the API would starve.
    int open = openStreams_.load();
    do
    {
        if (open >= maxStreams_)
        {
            response.status = 503;
            return;
        }
    } while (!openStreams_.compare_exchange_weak(open, open + 1));
    event.Get(response, [this] { openStreams_.fetch_sub(1); });
}

void EventSender::Close()
{
    std::lock_guard lock(eventsMutex_);
    closed_ = true;
    for (auto& [key, event] : events_)
        event->GetDispatcher().Close();
}

void EventSender::Open()
{
    std::lock_guard lock(eventsMutex_);
    closed_ = false;
    for (auto& [key, event] : events_)
        event->GetDispatcher().Open();
}

} // namespace Corvane::Companion
