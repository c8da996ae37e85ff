#pragma once

#include "slcc/src/Controller/SUSBParameterInfo.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

// Base of the state controllers of the models that keep their whole state in one image read from
// the device's command entity (two-, four- and eight-preamp models): named parameters sit on
// fields of the image; polling re-reads the image and posts the fields that changed, and a
// parameter changed in the application is written to its field on the device.
class FieldStateController : public IDeviceStateController
{
public:
    // A named parameter on one field (and channel: element or bit) of the image.
    struct FieldBinding
    {
        const char* name;
        std::uint16_t field;
        std::uint16_t channel;
    };

    static constexpr std::chrono::milliseconds kDefaultPollPeriod{200};

    // Throws std::out_of_range when the model's description lacks a bound parameter.
    FieldStateController(IStateControllerOwner& controller,
                         const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                         USBParameterDescriptors& parameters, const std::vector<FieldBinding>& bindings,
                         std::chrono::milliseconds pollPeriod);
    ~FieldStateController() override;

    // Reads the image and posts every bound parameter.
    void ReadFullDeviceState() override;
    bool SpecificInternalParamChanged(int id, float value, const Bytes& raw) override;
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>& device) override;

protected:
    // The lock that serialises access to the image.
    virtual std::mutex& ImageMutex() { return imageMutex; }
    // Reads the device's state into the image; the image lock is held.
    virtual bool ReadImage(SonicLoomLib::SLDevice& device) = 0;
    // One field of the image; false when the field or channel is not one. The image lock is held.
    virtual bool ReadField(std::uint16_t field, std::uint16_t channel, std::int32_t& value) = 0;
    // Writes one field on the device (and into the image where the model keeps it up to date).
    virtual bool WriteField(SonicLoomLib::SLDevice& device, std::uint16_t field, std::uint16_t channel,
                            std::uint16_t value);
    // Reads `length` bytes of the device's state from its command entity.
    static bool ReadState(SonicLoomLib::SLDevice& device, std::uint8_t* data, std::uint16_t length);

private:
    struct Bound
    {
        FieldBinding binding;
        SUSBParameterInfo info;
        std::optional<std::int32_t> posted;
    };

    // Reads the image and posts the fields that changed (all of them with `all`). The posts are
    // made after the image lock is released: the GUI thread may be waiting for that lock.
    void Refresh(bool all);

    std::mutex imageMutex;
    std::vector<Bound> bound;
    std::chrono::milliseconds pollPeriod;
};

} // namespace Corvane::SonicLoom
