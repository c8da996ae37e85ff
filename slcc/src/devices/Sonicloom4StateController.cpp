#include "slcc/src/devices/Sonicloom4StateController.h"

#include "devicelib/SLDevice.h"
#include "slcc/src/Controller/IStateControllerOwner.h"

#include <array>

namespace Corvane::SonicLoom::SL4
{
namespace
{
const std::vector<FieldStateController::FieldBinding> kBindings = {
    {"Input Kind 1", 50, 0},    {"Input Kind 2", 50, 1},    {"Input Kind 3", 50, 2},
    {"Input Kind 4", 50, 3},    {"Input Present 5", 74, 0}, {"Input Present 6", 74, 1},
    {"Input Present 7", 74, 2}, {"Input Present 8", 74, 3},
};
} // namespace

Sonicloom4StateController::Sonicloom4StateController(IStateControllerOwner& controller,
                                                     const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                                                     USBParameterDescriptors& parameters,
                                                     std::chrono::milliseconds pollPeriod)
    : FieldStateController(controller, device, parameters, kBindings, pollPeriod)
{
    StartDevice();
}

Sonicloom4StateController::~Sonicloom4StateController()
{
    StopTasks();
    DetachFromDevice();
}

void Sonicloom4StateController::ReadFullDeviceState()
{
    FieldStateController::ReadFullDeviceState();
    if (firmwareVersionPublished)
        return;
    firmwareVersionPublished = true;
    controller.UpdateFirmwareVersionParams(false);
}

bool Sonicloom4StateController::ReadImage(SonicLoomLib::SLDevice& device)
{
    std::array<std::uint8_t, SL4StateImage::kWords * 2> bytes{};
    if (!ReadState(device, bytes.data(), static_cast<std::uint16_t>(bytes.size())))
        return false;
    for (std::size_t i = 0; i < SL4StateImage::kWords; ++i)
        image.words[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

bool Sonicloom4StateController::ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value)
{
    StateWordBuffer out{};
    if (!GetDeviceStateWord(image, field, channel, out))
        return false;
    value = out[0];
    return true;
}

} // namespace Corvane::SonicLoom::SL4
