#include "tools/devsim/SimDevice.h"

#include "tools/devsim/DescriptorBuilder.h"

#include <algorithm>
#include <cstring>

namespace Corvane::DevSim
{
namespace
{
int Reply(uint8_t* data, uint16_t length, const std::vector<uint8_t>& bytes)
{
    const size_t n = std::min<size_t>(length, bytes.size());
    if (n > 0)
        std::memcpy(data, bytes.data(), n);
    return static_cast<int>(n);
}

InterfaceSpec Streaming(uint8_t number, uint8_t endpoint, uint8_t alternate)
{
    InterfaceSpec s{number, alternate, LIBUSB_CLASS_AUDIO, 2, 0x20, 0, {}, {}};
    if (alternate == 1)
    {
        // Class-specific AS general descriptor: terminal link 0, PCM, two channels.
        s.extra = {16, 0x24, 0x01, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0};
        s.endpoints.push_back({endpoint, 0x05, 1024, 1, {8, 0x25, 0x01, 0, 0, 0, 0, 0}, false});
    }
    return s;
}
} // namespace

SimDevice::SimDevice(const DeviceProfile& deviceProfile, const DeviceTraits& deviceTraits)
    : profile(deviceProfile), traits(deviceTraits), inDfu(deviceProfile.startInDfu && deviceTraits.dfu)
{
    strings.Add("Corvane");          // 1: manufacturer
    strings.Add(traits.productName); // 2: product
    strings.Add(profile.serial);     // 3: serial number
    const uint8_t dfuName = strings.Add("Firmware Update");

    std::vector<InterfaceSpec> interfaces;
    uint8_t next = 0;
    if (traits.audio)
    {
        audio.emplace(profile, traits.rateEntity, traits.clocks);
        InterfaceSpec control{next++, 0, LIBUSB_CLASS_AUDIO, 1, 0x20, 0, {}, {}};
        control.extra = audio->ControlDescriptors(strings);
        interfaces.push_back(control);
    }
    if (traits.streaming)
    {
        for (uint8_t endpoint : {uint8_t{0x01}, uint8_t{0x82}})
        {
            interfaces.push_back(Streaming(next, endpoint, 0));
            interfaces.push_back(Streaming(next, endpoint, 1));
            ++next;
        }
    }
    if (traits.dfu)
    {
        dfu.emplace(profile);
        dfuInterface = next;
        InterfaceSpec runtime{next++, 0, LIBUSB_CLASS_APPLICATION, 1, 1, dfuName, {}, {}};
        runtime.extra = DescriptorBuilder::DfuFunctional(profile.transferSize);
        interfaces.push_back(runtime);
        InterfaceSpec mode{0, 0, LIBUSB_CLASS_APPLICATION, 1, 2, dfuName, {}, {}};
        mode.extra = runtime.extra;
        dfuConfig = DescriptorBuilder::Configuration({mode}, 0);
    }
    if (traits.rackState)
        state = StateFirmware::Rack(profile);
    else if (traits.stateWords > 0)
        state = StateFirmware::SingleBlock(profile, traits.stateWords);
    runConfig = DescriptorBuilder::Configuration(interfaces, 0);
    alternates.assign(next, 0);
}

libusb_device_descriptor SimDevice::DeviceDescriptor() const
{
    libusb_device_descriptor d{};
    d.bLength = LIBUSB_DT_DEVICE_SIZE;
    d.bDescriptorType = LIBUSB_DT_DEVICE;
    d.bcdUSB = 0x0200;
    d.bMaxPacketSize0 = 64;
    d.idVendor = profile.vendorId;
    d.idProduct = profile.productId;
    d.bcdDevice = profile.release >= 0
                      ? static_cast<uint16_t>(profile.release)
                      : static_cast<uint16_t>((std::min<uint16_t>(profile.version[0], 0xFF) << 8) |
                                              std::min<uint16_t>(profile.version[1], 0xFF));
    d.iManufacturer = 1;
    d.iProduct = 2;
    d.iSerialNumber = 3;
    d.bNumConfigurations = 1;
    return d;
}

bool SimDevice::TakeSwitchRequest()
{
    const bool requested = switchRequested;
    switchRequested = false;
    return requested;
}

void SimDevice::SwitchMode()
{
    if (!dfu)
        return;
    inDfu = !inDfu;
    dfu->EnteredMode(inDfu);
    std::fill(alternates.begin(), alternates.end(), 0);
}

bool SimDevice::HasInterface(uint16_t number) const
{
    return inDfu ? number == 0 : number < alternates.size();
}

int SimDevice::HandleStandard(const ControlSetup& setup, uint8_t* data)
{
    switch (setup.request)
    {
    case LIBUSB_REQUEST_GET_DESCRIPTOR:
    {
        if (!setup.IsIn())
            return LIBUSB_ERROR_PIPE;
        const uint8_t type = static_cast<uint8_t>(setup.value >> 8);
        const uint8_t index = static_cast<uint8_t>(setup.value & 0xFF);
        if (type == LIBUSB_DT_DEVICE)
        {
            const auto d = DeviceDescriptor();
            std::vector<uint8_t> bytes(LIBUSB_DT_DEVICE_SIZE);
            std::memcpy(bytes.data(), &d, bytes.size()); // little-endian host: wire order
            return Reply(data, setup.length, bytes);
        }
        if (type == LIBUSB_DT_CONFIG && index == 0)
            return Reply(data, setup.length, Configuration());
        if (type == LIBUSB_DT_STRING)
        {
            if (index == 0)
                return Reply(data, setup.length, DescriptorBuilder::LanguageTable());
            const std::string* text = strings.Get(index);
            if (text == nullptr || setup.index != 0x0409)
                return LIBUSB_ERROR_PIPE;
            return Reply(data, setup.length, DescriptorBuilder::StringDescriptor(*text));
        }
        return LIBUSB_ERROR_PIPE;
    }
    case LIBUSB_REQUEST_GET_STATUS:
        return setup.IsIn() ? Reply(data, setup.length, {0, 0}) : LIBUSB_ERROR_PIPE;
    case LIBUSB_REQUEST_GET_CONFIGURATION:
        return setup.IsIn() ? Reply(data, setup.length, {1}) : LIBUSB_ERROR_PIPE;
    case LIBUSB_REQUEST_SET_CONFIGURATION:
        return !setup.IsIn() && setup.value <= 1 ? 0 : LIBUSB_ERROR_PIPE;
    case LIBUSB_REQUEST_GET_INTERFACE:
        if (!setup.IsIn() || setup.Recipient() != LIBUSB_RECIPIENT_INTERFACE || !HasInterface(setup.index))
            return LIBUSB_ERROR_PIPE;
        return Reply(data, setup.length, {inDfu ? uint8_t{0} : alternates[setup.index]});
    case LIBUSB_REQUEST_SET_INTERFACE:
    {
        if (setup.IsIn() || !HasInterface(setup.index))
            return LIBUSB_ERROR_PIPE;
        const bool streaming = !inDfu && traits.streaming && setup.index >= 1 && setup.index <= 2;
        if (setup.value > (streaming ? 1 : 0))
            return LIBUSB_ERROR_PIPE;
        if (!inDfu)
            alternates[setup.index] = static_cast<uint8_t>(setup.value);
        return 0;
    }
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

int SimDevice::HandleControl(const ControlSetup& setup, uint8_t* data)
{
    switch (setup.Type())
    {
    case 0:
        return HandleStandard(setup, data);
    case 1:
    {
        if (setup.Recipient() != LIBUSB_RECIPIENT_INTERFACE)
            return LIBUSB_ERROR_PIPE;
        const uint8_t itf = static_cast<uint8_t>(setup.index & 0xFF);
        const bool makers = setup.request >= 0xF2 && setup.request <= 0xF4;
        if (dfu && (makers || itf == (inDfu ? 0 : dfuInterface)))
        {
            bool switchMode = false;
            const int result = dfu->Handle(setup, data, inDfu, switchMode);
            switchRequested = switchRequested || switchMode;
            return result;
        }
        if (!inDfu && audio && itf == 0)
            return audio->Handle(setup, data);
        return LIBUSB_ERROR_PIPE;
    }
    case 2:
        if (!inDfu && state && setup.Recipient() == LIBUSB_RECIPIENT_DEVICE)
            return state->Handle(setup, data);
        return LIBUSB_ERROR_PIPE;
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

} // namespace Corvane::DevSim
