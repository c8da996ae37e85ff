// Feeds device-supplied bytes to the parsers of the USB layer: the class-specific descriptors
// of an audio-control interface, RANGE blocks, current values and string descriptors, plus the
// identifier text that travels between the programs.
#include "../ClockDevice.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "corvaneusblib/src/LibusbInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include <sstream>
#include <stdexcept>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Layout: one byte giving the length of the descriptor block, the block, then the
    // bytes every control request answers with.
    if (size < 1)
        return 0;
    const size_t blockLength = std::min<size_t>(data[0], size - 1);
    const std::vector<uint8_t> block(data + 1, data + 1 + blockLength);
    const std::vector<uint8_t> reply(data + 1 + blockLength, data + size);

    auto fake = std::make_shared<FakeLibusb>();
    fake->interfaces = {{FakeAltSetting{1, 1, block, {}}}};
    fake->handler = [&reply](const ControlRequest& r, uint8_t* out)
    {
        if (r.requestType == 0x81)
            return FakeLibusb::NotHandled;
        const size_t count = std::min<size_t>(reply.size(), r.length);
        std::copy(reply.begin(), reply.begin() + count, out);
        return static_cast<int>(count);
    };
    LibusbWrapper::InstallLibusb(fake);
    {
        DeviceRecord record;
        LibusbAudioInterface audio(InterfaceDescriptor(), &record);
        audio.Open(NativeDeviceRef{fake->Device()});
        std::vector<std::string> names;
        std::vector<uint32_t> rates;
        uint8_t index = 0;
        for (uint8_t entity : {uint8_t(40), uint8_t(10), block.size() > 3 ? block[3] : uint8_t(0)})
        {
            audio.GetSupportedClockSources(0, entity, names);
            audio.GetSupportedSampleRates(0, entity, rates);
            audio.GetSelectedClock(0, entity, index, 10);
        }
        LibusbInterface generic(&record, fake->Device());
        std::string text;
        generic.GetStringDescriptor(text, 1, 0x0409);
    }
    LibusbWrapper::InstallLibusb(nullptr);

    UniqueDeviceIdentifier id;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        in >> id;
    }
    catch (const std::invalid_argument&)
    {
    }
    catch (const std::out_of_range&)
    {
    }
    return 0;
}
