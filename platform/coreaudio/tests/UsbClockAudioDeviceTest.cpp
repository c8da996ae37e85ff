#include "platform/coreaudio/UsbClockAudioDevice.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Corvane::Platform;

namespace
{

class FakeClock : public AudioDeviceClock
{
public:
    Identity GetIdentity() override { return identity; }
    bool ReadSampleRate(uint32_t& value) override
    {
        value = rate;
        return answers;
    }
    bool WriteSampleRate(uint32_t value) override
    {
        rate = value;
        return answers;
    }
    bool ReadSupportedSampleRates(std::vector<uint32_t>& value) override
    {
        value = rates;
        return answers;
    }
    bool ReadClockSourceCount(uint32_t& count) override
    {
        count = 3;
        return answers;
    }
    bool ReadSelectedClock(uint32_t& index) override
    {
        index = selected;
        return answers;
    }
    bool WriteSelectedClock(uint32_t index) override
    {
        selected = index;
        return answers;
    }

    Identity identity{"Maker", "SL: 2", "SN42", 0x2F1C, 0xAF02};
    uint32_t rate = 48000;
    std::vector<uint32_t> rates{44100, 48000};
    uint32_t selected = 1;
    bool answers = true;
};

const AudioObjectPropertyAddress Global(uint32_t selector)
{
    return {selector, ScopeGlobal, ElementMain};
}

} // namespace

TEST(PlatformStatusText, QuotesPrintableCodes)
{
    EXPECT_EQ(PlatformStatusText(StatusUnknownProperty), "'who?'");
    EXPECT_EQ(PlatformStatusText(-50), "-50");
    EXPECT_EQ(PlatformStatusText(0), "0");
}

TEST(UsbClockAudioDevice, PresentsTheUsbDevice)
{
    auto clock = std::make_unique<FakeClock>();
    FakeClock* fake = clock.get();
    UsbClockAudioDevice device(std::move(clock));

    uint32_t size = 0;
    AudioObjectID ids[4] = {};
    size = sizeof(ids);
    ASSERT_EQ(
        device.GetPropertyData(kAudioObjectSystemObject, Global(kAudioHardwarePropertyDevices), size, ids),
        StatusOk);
    ASSERT_EQ(size, 4u);
    const AudioObjectID id = ids[0];

    char text[128] = {};
    size = sizeof(text);
    ASSERT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyDeviceUID), size, text), StatusOk);
    EXPECT_EQ(std::string(text, size), "SonicLoomUSB:Maker:SL_ 2:SN42:1")
        << "a colon in a name would shift fields";
    size = sizeof(text);
    ASSERT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyModelUID), size, text), StatusOk);
    EXPECT_EQ(std::string(text, size), "SonicLoomUSB:2f1c:af02");

    double nominal = 0;
    size = sizeof(nominal);
    ASSERT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyNominalSampleRate), size, &nominal),
              StatusOk);
    EXPECT_EQ(nominal, 48000.0);

    ASSERT_EQ(device.GetPropertyDataSize(id, Global(kAudioDevicePropertyStreamFormats), size), StatusOk);
    EXPECT_EQ(size, 2 * sizeof(AudioStreamBasicDescription));
    AudioStreamBasicDescription format;
    format.mSampleRate = 44100;
    format.mBitsPerChannel = 24;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyStreamFormat), sizeof(format), &format),
              StatusOk);
    EXPECT_EQ(fake->rate, 44100u);
    format.mSampleRate = 32000;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyStreamFormat), sizeof(format), &format),
              StatusBadValue);

    uint32_t source = 5;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyClockSource), 4, &source),
              StatusBadValue);
    source = 2;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyClockSource), 4, &source), StatusOk);
    EXPECT_EQ(fake->selected, 2u);

    uint32_t frames = 0;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyBufferFrameSize), 4, &frames),
              StatusBadValue);
    frames = 512;
    EXPECT_EQ(device.SetPropertyData(id, Global(kAudioDevicePropertyBufferFrameSize), 4, &frames), StatusOk);
    frames = 0;
    size = 4;
    ASSERT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyBufferFrameSize), size, &frames),
              StatusOk);
    EXPECT_EQ(frames, 512u);

    fake->answers = false;
    size = sizeof(nominal);
    EXPECT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyNominalSampleRate), size, &nominal),
              StatusHardwareError);
    size = 2;
    EXPECT_EQ(device.GetPropertyData(id, Global(kAudioDevicePropertyModelUID), size, text), StatusBadSize);
    EXPECT_FALSE(device.HasProperty(id + 1, Global(kAudioDevicePropertyModelUID)));
}
