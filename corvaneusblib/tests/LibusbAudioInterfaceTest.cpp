#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "ClockDevice.h"
#include "OpenedAudioInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;
using Corvane::Testing::LogCapture;

namespace
{

class ClockRequests : public OpenedAudioInterface
{
protected:
    void PrepareDevice(FakeLibusb& device) override { MakeClockDevice(device); }
    size_t CurReads()
    {
        return fake->CountRequests([](const ControlRequest& r)
                                   { return r.requestType == 0xA1 && r.request == 1; });
    }
};

} // namespace

TEST_F(ClockRequests, ClockSourceNamesCarryTheirRateOrValidity)
{
    std::vector<std::string> names;
    ASSERT_EQ(audio->GetSupportedClockSources(0, 40, names), Success);
    EXPECT_EQ(names, (std::vector<std::string>{"Internal (48000)", "S/PDIF (Invalid)"}));

    // Inputs: a source, one without a descriptor (left out), a multiplier, another source.
    ASSERT_EQ(audio->GetSupportedClockSources(0, 41, names), Success);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Internal (48000)", "Internal x2 (Invalid)", "S/PDIF (Invalid)"}));

    ASSERT_EQ(audio->GetSupportedClockSources(0, 10, names), Success) << "a plain clock source lists itself";
    EXPECT_EQ(names, (std::vector<std::string>{"Internal (48000)"}));

    fake->strings.erase(5);
    EXPECT_EQ(audio->GetSupportedClockSources(0, 40, names), GenericFailure)
        << "a failed string read ends the walk";
    EXPECT_EQ(names, (std::vector<std::string>{"Internal (48000)"}));
}

TEST_F(ClockRequests, SampleRatesOfTheSelectedSource)
{
    std::vector<uint32_t> rates;
    ASSERT_EQ(audio->GetSupportedSampleRates(0, 40, rates), Success);
    EXPECT_EQ(rates, (std::vector<uint32_t>{44100, 48000}));

    uint32_t rate = 0;
    ASSERT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(rate, 48000u);

    fake->cur[{40, 1}] = {2};
    ASSERT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(rate, 44100u) << "the second input feeds the selector now";

    ASSERT_EQ(audio->SetStreamFormat(0, 40, 96000, 100), Success);
    EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{11, 1})], Le(96000, 4));

    for (uint8_t selected : {uint8_t(4), uint8_t(0)})
    {
        fake->cur[{40, 1}] = {selected};
        EXPECT_EQ(audio->GetSampleRate(0, 40, rate, 10), BadDeviceResponse) << int(selected);
        EXPECT_EQ(audio->GetSupportedSampleRates(0, 40, rates), BadDeviceResponse) << int(selected);
    }
}

TEST_F(ClockRequests, SelectedClock)
{
    fake->cur[{40, 1}] = {2};
    uint8_t index = 0;
    ASSERT_EQ(audio->GetSelectedClock(0, 40, index, 10), Success);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(audio->SetSelectedClock(0, 40, 2, 10), Success);
    EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{40, 1})], std::vector<uint8_t>{3});

    fake->ClearRequests();
    index = 7;
    ASSERT_EQ(audio->GetSelectedClock(0, 10, index, 10), Success);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(audio->SetSelectedClock(0, 10, 3, 10), Success);
    EXPECT_EQ(CurReads(), 0u) << "a plain clock source needs no request";

    EXPECT_EQ(audio->GetSelectedClock(0, 13, index, 10), InvalidParameter) << "a multiplier selects nothing";
    EXPECT_EQ(audio->GetSelectedClock(0, 77, index, 10), EntityNotFound);
    EXPECT_EQ(audio->GetSelectedClock(1, 40, index, 10), InvalidParameter)
        << "not the audio-control interface";
    EXPECT_EQ(audio->GetSelectedClock(5, 40, index, 10), EntityNotFound) << "no such interface";
}

TEST_F(ClockRequests, AsioSettingsAreNotServedOverUsb)
{
    uint32_t value = 0;
    EXPECT_EQ(audio->GetASIOBufferSize(6, 0, value, 10), GenericFailure);
    EXPECT_EQ(audio->SetASIOSafeMode(6, 1, 1, 10), GenericFailure);
    EXPECT_TRUE(fake->Requests().empty());
}

TEST(LibusbAudioInterface, ReopeningKeepsTheSharedHandleOpen)
{
    LogCapture log;
    auto fake = std::make_shared<FakeLibusb>();
    LibusbWrapper::InstallLibusb(fake);
    DeviceRecord record;
    {
        LibusbAudioInterface audio(InterfaceDescriptor(), &record);
        EXPECT_EQ(audio.GetOpenStatus(), GenericFailure);
        ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
        ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
        EXPECT_TRUE(log.Contains("Interface already openned."));
        EXPECT_TRUE(record.HasHandle()) << "the other functions of the device keep their handle";
        EXPECT_EQ(fake->OpenCount(), 1);
        audio.Close();
        EXPECT_EQ(audio.GetOpenStatus(), GenericFailure);
        EXPECT_FALSE(record.HasHandle());
        uint32_t rate = 0;
        EXPECT_NE(audio.GetCurrentValue(0, 10, 0x0401, 0, rate, 10), Success) << "a closed interface fails";
    }
    EXPECT_EQ(fake->OpenHandles(), 0);
    LibusbWrapper::InstallLibusb(nullptr);
}
