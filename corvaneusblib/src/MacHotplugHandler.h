#pragma once

#include "corvaneusblib/src/HotplugHandler.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/ILibusb.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Corvane::USB
{

// One arrival or removal seen by libusb's hotplug callback and not yet delivered. The
// identifier is built in the callback, while libusb still guarantees the device.
struct HotplugEvent
{
    libusb_device* device = nullptr;
    libusb_device_descriptor descriptor{};
    bool arrived = false;
    UniqueDeviceIdentifier id;
};

// The process-wide hotplug handler: registers the libusb hotplug callback and runs the USB
// event thread, which handles libusb's events and hands every queued arrival and removal to
// the registered device managers, one event at a time, in the order libusb reported them.
// Counted: it starts with the first manager that registers and stops when the last one leaves.
class MacHotplugHandler : public HotplugHandler::HotplugBase
{
public:
    static constexpr std::chrono::milliseconds DefaultEventWait{100};

    // Takes a share of the handler, starting it when nobody held one.
    static void Acquire();
    // Gives a share back; the last one stops the event thread and releases libusb.
    static void Release();
    // True while some manager holds a share.
    static bool IsRunning();

    // How long one libusb event-handling call may wait for something to happen; also the
    // longest time the event thread needs to notice a stop.
    static void SetEventWait(std::chrono::milliseconds wait);
    static void SetMakerOnlyFilter(bool makerOnly);

    static int HotplugCallback(libusb_context* context, libusb_device* device, libusb_hotplug_event event,
                               void* userData);

    MacHotplugHandler();
    virtual ~MacHotplugHandler();
    MacHotplugHandler(const MacHotplugHandler&) = delete;
    MacHotplugHandler& operator=(const MacHotplugHandler&) = delete;

private:
    void HandleEvents();
    void DeliverQueued();

    static std::deque<HotplugEvent>& mHotplugQueue();
    static std::atomic<bool> mMakerOnlyFilter;
    static std::atomic<int64_t> mEventWaitMs;
    // libusb keeps a callback registered as long as its context lives, and the binding cannot
    // remove it: events reported through the registration of an earlier handler are ignored.
    static std::atomic<uintptr_t> mRegistration;

    std::shared_ptr<ILibusb> binding;
    std::atomic<bool> mStopEventThread{false};
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    std::thread eventThread;
};

} // namespace Corvane::USB
