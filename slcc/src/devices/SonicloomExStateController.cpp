#include "slcc/src/devices/SonicloomExStateController.h"

#include "devicelib/SLDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <array>

namespace Corvane::SonicLoom::SLEX
{
namespace
{
constexpr std::int32_t kClockKind = 1;

const std::vector<FieldStateController::FieldBinding> kBindings = {
    {"Channel Type 1", 21, 0}, {"Channel Type 2", 21, 1},   {"Channel Level 1", 4, 0},
    {"Channel Level 2", 4, 1}, {"Channel Switch 1", 12, 0}, {"Channel Switch 2", 12, 1},
};
} // namespace

SonicloomExStateController::SonicloomExStateController(IStateControllerOwner& controller,
                                                       const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                                                       USBParameterDescriptors& parameters,
                                                       std::chrono::milliseconds pollPeriod)
    : FieldStateController(controller, device, parameters, kBindings, pollPeriod)
{
    StartDevice();
}

SonicloomExStateController::~SonicloomExStateController()
{
    StopTasks();
    DetachFromDevice();
}

void SonicloomExStateController::InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>& dev)
{
    FieldStateController::InitDeviceCustomPolling(dev);
    dev->AddSupportedClockSourceNotification(SonicLoomLib::SLDevice::kClockEntity,
                                             USB::AudioInterface::Every32Cycles);
}

void SonicloomExStateController::OnInterfaceGone(const USB::UniqueDeviceIdentifier& device)
{
    WriteLog("state", ELogLevel::Notice, "Audio interface gone: ", device);
    // Only the owner is captured: this state controller may be destroyed before the work runs.
    IStateControllerOwner& owner = controller;
    owner.CallInGuiThread(
        [&owner]
        {
            owner.StopDevicePolling();
            owner.DeviceConnectionChanged(owner.GetCurrentDevice(), true);
        });
}

bool SonicloomExStateController::ReadImage(SonicLoomLib::SLDevice& device)
{
    std::array<std::uint8_t, SLEXStateImage::kWords * 2> bytes{};
    if (!ReadState(device, bytes.data(), static_cast<std::uint16_t>(bytes.size())))
        return false;
    for (std::size_t i = 0; i < SLEXStateImage::kWords; ++i)
        image.words[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

bool SonicloomExStateController::ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value)
{
    StateWordBuffer out{};
    if (GetDeviceStateWord(image, field, channel, out) == 0)
        return false;
    value = out[0];
    return true;
}

bool SonicloomExStateController::WriteField(SonicLoomLib::SLDevice& device, std::uint16_t field,
                                            std::uint16_t channel, std::uint16_t value)
{
    {
        // The image knows which channels take which fields: a write it refuses goes nowhere.
        std::lock_guard<std::mutex> lock(ImageMutex());
        StateWordBuffer in{};
        in[0] = value;
        if (!SetDeviceStateWord(image, field, channel, in))
        {
            WriteLog("state", ELogLevel::Warning, "Field ", field, " of channel ", channel,
                     " cannot take a value now");
            return false;
        }
    }
    return FieldStateController::WriteField(device, field, channel, value);
}

void SonicloomExStateController::OnSupportedClockSources(std::uint8_t interface, std::uint8_t entity,
                                                         std::vector<std::string> names)
{
    for (const auto& [id, info] : parameters.GetDeviceParams())
        if (info.usbIds.type == kClockKind && info.usbIds.interfaceId == interface &&
            info.usbIds.entityId == entity)
        {
            controller.UpdateClockSourceList(info, std::move(names));
            return;
        }
}

} // namespace Corvane::SonicLoom::SLEX
