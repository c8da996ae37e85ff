#include "devicelib/SLDeviceBase.h"

#include "logging/Log.h"

namespace Corvane::SonicLoomLib
{

namespace detail
{
void InterfaceCallResult<USB::DeviceStatus>::Log(USB::DeviceStatus status)
{
    WriteLog("internal", ELogLevel::Debug, "Call to audio interface returned DeviceStatus ",
             USB::DeviceStatusText(status));
}

void InterfaceCallResult<bool>::Log(bool result)
{
    WriteLog("internal", ELogLevel::Debug, "Call to audio interface returned ", result ? "true" : "false");
}

void LogMissingInterface()
{
    WriteLog("internal", ELogLevel::Warning, "Cannot access audio interface");
}
} // namespace detail

SLDeviceBase::SLDeviceBase(const std::weak_ptr<USB::AudioInterface>& interface) : audioInterface(interface)
{
    if (audioInterface.expired())
        WriteLog("init", ELogLevel::Error, "Couldn't get audio interface");
}

SLDeviceBase::~SLDeviceBase() = default;

void SLDeviceBase::CallFromInterface(std::function<void(std::shared_ptr<USB::AudioInterface>&)>&& call)
{
    auto locked = audioInterface.lock();
    if (!locked)
    {
        detail::LogMissingInterface();
        return;
    }
    call(locked);
}

USB::UniqueDeviceIdentifier SLDeviceBase::GetUid()
{
    return CallFromInterface<USB::UniqueDeviceIdentifier>(
        [](std::shared_ptr<USB::AudioInterface>& iface)
        {
            const USB::DeviceRecord* record = iface->GetDeviceRecord();
            return record != nullptr ? record->GetIdentifier() : USB::UniqueDeviceIdentifier();
        });
}

void SLDeviceBase::AddListener(USB::AudioInterface::Listener* listener)
{
    CallFromInterface([listener](std::shared_ptr<USB::AudioInterface>& iface)
                      { iface->AddListener(listener); });
}

void SLDeviceBase::RemoveListener(USB::AudioInterface::Listener* listener)
{
    CallFromInterface([listener](std::shared_ptr<USB::AudioInterface>& iface)
                      { iface->RemoveListener(listener); });
}

USB::DeviceStatus SLDeviceBase::GetDeviceDescriptor(USB::libusb_device_descriptor& descriptor)
{
    return CallFromInterface<USB::DeviceStatus>(
        [&descriptor](std::shared_ptr<USB::AudioInterface>& iface)
        {
            auto generic = iface->GetGenericInterface();
            return generic ? generic->GetDeviceDescriptor(descriptor) : USB::InvalidDevice;
        });
}

bool SLDeviceBase::IsOpened()
{
    return CallFromInterface<bool>([](std::shared_ptr<USB::AudioInterface>& iface)
                                   { return iface->IsOpened(); });
}

bool SLDeviceBase::IsReady() const
{
    std::lock_guard lock(readyMutex);
    return ready;
}

bool SLDeviceBase::InstallOnReady(std::function<void()> announce)
{
    std::lock_guard lock(readyMutex);
    if (ready)
        return false;
    onReady = std::move(announce);
    return true;
}

void SLDeviceBase::ClearOnReady()
{
    std::lock_guard lock(readyMutex);
    onReady = nullptr;
}

void SLDeviceBase::MarkReady()
{
    std::function<void()> announce;
    {
        std::lock_guard lock(readyMutex);
        ready = true;
        announce = onReady;
    }
    if (announce)
        announce();
}

void SLDeviceBase::SetReady(bool value)
{
    std::lock_guard lock(readyMutex);
    ready = value;
}

} // namespace Corvane::SonicLoomLib
