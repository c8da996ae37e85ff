#pragma once

#include "devicelib/ProductIds.h"
#include "slcc/src/Controller/DeviceStateWords.h"
#include "slcc/src/devices/FieldStateController.h"

namespace Corvane::SonicLoom::SL4
{

// The state controller of the four-channel interface (product 44804): keeps the image of the
// device's state block, polls it into the model's parameters and writes changed fields back.
class Sonicloom4StateController : public FieldStateController
{
public:
    static constexpr std::uint16_t kProductId = SonicLoomLib::ProductIds::kFourChannel;

    Sonicloom4StateController(IStateControllerOwner& controller,
                              const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                              USBParameterDescriptors& parameters,
                              std::chrono::milliseconds pollPeriod = kDefaultPollPeriod);
    ~Sonicloom4StateController() override;

    // Reads the state; after the first read the firmware version is published as well (the
    // release number does not change while the device stays open).
    void ReadFullDeviceState() override;

protected:
    bool ReadImage(SonicLoomLib::SLDevice& device) override;
    bool ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value) override;

private:
    SL4StateImage image;
    bool firmwareVersionPublished = false; // GUI thread only
};

} // namespace Corvane::SonicLoom::SL4
