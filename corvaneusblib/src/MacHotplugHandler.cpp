#include "corvaneusblib/src/MacHotplugHandler.h"

#include "basictools/SystemUtils.h"
#include "corvaneusblib/src/DeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "logging/Log.h"

#include <exception>
#include <sys/time.h>
#include <vector>

namespace Corvane::USB
{

namespace
{

constexpr int kArrivedAndLeft = HotplugDeviceArrived | HotplugDeviceLeft;
constexpr int kMatchAny = -1;

struct Shares
{
    std::mutex mutex;
    int count = 0;
    std::unique_ptr<MacHotplugHandler> handler;
};

Shares& GetShares()
{
    static Shares shares;
    return shares;
}

} // namespace

std::atomic<bool> MacHotplugHandler::mMakerOnlyFilter{true};
std::atomic<int64_t> MacHotplugHandler::mEventWaitMs{DefaultEventWait.count()};
std::atomic<uintptr_t> MacHotplugHandler::mRegistration{0};

std::deque<HotplugEvent>& MacHotplugHandler::mHotplugQueue()
{
    static std::deque<HotplugEvent> queue;
    return queue;
}

void MacHotplugHandler::Acquire()
{
    Shares& shares = GetShares();
    std::lock_guard lock(shares.mutex);
    if (shares.count++ == 0)
    {
        try
        {
            shares.handler = std::make_unique<MacHotplugHandler>();
        }
        catch (...)
        {
            shares.count = 0;
            throw;
        }
    }
}

void MacHotplugHandler::Release()
{
    Shares& shares = GetShares();
    std::lock_guard lock(shares.mutex);
    if (shares.count == 0)
        return;
    if (--shares.count == 0)
        shares.handler.reset();
}

bool MacHotplugHandler::IsRunning()
{
    Shares& shares = GetShares();
    std::lock_guard lock(shares.mutex);
    return shares.handler != nullptr;
}

void MacHotplugHandler::SetEventWait(std::chrono::milliseconds wait)
{
    mEventWaitMs = std::max<int64_t>(1, wait.count());
}

void MacHotplugHandler::SetMakerOnlyFilter(bool makerOnly)
{
    mMakerOnlyFilter = makerOnly;
}

MacHotplugHandler::MacHotplugHandler() : binding(LibusbWrapper::GetLibusb())
{
    binding->libusb_init(nullptr);
    const uintptr_t registration = ++mRegistration;
    binding->libusb_hotplug_register_callback(nullptr, static_cast<libusb_hotplug_event>(kArrivedAndLeft), 0,
                                              kMatchAny, kMatchAny, kMatchAny, &HotplugCallback,
                                              reinterpret_cast<void*>(registration), nullptr);
    mStopEventThread = false;
    eventThread = std::thread([this] { HandleEvents(); });
}

MacHotplugHandler::~MacHotplugHandler()
{
    {
        std::lock_guard lock(stopMutex);
        mStopEventThread = true;
    }
    stopCondition.notify_all();
    if (eventThread.joinable())
        eventThread.join();
    binding->libusb_exit(nullptr);
}

int MacHotplugHandler::HotplugCallback(libusb_context* context, libusb_device* device,
                                       libusb_hotplug_event event, void* userData)
{
    (void)context;
    if (reinterpret_cast<uintptr_t>(userData) != mRegistration.load())
        return 0;
    try
    {
        auto binding = LibusbWrapper::GetLibusb();
        libusb_device_descriptor descriptor{};
        binding->libusb_get_device_descriptor(device, &descriptor);
        if (mMakerOnlyFilter && descriptor.idVendor != CorvaneVendorId)
            return 0;
        {
            std::lock_guard lock(mListenerMutex());
            if (mListeners().empty())
                return 0;
        }
        if (event != HotplugDeviceArrived && event != HotplugDeviceLeft)
            return 0;
        HotplugEvent queued;
        queued.device = device;
        queued.descriptor = descriptor;
        queued.arrived = event == HotplugDeviceArrived;
        queued.id = UniqueDeviceIdentifier(device, descriptor);
        std::lock_guard lock(mHotplugQueueMutex());
        mHotplugQueue().push_back(std::move(queued));
    }
    catch (const std::exception& e)
    {
        WriteLog("usb", ELogLevel::Error, "Hotplug callback failed: ", e.what());
    }
    return 0;
}

void MacHotplugHandler::HandleEvents()
{
    SetCurrentThreadName("CorvaneUsbLib.HandleEvents");
    const bool handlesEvents = binding->GetType() != ILibusb::DoNothing;
    while (!mStopEventThread)
    {
        const int64_t waitMs = mEventWaitMs;
        if (handlesEvents)
        {
            timeval timeout{static_cast<time_t>(waitMs / 1000),
                            static_cast<suseconds_t>((waitMs % 1000) * 1000)};
            std::lock_guard lock(mHotplugEventsMutex());
            try
            {
                binding->libusb_handle_events_timeout(nullptr, &timeout);
            }
            catch (const std::exception& e)
            {
                WriteLog("usb", ELogLevel::Error, "USB event handling failed: ", e.what());
                std::unique_lock stopLock(stopMutex);
                stopCondition.wait_for(stopLock, std::chrono::milliseconds(waitMs),
                                       [this] { return mStopEventThread.load(); });
            }
        }
        else
        {
            // The do-nothing binding reports nothing and returns at once: sleep until stopped.
            std::unique_lock stopLock(stopMutex);
            stopCondition.wait(stopLock, [this] { return mStopEventThread.load(); });
        }
        DeliverQueued();
    }
    std::lock_guard lock(mHotplugQueueMutex());
    mHotplugQueue().clear();
}

void MacHotplugHandler::DeliverQueued()
{
    for (;;)
    {
        HotplugEvent event;
        {
            std::lock_guard lock(mHotplugQueueMutex());
            if (mHotplugQueue().empty())
                return;
            event = std::move(mHotplugQueue().front());
            mHotplugQueue().pop_front();
        }
        std::lock_guard lock(mListenerMutex());
        for (HotplugHandler::HotplugListener* listener : mListeners())
        {
            if (listener == nullptr)
                continue;
            try
            {
                listener->OnHotplugEvent(event.id, event.arrived);
            }
            catch (const std::exception& e)
            {
                WriteLog("usb", ELogLevel::Error, "Hotplug event of ", event.id, " not handled: ", e.what());
            }
            catch (...)
            {
                WriteLog("usb", ELogLevel::Error, "Hotplug event of ", event.id, " not handled.");
            }
        }
    }
}

} // namespace Corvane::USB
