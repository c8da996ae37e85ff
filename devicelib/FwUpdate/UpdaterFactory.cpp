#include "devicelib/FwUpdate/UpdaterFactory.h"

#include "devicelib/FwUpdate/DFUUpdater.h"
#include "devicelib/FwUpdate/DfuUpdateParameters.h"

#include <stdexcept>

namespace Corvane::FwUpdate
{

std::unique_ptr<IUpdater> CreateUpdater(int32_t method, uint16_t productId, Progression* progression,
                                        const UpdateWaits& waits)
{
    if (method != Dfu)
        throw std::runtime_error("Unknown Updater type to construct.");
    return std::make_unique<DFUUpdater>(productId, progression, waits);
}

std::unique_ptr<UpdateParameters> CreateUpdateParameters(int32_t method, USB::IDeviceManager* manager,
                                                         const USB::UniqueDeviceIdentifier& device,
                                                         const std::string& imagePath, bool isLastImage,
                                                         uint64_t imageNumber, uint64_t imageCount,
                                                         bool enterDfuMode, int64_t delaySeconds,
                                                         const ImageExtras& extras)
{
    if (method != Dfu)
        throw std::runtime_error("Unknown UpdateParameters type to construct.");
    auto parameters = std::make_unique<DfuUpdateParameters>();
    parameters->manager = manager;
    parameters->device = device;
    parameters->imagePath = imagePath;
    parameters->isLastImage = isLastImage;
    parameters->imageNumber = imageNumber;
    parameters->imageCount = imageCount;
    parameters->enterDfuMode = enterDfuMode;
    parameters->delaySeconds = delaySeconds;
    parameters->extras = extras;
    return parameters;
}

} // namespace Corvane::FwUpdate
