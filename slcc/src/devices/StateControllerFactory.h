#pragma once
// The state controller of a connected interface model, chosen by the device's USB product id, as
// the application shell builds it when a device is opened.

#include "slcc/src/devices/IDeviceStateController.h"

#include <cstdint>
#include <memory>

namespace Corvane::SonicLoom
{

// 44802, 44804, 44814 and 44832 have a controller; any other product id has none (empty result).
// Throws what the model's controller throws when its description lacks a parameter it needs.
std::unique_ptr<IDeviceStateController>
MakeDeviceStateController(std::uint16_t productId, IStateControllerOwner& controller,
                          const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                          USBParameterDescriptors& parameters);

} // namespace Corvane::SonicLoom
