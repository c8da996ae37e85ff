#include "tools/devsim/tests/SimFixture.h"

#include <sys/time.h>

namespace
{
struct Seen
{
    std::vector<std::pair<uint16_t, libusb_hotplug_event>> events;
    int stopAfter = 0; // deregister (return 1) after that many events; 0: never
};

int LIBUSB_CALL Record(libusb_context*, libusb_device* dev, libusb_hotplug_event event, void* user)
{
    auto* seen = static_cast<Seen*>(user);
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(dev, &d);
    seen->events.emplace_back(d.idProduct, event);
    return seen->stopAfter != 0 && static_cast<int>(seen->events.size()) >= seen->stopAfter ? 1 : 0;
}

class Hotplug : public SimFixture
{
protected:
    void Pump()
    {
        timeval tv{0, 1000};
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(libusb_handle_events_timeout(ctx, &tv), 0);
    }
    Seen seen;
};

constexpr auto kArrived = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED;
constexpr auto kLeft = LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;

TEST_F(Hotplug, PlugAndUnplugReachTheCallbackInOrder)
{
    ASSERT_EQ(libusb_hotplug_register_callback(ctx, kArrived | kLeft, 0, -1, -1, -1, Record, &seen, nullptr),
              0);
    const int rack = devsim_plug("rack");
    const int sl4 = devsim_plug("sl4");
    ASSERT_EQ(devsim_unplug(sl4), 0);
    EXPECT_TRUE(seen.events.empty()) << "events wait for the event handling";
    Pump();
    const std::vector<std::pair<uint16_t, libusb_hotplug_event>> expected = {
        {44832, kArrived}, {44833, kArrived}, {44804, kArrived}, {44804, kLeft}};
    EXPECT_EQ(seen.events, expected);

    seen.events.clear();
    EXPECT_EQ(devsim_unplug(sl4), -1) << "already gone";
    ASSERT_EQ(devsim_replug(sl4), 0);
    ASSERT_EQ(devsim_unplug(rack + 1), 0);
    Pump();
    EXPECT_EQ(seen.events,
              (std::vector<std::pair<uint16_t, libusb_hotplug_event>>{{44804, kArrived}, {44833, kLeft}}));
}

TEST_F(Hotplug, ReplugGivesANewDeviceObjectAndTheOldOneFailsTransfers)
{
    const int n = devsim_plug("ra2");
    libusb_device* before = Node(n);
    libusb_device_handle* h = Open(n);
    ASSERT_EQ(devsim_unplug(n), 0);
    uint8_t b[2];
    EXPECT_EQ(libusb_control_transfer(h, 0x80, 0, 0, 0, b, 2, 100), LIBUSB_ERROR_NO_DEVICE);
    ASSERT_EQ(devsim_replug(n), 0);
    EXPECT_NE(Node(n), nullptr);
    EXPECT_NE(Node(n), before);
    libusb_device_handle* again = nullptr;
    EXPECT_EQ(libusb_open(before, &again), LIBUSB_ERROR_NO_DEVICE);
}

TEST_F(Hotplug, FiltersEnumerationAndDeregistration)
{
    devsim_plug("sl4; ra2");
    // Product filter, with the devices already present reported at once.
    ASSERT_EQ(libusb_hotplug_register_callback(ctx, kArrived | kLeft, LIBUSB_HOTPLUG_ENUMERATE, 0x2F1C, 44802,
                                               -1, Record, &seen, nullptr),
              0);
    EXPECT_EQ(seen.events, (std::vector<std::pair<uint16_t, libusb_hotplug_event>>{{44802, kArrived}}));
    devsim_plug("sl4; ra2");
    Pump();
    EXPECT_EQ(seen.events.size(), 2u);

    // A callback returning 1 is deregistered.
    Seen once;
    once.stopAfter = 1;
    ASSERT_EQ(libusb_hotplug_register_callback(ctx, kArrived, 0, -1, -1, -1, Record, &once, nullptr), 0);
    devsim_plug("q6; q6");
    Pump();
    EXPECT_EQ(once.events.size(), 1u);

    // Another vendor is not reported to a vendor filter.
    seen.events.clear();
    devsim_plug("ra2 vid=0x1234");
    Pump();
    EXPECT_TRUE(seen.events.empty());
}

TEST_F(Hotplug, ReleasingTheLastReferenceOfAContextDropsItsCallbacks)
{
    ASSERT_EQ(libusb_init(nullptr), 0);
    ASSERT_EQ(libusb_init(nullptr), 0);
    ASSERT_EQ(libusb_hotplug_register_callback(nullptr, kArrived, 0, -1, -1, -1, Record, &seen, nullptr), 0);
    libusb_exit(nullptr);
    devsim_plug("ra2");
    timeval tv{0, 1000};
    libusb_handle_events_timeout(nullptr, &tv);
    EXPECT_EQ(seen.events.size(), 1u) << "one reference is still held";
    libusb_exit(nullptr);
    devsim_plug("ra2");
    EXPECT_EQ(libusb_handle_events_timeout(nullptr, &tv), LIBUSB_ERROR_INVALID_PARAM);
    EXPECT_EQ(seen.events.size(), 1u);
}

TEST_F(Hotplug, EventHandlingWaitsForAnEventOnlyUpToTheTimeOut)
{
    timeval tv{0, 20000};
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(libusb_handle_events_timeout(ctx, &tv), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(19));
}
} // namespace
