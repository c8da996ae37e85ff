#pragma once

#include "devicelib/FwUpdate/PackageInfo.h"
#include "devicelib/FwUpdate/UpdateWaits.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::USB
{
class IDeviceManager;
class UniqueDeviceIdentifier;
} // namespace Corvane::USB

namespace Corvane::FwUpdate
{

class IUpdater;
class Progression;
class UpdateParameters;

// Makes the runner of an update method; only Dfu has one. Throws std::runtime_error
// "Unknown Updater type to construct." for any other method.
std::unique_ptr<IUpdater> CreateUpdater(int32_t method, uint16_t productId, Progression* progression,
                                        const UpdateWaits& waits = UpdateWaits());

// Makes the parameters of one run of that method. Throws std::runtime_error
// "Unknown UpdateParameters type to construct." for any method but Dfu.
std::unique_ptr<UpdateParameters> CreateUpdateParameters(int32_t method, USB::IDeviceManager* manager,
                                                         const USB::UniqueDeviceIdentifier& device,
                                                         const std::string& imagePath, bool isLastImage,
                                                         uint64_t imageNumber, uint64_t imageCount,
                                                         bool enterDfuMode, int64_t delaySeconds,
                                                         const ImageExtras& extras);

} // namespace Corvane::FwUpdate
