// What each model sends for its operations, as the simulated devices log the requests.

#include "devicelib/GenericUsbDevice.h"
#include "devicelib/PB4Device.h"
#include "devicelib/PixelRgb565StreamConverter.h"
#include "devicelib/SLSSDevice.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "testsupport/LogCapture.h"

#include <cstring>

using namespace Corvane::SonicLoomLib;
using Corvane::SonicLoomLib::Testing::DeviceModel;

namespace
{

struct ExpectedRequest
{
    const char* config;
    const char* serial;
    bool onPartner; // the rack's requests go to its control processor
    uint8_t requestType;
    uint8_t request;
    uint16_t value;
    uint16_t index;
    uint16_t length;
    unsigned timeout;
};

class ModelRequests : public DeviceModel
{
protected:
    // The requests the device with that number received since the log was cleared.
    static std::vector<devsim_request> RequestsOf(int number)
    {
        std::vector<devsim_request> out;
        for (const auto& r : Requests())
            if (r.device == number)
                out.push_back(r);
        return out;
    }
    std::shared_ptr<SLDevice> Plug(const std::string& config, const std::string& serial, int& number)
    {
        const size_t before = announcements.Count();
        number = devsim_plug(config.c_str());
        EXPECT_GT(number, 0) << config;
        auto device = Announced(serial, before + 1);
        devsim_clear_requests();
        return device;
    }
};

TEST_F(ModelRequests, ParameterWriteOfEachModel)
{
    const ExpectedRequest table[] = {
        {"ra2 serial=P-RA2", "P-RA2", false, 0x21, 3, 0x0301, 79 << 8, 2, 500},
        {"sl4 serial=P-SL4", "P-SL4", false, 0x21, 3, 0x0403, 79 << 8, 2, 500},
        {"slex serial=P-SLEX", "P-SLEX", false, 0x21, 3, 0x0301, 10 << 8, 2, 500},
        {"pb1 serial=P-PB1", "P-PB1", false, 0x21, 34, 0x0301, 0, 2, 500},
        {"pb2 serial=P-PB2", "P-PB2", false, 0x21, 34, 0x0301, 0, 2, 500},
        {"pb2otg serial=P-OTG", "P-OTG", false, 0x21, 34, 0x0301, 0, 2, 500},
        {"pb4 serial=P-PB4", "P-PB4", false, 0x21, 34, 0x0301, 0, 2, 500},
        {"q6 serial=P-Q6", "P-Q6", false, 0x40, 0x10, 3, 1, 2, 1000},
        {"rack serial=P-RK", "P-RK", true, 0x40, 0x10, 3, 1, 2, 1000},
    };
    Start();
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.config);
        int number = 0;
        auto device = Plug(row.config, row.serial, number);
        ASSERT_TRUE(device);
        const uint16_t word = 0x1234;
        device->SetParamByIndex(3, 1, &word, 0);
        const int target = row.onPartner ? devsim_partner(number) : number;
        const auto sent = RequestsOf(target);
        ASSERT_EQ(sent.size(), 1u);
        const auto& r = sent[0];
        EXPECT_EQ(r.request_type, row.requestType);
        EXPECT_EQ(r.request, row.request);
        EXPECT_EQ(r.value, row.value);
        EXPECT_EQ(r.index, row.index);
        EXPECT_EQ(r.length, row.length);
        EXPECT_EQ(r.timeout, row.timeout);
        ASSERT_EQ(r.data_length, 2);
        EXPECT_EQ(r.data[0], 0x34);
        EXPECT_EQ(r.data[1], 0x12);
    }
}

TEST_F(ModelRequests, EntityMemoryWordsRoundTripOnTheLegacyModels)
{
    Start();
    for (const char* model : {"ra2", "pb4"})
    {
        SCOPED_TRACE(model);
        int number = 0;
        const std::string serial = std::string("M-") + model;
        auto device = Plug(std::string(model) + " serial=" + serial, serial, number);
        ASSERT_TRUE(device);
        const uint16_t written = 0xBEEF;
        ASSERT_TRUE(device->SetParamByIndex(5, 2, &written, 0));
        uint16_t read = 0;
        ASSERT_TRUE(device->GetParamByIndex(5, 2, &read, 0));
        EXPECT_EQ(read, written);
    }
}

TEST_F(ModelRequests, ByNameAccessPicksTheStateIndex)
{
    struct Row
    {
        const char* config;
        const char* serial;
        const char* name;
        uint8_t block;
        bool expectRequest;
        uint8_t request;
        uint16_t value;
    };
    const Row table[] = {
        {"rack serial=N-RK", "N-RK", "iABUTTONSTATE", 0, true, 0x90, 3},
        {"rack serial=N-RK", "N-RK", "iSERIALNUMBERPROD", 4, true, 0x94, 1},
        {"rack serial=N-RK", "N-RK", "iADATINNAME1", 2, true, 0x92, 28},
        {"rack serial=N-RK", "N-RK", "iABUTTONSTATE", 1, false, 0, 0},
        {"rack serial=N-RK", "N-RK", "iABUTTONSTATE", 5, false, 0, 0},
        {"q6 serial=N-Q6", "N-Q6", "iINPUTLINK", 0, true, 0x90, 27},
        {"q6 serial=N-Q6", "N-Q6", "iINPUTLINK", 1, false, 0, 0},
        {"pb1 serial=N-PB1", "N-PB1", "LOOPBACKMIX_INPUTMUTE", 0, true, 162, 0x1200},
        {"pb4 serial=N-PB4", "N-PB4", "CUE1MIXCHANLEVELLEFT", 0, true, 162, 29 << 8},
        {"pb2otg serial=N-OTG", "N-OTG", "VU_METER_SOURCE", 0, true, 162, 24 << 8},
        {"pb2otg serial=N-OTG", "N-OTG", "PB2_MAX_PARAM_VALUE", 0, false, 0, 0},
    };
    Start();
    std::map<std::string, std::pair<int, std::shared_ptr<SLDevice>>> plugged;
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.config) + " " + row.name);
        if (plugged.count(row.serial) == 0)
        {
            int number = 0;
            auto device = Plug(row.config, row.serial, number);
            ASSERT_TRUE(device);
            if (std::string(row.config).rfind("rack", 0) == 0)
                number = devsim_partner(number);
            plugged[row.serial] = {number, device};
        }
        auto& [number, device] = plugged[row.serial];
        devsim_clear_requests();
        uint16_t value = 0;
        device->GetParam(row.name, std::strlen(row.name), 0, &value, row.block);
        const auto sent = RequestsOf(number);
        if (!row.expectRequest)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].request, row.request);
        EXPECT_EQ(sent[0].value, row.value);
    }
}

TEST_F(ModelRequests, OneByteParameterAndIdentityStringOfTheSisterLine)
{
    Start();
    int number = 0;
    auto device = Plug("pb4 pid=44914 serial=I-PB4", "I-PB4", number);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetPid(), PB4Device::kPid);
    uint8_t byte = 7;
    ASSERT_TRUE(device->SetParamByIndex(13, 0, &byte, 0));
    EXPECT_FALSE(device->WriteIdentityString(std::string(15, 'x')));
    EXPECT_FALSE(device->WriteIdentityString(std::string(17, 'x')));
    EXPECT_TRUE(device->WriteIdentityString("0123456789ABCDEF"));
    const auto sent = RequestsOf(number);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].length, 1) << "parameter 13 is one byte";
    EXPECT_EQ(sent[1].request, 3);
    EXPECT_EQ(sent[1].value, 0x0200);
    EXPECT_EQ(sent[1].length, 16);
}

TEST_F(ModelRequests, StringsAndPresetsOfTheRack)
{
    Start();
    int number = 0;
    auto device = Plug("rack serial=S-RK", "S-RK", number);
    auto* rack = dynamic_cast<GenericUsbDevice*>(device.get());
    ASSERT_NE(rack, nullptr);
    const int processor = devsim_partner(number);

    std::string name = "AB";
    EXPECT_TRUE(rack->SetString(5, name, 3));
    EXPECT_EQ(name.size(), 3u) << "the NUL stays appended";
    char buffer[12] = {};
    unsigned received = 0;
    EXPECT_TRUE(rack->GetString(7, sizeof buffer, buffer, received, 3));
    EXPECT_TRUE(rack->PresetLoad(2));
    EXPECT_TRUE(rack->PresetSave(2));
    const auto sent = RequestsOf(processor);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].request, 0x1B);
    EXPECT_EQ(sent[0].value, 5);
    EXPECT_EQ(sent[0].length, 3);
    EXPECT_EQ(sent[1].request_type, 0xC0);
    EXPECT_EQ(sent[1].request, 0x9B);
    EXPECT_EQ(sent[1].value, 7);
    EXPECT_EQ(sent[1].length, 12);
    EXPECT_EQ(sent[1].timeout, 1000u);
    EXPECT_EQ(sent[2].request, 72);
    EXPECT_EQ(sent[2].value, 0);
    EXPECT_EQ(sent[2].index, 2);
    EXPECT_EQ(sent[3].value, 1);
}

TEST_F(ModelRequests, ScreenshotArrivesInPagesAndIsConverted)
{
    Corvane::Testing::LogCapture log;
    Start();
    int number = 0;
    auto device = Plug("rack serial=SC-RK screen=100x10", "SC-RK", number);
    auto* rack = dynamic_cast<GenericUsbDevice*>(device.get());
    ASSERT_NE(rack, nullptr);
    const int processor = devsim_partner(number);

    GenericUsbDevice::ScreenshotInfos infos;
    ASSERT_TRUE(rack->GetScreenshotInfos(infos));
    EXPECT_EQ(infos.width, 100);
    EXPECT_EQ(infos.height, 10);
    EXPECT_EQ(infos.pixelFormat, 0);
    devsim_clear_requests();
    std::vector<uint32_t> pixels{42};
    ASSERT_TRUE(rack->ReceiveScreenshot(infos, pixels));
    const auto sent = RequestsOf(processor);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].index, 0);
    EXPECT_EQ(sent[0].length, 1024);
    EXPECT_EQ(sent[1].index, 1);
    EXPECT_EQ(sent[1].length, 976);
    ASSERT_EQ(pixels.size(), 1000u);
    // The simulated screen: red grows along x, green along y, blue is (x + y) mod 32.
    EXPECT_EQ(pixels[0], 0x000000FFu);
    const uint32_t last = pixels[999];
    EXPECT_EQ(last & 0xFF, 0xFFu);
    EXPECT_EQ((last >> 8) & 0xFF, 255u);
    EXPECT_EQ((last >> 16) & 0xFF, 255u);
    EXPECT_EQ(last >> 24, 99u) << "blue 12 of 31 widened to 8 bits";

    // A short page spoils the whole screenshot and leaves the pixels alone.
    devsim_fault shortPage{DEVSIM_FAULT_SHORT_REPLY, 200, 1, 100};
    ASSERT_EQ(devsim_inject_fault(processor, &shortPage), 0);
    std::vector<uint32_t> kept{7};
    EXPECT_FALSE(rack->ReceiveScreenshot(infos, kept));
    EXPECT_EQ(kept, std::vector<uint32_t>{7});
    EXPECT_TRUE(log.Contains("SCREENSHOT : Received corrupted page. NB = 0"));

    infos.pixelFormat = 1;
    devsim_clear_requests();
    EXPECT_FALSE(rack->ReceiveScreenshot(infos, kept));
    EXPECT_TRUE(RequestsOf(processor).empty());
}

TEST(PixelConversion, Rgb565PairsBecomeOpaqueRgbWords)
{
    struct Row
    {
        uint8_t lo, hi;
        uint8_t red, green, blue;
    };
    const Row table[] = {
        {0x1F, 0xF8, 255, 0, 255}, {0x00, 0x00, 0, 0, 0}, {0xFF, 0xFF, 255, 255, 255},
        {0xE0, 0x07, 0, 255, 0},   {0x41, 0x08, 8, 8, 8}, {0x10, 0x84, 132, 130, 132},
    };
    PixelRgb565StreamConverter converter;
    for (const auto& row : table)
    {
        SCOPED_TRACE(testing::Message() << std::hex << int(row.hi) << ":" << int(row.lo));
        const auto out = converter.Convert({row.lo, row.hi});
        ASSERT_EQ(out.size(), 1u);
        uint8_t bytes[4];
        std::memcpy(bytes, &out[0], 4);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], row.red);
        EXPECT_EQ(bytes[2], row.green);
        EXPECT_EQ(bytes[3], row.blue);
    }
    EXPECT_EQ(converter.Convert({1, 2, 3}).size(), 1u) << "a trailing odd byte is ignored";
}

TEST_F(ModelRequests, CallsOnADeviceWhoseInterfaceHasGoneFail)
{
    Corvane::Testing::LogCapture log;
    Start();
    int sl4Number = 0;
    auto sl4 = Plug("sl4 serial=G-SL4", "G-SL4", sl4Number);
    int rackNumber = 0;
    auto rack = Plug("rack serial=G-RK", "G-RK", rackNumber);
    ASSERT_TRUE(sl4 && rack);
    const size_t before = announcements.Count();
    devsim_unplug(devsim_partner(rackNumber));
    devsim_unplug(rackNumber);
    devsim_unplug(sl4Number);
    ASSERT_TRUE(WaitFor([&] { return announcements.Count() == before + 3; }));

    for (SLDevice* device : {sl4.get(), rack.get()})
    {
        uint16_t word = 0;
        EXPECT_FALSE(device->SetParamByIndex(1, 0, &word, 0));
        EXPECT_FALSE(device->GetParamByIndex(1, 0, &word, 0));
        unsigned transferred = 0;
        uint8_t bytes[2] = {};
        EXPECT_FALSE(device->GetCommandSend(79, 0, 2, bytes, transferred, 500));
        EXPECT_FALSE(device->SetSampleRate(96000, 0));
        EXPECT_EQ(device->GetSampleRate(), 0u);
        EXPECT_TRUE(device->GetClockSources().empty());
        Corvane::USB::libusb_device_descriptor descriptor{};
        EXPECT_NE(device->GetDeviceDescriptor(descriptor), Corvane::USB::Success);
        EXPECT_EQ(device->GetUid().pid, -1);
    }
    EXPECT_TRUE(log.Contains("Cannot access audio interface"));
    std::weak_ptr<SLDevice> weak = sl4;
    EXPECT_FALSE(SLDevice::HasAudioInterface(weak));
}

TEST_F(ModelRequests, SampleRateOfTheFourChannelModelSkipsTheCurrentRate)
{
    Corvane::Testing::LogCapture log;
    Start();
    int number = 0;
    auto device = Plug("sl4 serial=R-SL4 rate=48000", "R-SL4", number);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetSampleRate(), 48000u);
    devsim_clear_requests();
    EXPECT_TRUE(device->SetSampleRate(48000, 0));
    for (const auto& r : RequestsOf(number))
        EXPECT_EQ(r.request_type & 0x80, 0x80) << "only reads for the current rate";
    EXPECT_FALSE(device->SetSampleRate(32000, 0));
    EXPECT_TRUE(log.Contains("Couldn't find the StreamFormat for SampleRate: 32000"));
    EXPECT_TRUE(device->SetSampleRate(96000, 0));
    EXPECT_EQ(devsim_get_sample_rate(number), 96000u);
}

} // namespace
