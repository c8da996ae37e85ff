#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include <list>
#include <mutex>

namespace Corvane::USB
{

// A device manager's share of the process-wide hotplug handling: while a manager holds one
// registered, the USB event thread runs and calls the manager for every arrival and removal.
// The event thread lives as long as some manager keeps its registration.
class HotplugHandler
{
public:
    // Receives the arrivals and removals, on the USB event thread.
    class HotplugListener
    {
    public:
        virtual ~HotplugListener() = default;
        // id may be completed by the listener (the serial read on open); the next listener
        // receives it as completed.
        virtual void OnHotplugEvent(UniqueDeviceIdentifier& id, bool arrived) = 0;
    };

    // The process-wide state shared by the handler and the managers.
    class HotplugBase
    {
    public:
        static std::list<HotplugListener*>& mListeners();
        // Held by the event thread while it delivers one event to every listener.
        static std::mutex& mListenerMutex();
        static std::mutex& mHotplugQueueMutex();
        static std::mutex& mHotplugEventsMutex();
    };

    HotplugHandler() = default;
    virtual ~HotplugHandler();
    HotplugHandler(const HotplugHandler&) = delete;
    HotplugHandler& operator=(const HotplugHandler&) = delete;

    // Takes a share of the handler (starting it when no manager holds one), sets the
    // process-wide vendor filter and appends listener to the listeners.
    void Register(HotplugListener* listener, bool makerOnly);
    // Removes listener (waiting for an event being delivered to it) and gives the share back.
    void Unregister(HotplugListener* listener);

private:
    bool registered = false;
};

} // namespace Corvane::USB
