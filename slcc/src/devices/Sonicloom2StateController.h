#pragma once

#include "devicelib/ProductIds.h"
#include "slcc/src/Controller/DeviceStateWords.h"
#include "slcc/src/devices/FieldStateController.h"

namespace Corvane::SonicLoom::RA2
{

// The state controller of the two-channel interface (product 44802): polls the device's packed
// state into the model's parameters and writes changed fields to the device. The state copy is one
// for the whole process, shared by every controller of this model.
class Sonicloom2StateController : public FieldStateController
{
public:
    static constexpr std::uint16_t kProductId = SonicLoomLib::ProductIds::kTwoChannel;

    Sonicloom2StateController(IStateControllerOwner& controller,
                              const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                              USBParameterDescriptors& parameters,
                              std::chrono::milliseconds pollPeriod = kDefaultPollPeriod);
    ~Sonicloom2StateController() override;

    // Reads the state; after the first read the firmware version is published as well (the
    // release number does not change while the device stays open).
    void ReadFullDeviceState() override;

protected:
    std::mutex& ImageMutex() override;
    bool ReadImage(SonicLoomLib::SLDevice& device) override;
    bool ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value) override;

private:
    bool firmwareVersionPublished = false; // GUI thread only
};

} // namespace Corvane::SonicLoom::RA2
