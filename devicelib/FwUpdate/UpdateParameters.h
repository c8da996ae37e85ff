#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "devicelib/FwUpdate/PackageInfo.h"

#include <cstdint>
#include <string>

namespace Corvane::USB
{
class IDeviceManager;
}

namespace Corvane::FwUpdate
{

// One image for one run of an updater: the device, where it is reached, and the image file.
class UpdateParameters
{
public:
    virtual ~UpdateParameters() = default;

    USB::IDeviceManager* manager = nullptr;
    USB::UniqueDeviceIdentifier device;
    std::string imagePath;
    uint64_t imageNumber = 0;
    uint64_t imageCount = 1;
    bool isLastImage = true;
    ImageExtras extras;
};

} // namespace Corvane::FwUpdate
