#include "slcc/src/devices/Sonicloom2StateController.h"

#include "devicelib/SLDevice.h"
#include "slcc/src/Controller/IStateControllerOwner.h"

namespace Corvane::SonicLoom::RA2
{
namespace
{
const std::vector<FieldStateController::FieldBinding> kBindings = {
    {"Monitor Level", 3, 0},
    {"Input Trim 1", 4, 0},
    {"Input Trim 2", 5, 0},
    {"Output Mode", 14, 0},
};

std::mutex sharedMutex;
RA2StateImage sharedImage;
} // namespace

Sonicloom2StateController::Sonicloom2StateController(IStateControllerOwner& controller,
                                                     const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                                                     USBParameterDescriptors& parameters,
                                                     std::chrono::milliseconds pollPeriod)
    : FieldStateController(controller, device, parameters, kBindings, pollPeriod)
{
    StartDevice();
}

Sonicloom2StateController::~Sonicloom2StateController()
{
    StopTasks();
    DetachFromDevice();
}

std::mutex& Sonicloom2StateController::ImageMutex()
{
    return sharedMutex;
}

void Sonicloom2StateController::ReadFullDeviceState()
{
    FieldStateController::ReadFullDeviceState();
    if (firmwareVersionPublished)
        return;
    firmwareVersionPublished = true;
    controller.UpdateFirmwareVersionParams(false);
}

bool Sonicloom2StateController::ReadImage(SonicLoomLib::SLDevice& device)
{
    // Read aside first: a failed read leaves the shared copy as it was.
    RA2StateImage read;
    if (!ReadState(device, read.bytes.data(), static_cast<std::uint16_t>(read.bytes.size())))
        return false;
    sharedImage = read;
    return true;
}

bool Sonicloom2StateController::ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value)
{
    // Every bound field is one of the layout's: the accessor always writes it.
    std::int32_t out = 0;
    GetDeviceStateWord(sharedImage, field, channel, out);
    value = out;
    return true;
}

} // namespace Corvane::SonicLoom::RA2
