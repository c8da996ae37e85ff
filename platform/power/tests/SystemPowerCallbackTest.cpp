#include "platform/power/SystemPowerCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Corvane::SystemPowerCallback;
using Event = SystemPowerCallback::Event;

TEST(SystemPowerCallback, EachEventCallsItsOwnListInOrder)
{
    std::vector<std::string> calls;
    std::vector<SystemPowerCallback::HandlerId> ids;
    const Event events[] = {Event::CanSystemSleep, Event::SystemWillSleep, Event::SystemWillPowerOn,
                            Event::SystemHasPoweredOn};
    for (int i = 0; i < 4; ++i)
        for (const char* tag : {"a", "b"})
            ids.push_back(SystemPowerCallback::Add(events[i], [&calls, i, tag]
                                                   { calls.push_back(std::to_string(i) + tag); }));

    for (int i = 3; i >= 0; --i)
        SystemPowerCallback::Raise(events[i]);
    EXPECT_EQ(calls, (std::vector<std::string>{"3a", "3b", "2a", "2b", "1a", "1b", "0a", "0b"}));

    for (auto id : ids)
        SystemPowerCallback::Remove(id);
    calls.clear();
    for (Event e : events)
        SystemPowerCallback::Raise(e);
    EXPECT_TRUE(calls.empty());
}

TEST(SystemPowerCallback, RemovedHandlersAreNeverCalled)
{
    int later = 0;
    SystemPowerCallback::HandlerId second = 0;
    // A handler that removes a later one during the same delivery (a controller torn
    // down by the will-sleep work), and one that throws: neither stops the delivery.
    const auto first =
        SystemPowerCallback::Add(Event::SystemWillSleep, [&] { SystemPowerCallback::Remove(second); });
    const auto thrower =
        SystemPowerCallback::Add(Event::SystemWillSleep, [] { throw std::runtime_error("x"); });
    second = SystemPowerCallback::Add(Event::SystemWillSleep, [&] { ++later; });
    int third = 0;
    const auto last = SystemPowerCallback::Add(Event::SystemWillSleep, [&] { ++third; });
    SystemPowerCallback::Raise(Event::SystemWillSleep);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(third, 1);
    for (auto id : {first, thrower, last})
        SystemPowerCallback::Remove(id);
}

// A listener destroyed on one thread while the event is delivered on another: once
// Remove has returned, its handler is not running and never runs again.
TEST(SystemPowerCallback, RemoveWaitsForARunningDelivery)
{
    for (int round = 0; round < 50; ++round)
    {
        auto alive = std::make_shared<std::atomic<bool>>(true);
        std::atomic<bool> calledWhenDead{false};
        std::atomic<bool> entered{false};
        const auto id =
            SystemPowerCallback::Add(Event::SystemHasPoweredOn,
                                     [&, alive]
                                     {
                                         entered = true;
                                         std::this_thread::sleep_for(std::chrono::microseconds(200));
                                         if (!*alive)
                                             calledWhenDead = true;
                                     });
        std::thread raiser([] { SystemPowerCallback::Raise(Event::SystemHasPoweredOn); });
        while (round % 2 == 0 && !entered)
            std::this_thread::yield();
        SystemPowerCallback::Remove(id);
        *alive = false;
        raiser.join();
        SystemPowerCallback::Raise(Event::SystemHasPoweredOn);
        EXPECT_FALSE(calledWhenDead);
    }
}
