#include "slcc/src/devices/StateControllerFactory.h"

#include "devicelib/ProductIds.h"
#include "slcc/src/devices/Sonicloom2StateController.h"
#include "slcc/src/devices/Sonicloom4StateController.h"
#include "slcc/src/devices/SonicloomExStateController.h"
#include "slcc/src/devices/SonicloomZentorStateController.h"

namespace Corvane::SonicLoom
{
namespace
{
constexpr std::uint16_t kZentorProductId = SonicLoomLib::ProductIds::kRack;
}

std::unique_ptr<IDeviceStateController>
MakeDeviceStateController(std::uint16_t productId, IStateControllerOwner& controller,
                          const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                          USBParameterDescriptors& parameters)
{
    switch (productId)
    {
    case RA2::Sonicloom2StateController::kProductId:
        return std::make_unique<RA2::Sonicloom2StateController>(controller, device, parameters);
    case SL4::Sonicloom4StateController::kProductId:
        return std::make_unique<SL4::Sonicloom4StateController>(controller, device, parameters);
    case SLEX::SonicloomExStateController::kProductId:
        return std::make_unique<SLEX::SonicloomExStateController>(controller, device, parameters);
    case kZentorProductId:
        return std::make_unique<SlZentor::SonicloomZentorStateController>(controller, device, parameters);
    default:
        return nullptr;
    }
}

} // namespace Corvane::SonicLoom
