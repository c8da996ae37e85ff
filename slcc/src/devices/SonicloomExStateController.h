#pragma once

#include "devicelib/ProductIds.h"
#include "slcc/src/Controller/DeviceStateWords.h"
#include "slcc/src/devices/FieldStateController.h"

namespace Corvane::SonicLoom::SLEX
{

// The state controller of the eight-preamp interface (product 44814): keeps the image of the
// device's state block, polls it into the model's parameters, writes changed fields into the image
// (where the channel types allow it) and on to the device, and follows the clock-source names.
class SonicloomExStateController : public FieldStateController
{
public:
    static constexpr std::uint16_t kProductId = SonicLoomLib::ProductIds::kExtended;

    SonicloomExStateController(IStateControllerOwner& controller,
                               const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                               USBParameterDescriptors& parameters,
                               std::chrono::milliseconds pollPeriod = kDefaultPollPeriod);
    ~SonicloomExStateController() override;

    // The clock sources' names as the device reports them become the clock parameter's options.
    void OnSupportedClockSources(std::uint8_t interface, std::uint8_t entity,
                                 std::vector<std::string> names) override;
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>& device) override;
    // The device's audio interface went (unplugged or re-enumerated): its polling stops and the
    // owner is asked to open the current device again, which it does once the device is back.
    // Handed to the GUI thread: a poll listener may not stop the polling it listens to.
    void OnInterfaceGone(const USB::UniqueDeviceIdentifier& device) override;

protected:
    bool ReadImage(SonicLoomLib::SLDevice& device) override;
    bool ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value) override;
    bool WriteField(SonicLoomLib::SLDevice& device, std::uint16_t field, std::uint16_t channel,
                    std::uint16_t value) override;

private:
    SLEXStateImage image;
};

} // namespace Corvane::SonicLoom::SLEX
