#pragma once

#include <cstdint>
#include <functional>

namespace Corvane
{

// The system's sleep and wake notifications, handed to process-wide lists of
// handlers (one list per event, called in registration order). Controllers
// register their handlers here and remove them before they are destroyed.
class SystemPowerCallback
{
public:
    enum class Event
    {
        CanSystemSleep,
        SystemWillSleep,
        SystemWillPowerOn,
        SystemHasPoweredOn,
    };

    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    // Appends a handler to the event's list; the id removes it again.
    static HandlerId Add(Event event, Handler handler);
    // Removes a handler. When the event is being delivered on another thread, waits
    // until that delivery is over, so the handler is never called after Remove returns.
    static void Remove(HandlerId id);

    // Delivers an event: logs it (category "common", level notice) and calls the
    // event's handlers. The system's notification calls it; tests raise events directly.
    static void Raise(Event event);
};

} // namespace Corvane
