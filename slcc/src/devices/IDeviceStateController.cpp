#include "slcc/src/devices/IDeviceStateController.h"

#include "devicelib/SLDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <chrono>

namespace Corvane::SonicLoom
{
namespace
{
constexpr std::int32_t kAsioInterface = 6;

// The whole part of a scaled value as the device takes it; nothing below zero.
unsigned WholePart(float scaled)
{
    return scaled > 0.0f ? static_cast<unsigned>(scaled) : 0u;
}
} // namespace

IDeviceStateController::IDeviceStateController(IStateControllerOwner& controller_,
                                               const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
                                               USBParameterDescriptors& parameters_)
    : parameters(parameters_), device(device_), controller(controller_)
{
}

IDeviceStateController::~IDeviceStateController()
{
    StopTasks();
    if (const auto dev = device.lock())
        dev->ClearNotifications();
    else
        WriteLog("SLDevice", ELogLevel::Warning, "SLDevice is already expired");
    device.reset();
}

void IDeviceStateController::StartDevice()
{
    if (const auto dev = device.lock())
    {
        InitDeviceCustomPolling(dev);
        dev->StartPolling();
    }
}

void IDeviceStateController::PostDeviceValue(const std::string& name, float normalized)
{
    controller.UpdateParamInGuiThread(parameters.GetParamByName(name).id, normalized, {}, true);
}

void IDeviceStateController::OnAsioParameter(std::uint8_t interface, std::uint8_t unit, std::uint32_t value)
{
    static const SUSBParameterInfo none;
    const SUSBParameterInfo* found = nullptr;
    for (const auto& [id, info] : parameters.GetDeviceParams())
        if (info.usbIds.type == kAsioInterface && info.usbIds.interfaceId == interface &&
            info.usbIds.entityId == unit)
        {
            found = &info;
            break;
        }
    if (found == nullptr)
    {
        WriteLog("parameters", ELogLevel::Warning, "ASIO parameter not found (interface:", int(interface),
                 ", unit:", int(unit), ")");
        found = &none;
    }
    const SUSBParameterInfo info = *found;
    if (info.id == 0 || info.name.empty() || info.items.empty())
        return;
    const auto current = static_cast<std::int64_t>(GetScaledParamValue(info, info.value.GetFloat()));
    if (current == static_cast<std::int64_t>(value))
        return;
    controller.UpdateParamInGuiThread(info.id, GetNormalizedParamValue(info, static_cast<float>(value)), {},
                                      true);
}

void IDeviceStateController::DetachFromDevice()
{
    if (const auto dev = device.lock())
        dev->RemoveListener(this);
}

bool IDeviceStateController::InternalParamChanged(int id, float value, const Bytes& raw)
{
    if (SpecificInternalParamChanged(id, value, raw))
        return true;
    return IDeviceStateController::SetAudioInterfaceParameter(id, value, raw);
}

void IDeviceStateController::StopTasks()
{
    // A running task may be waiting for the GUI thread, which may be this one: serve it meanwhile.
    taskWorker.Stop([this] { controller.ServeHandOffs(std::chrono::milliseconds(1)); });
}

bool IDeviceStateController::SetInitDone()
{
    PostDeviceValue("IsInit", 1.0f);
    return taskWorker.Start();
}

bool IDeviceStateController::SetAudioInterfaceParameter(int id, float value, const Bytes&)
{
    const auto dev = device.lock();
    if (!dev)
        return false;
    // Read in place, not copied: the GUI thread replaces the clock's option texts meanwhile, and
    // the parameters handled here never have theirs replaced.
    const SUSBParameterInfo& info = parameters.GetParamById(static_cast<std::uint32_t>(id));
    const auto storedScaled = [&info] { return GetScaledParamValue(info, info.value.GetFloat()); };
    if (info.name == "ASIO Safe Mode")
        return dev->SetASIOSafeMode(storedScaled() != 0.0f);
    if (info.name == "Sample Rate")
    {
        PostDeviceValue("BASE_Show_Loading_Screen", 1.0f);
        const bool result = dev->SetSampleRate(WholePart(GetScaledParamValue(info, value)), 0);
        if (!controller.IsLoadingScreenHeld())
            PostDeviceValue("BASE_Show_Loading_Screen", 0.0f);
        return result;
    }
    if (info.name == "Buffer Size")
        return dev->SetASIOBufferSize(WholePart(storedScaled()));
    // "SetCurrentAsioDevice" is known and needs nothing on this platform, like any other name.
    return false;
}

} // namespace Corvane::SonicLoom
