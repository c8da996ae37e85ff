#include "platform/power/SystemPowerCallback.h"

#include "logging/Log.h"

#include <mutex>
#include <vector>

namespace Corvane
{

namespace
{
struct Entry
{
    SystemPowerCallback::HandlerId id;
    SystemPowerCallback::Event event;
    SystemPowerCallback::Handler handler;
};

struct Lists
{
    // Held while an event is delivered; recursive so that handlers may add or remove entries.
    std::recursive_mutex mutex;
    std::vector<Entry> entries; // registration order
    SystemPowerCallback::HandlerId nextId = 1;
};

Lists& GetLists()
{
    static Lists lists;
    return lists;
}

const char* EventText(SystemPowerCallback::Event event)
{
    switch (event)
    {
    case SystemPowerCallback::Event::CanSystemSleep:
        return "IOKit event kIOLMessageCanSystemSleep";
    case SystemPowerCallback::Event::SystemWillSleep:
        return "IOKit event kIOMessageSystemWillSleep";
    case SystemPowerCallback::Event::SystemWillPowerOn:
        return "IOKit event kIOMessageSystemWillPowerOn";
    case SystemPowerCallback::Event::SystemHasPoweredOn:
        return "IOKit event kIOMessageSystemHasPoweredOn";
    }
    return "";
}
} // namespace

SystemPowerCallback::HandlerId SystemPowerCallback::Add(Event event, Handler handler)
{
    Lists& lists = GetLists();
    std::lock_guard<std::recursive_mutex> lock(lists.mutex);
    const HandlerId id = lists.nextId++;
    lists.entries.push_back({id, event, std::move(handler)});
    return id;
}

void SystemPowerCallback::Remove(HandlerId id)
{
    Lists& lists = GetLists();
    std::lock_guard<std::recursive_mutex> lock(lists.mutex);
    for (auto it = lists.entries.begin(); it != lists.entries.end(); ++it)
    {
        if (it->id == id)
        {
            lists.entries.erase(it);
            return;
        }
    }
}

void SystemPowerCallback::Raise(Event event)
{
    WriteLog("common", ELogLevel::Notice, EventText(event));
    Lists& lists = GetLists();
    std::lock_guard<std::recursive_mutex> lock(lists.mutex);
    // Ids first: a handler may change the list, and one removed meanwhile is skipped.
    std::vector<HandlerId> ids;
    for (const Entry& e : lists.entries)
        if (e.event == event)
            ids.push_back(e.id);
    for (HandlerId id : ids)
    {
        Handler handler;
        for (const Entry& e : lists.entries)
            if (e.id == id)
                handler = e.handler;
        if (!handler)
            continue;
        try
        {
            handler();
        }
        catch (const std::exception& e)
        {
            WriteLog("common", ELogLevel::Error, "Power handler failed: ", e.what());
        }
        catch (...)
        {
            WriteLog("common", ELogLevel::Error, "Power handler failed");
        }
    }
}

} // namespace Corvane
