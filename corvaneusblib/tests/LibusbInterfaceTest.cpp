#include "corvaneusblib/src/LibusbInterface.h"
#include "FakeLibusb.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include <gtest/gtest.h>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;

namespace
{

class GenericInterface : public testing::Test
{
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeLibusb>();
        fake->descriptor.iManufacturer = 1;
        fake->descriptor.iProduct = 2;
        fake->descriptor.iSerialNumber = 3;
        fake->strings[1] = StringDescriptor(u"Corvane");
        fake->strings[2] = StringDescriptor(u"SL 2");
        fake->strings[3] = StringDescriptor(u"SN0042");
        LibusbWrapper::InstallLibusb(fake);
    }
    void TearDown() override { LibusbWrapper::InstallLibusb(nullptr); }

    std::shared_ptr<FakeLibusb> fake;
    DeviceRecord record{UniqueDeviceIdentifier(), 0};
};

} // namespace

TEST_F(GenericInterface, OpenReadsTheStringsOnceForTheWholeDevice)
{
    LibusbInterface first(&record, fake->Device());
    LibusbInterface second(&record, fake->Device());
    ASSERT_EQ(first.Open(), Success);
    EXPECT_EQ(second.Open(), Success);
    EXPECT_EQ(fake->OpenCount(), 1) << "the second object shares the open handle";
    std::string manufacturer, product, serial;
    EXPECT_EQ(second.GetDeviceStrings(manufacturer, product, serial), Success);
    EXPECT_EQ(manufacturer, "Corvane");
    EXPECT_EQ(product, "SL 2");
    EXPECT_EQ(serial, "SN0042");
    EXPECT_EQ(record.GetIdentifier().serial, "SN0042");

    EXPECT_EQ(second.Close(), Success);
    EXPECT_FALSE(record.HasHandle()) << "closing one object closes the device for all";
    EXPECT_EQ(second.Open(), InvalidDevice);
    EXPECT_EQ(second.GetNativeDevice().device, nullptr);
    EXPECT_EQ(first.GetNativeDevice().device, fake->Device());
    EXPECT_EQ(fake->OpenHandles(), 0);
}

TEST_F(GenericInterface, SerialIndexZeroLeavesTheSerialEmpty)
{
    fake->descriptor.iSerialNumber = 0;
    LibusbInterface generic(&record, fake->Device());
    ASSERT_EQ(generic.Open(), Success);
    EXPECT_TRUE(record.GetIdentifier().serial.empty());
}

TEST_F(GenericInterface, StringDescriptorsAreCheckedAndDecoded)
{
    LibusbInterface generic(&record, fake->Device());
    struct Case
    {
        std::vector<uint8_t> reply;
        DeviceStatus status;
        std::string text;
    };
    const Case cases[] = {
        {{2}, BadDeviceResponse, ""},
        {{8, 3, 'A', 0, 'B', 0}, BadDeviceResponse, ""},
        {{7, 3, 'A', 0, 'B', 0, 'C'}, Success, "AB"},
        {{6, 3, 0xE9, 0x00, 0xAC, 0x20}, Success, "\xC3\xA9\xE2\x82\xAC"},
        {{6, 3, 0x3D, 0xD8, 0x00, 0xDE}, Success, "\xF0\x9F\x98\x80"},
        {{6, 3, 0x3D, 0xD8, 'x', 0}, Success, "\xEF\xBF\xBDx"},
        {{4, 3, 0x00, 0xDC}, Success, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
    {
        fake->strings[9] = c.reply;
        std::string text = "stale";
        EXPECT_EQ(generic.GetStringDescriptor(text, 9, 0x0409), c.status);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(GenericInterface, CallsWithoutAHandle)
{
    LibusbInterface generic(&record, fake->Device());
    uint8_t data[4] = {};
    int32_t transferred = 0;
    EXPECT_EQ(generic.ControlTransfer(0xC0, 1, 0, 0, data, 4, transferred, 100), GenericFailure);
    EXPECT_EQ(generic.BulkTransfer(0x81, data, 4, transferred, 100), GenericFailure);
    EXPECT_EQ(generic.ReleaseInterface(0), InvalidDevice);
    uint8_t first = 0, second = 0;
    EXPECT_EQ(generic.ClaimInterface(0, 0, first, second), InvalidDevice);
    EXPECT_TRUE(fake->Requests().empty());
}

TEST_F(GenericInterface, ClaimInterfaceReportsTwoEndpointsOnly)
{
    fake->interfaces = {{FakeAltSetting{0xFF, 0, {}, {0x81}}}, {FakeAltSetting{0xFF, 0, {}, {0x02, 0x83}}}};
    LibusbInterface generic(&record, fake->Device());
    ASSERT_EQ(generic.Open(), Success);
    uint8_t first = 0x55, second = 0x66;
    EXPECT_EQ(generic.ClaimInterface(0, 0, first, second), Success);
    EXPECT_EQ(first, 0x55);
    EXPECT_EQ(second, 0x66);
    EXPECT_EQ(generic.ClaimInterface(0, 1, first, second), Success);
    EXPECT_EQ(first, 0x02);
    EXPECT_EQ(second, 0x83);
    EXPECT_EQ(generic.ClaimInterface(0, 7, first, second), Success) << "a number past the configuration";
    EXPECT_EQ(fake->OutstandingConfigs(), 0);

    fake->claimResult = LibusbErrorBusy;
    fake->detachResult = LibusbErrorNotFound;
    EXPECT_EQ(generic.ClaimInterface(0, 1, first, second), EntityNotFound);
    EXPECT_FALSE(record.HasHandle()) << "a failed claim closes the device";
}

TEST_F(GenericInterface, FindsTheDfuInterface)
{
    const FakeAltSetting audio{1, 1, {}, {}};
    const FakeAltSetting dfu{0xFE, 1, {}, {}};
    LibusbInterface generic(&record, fake->Device());
    uint16_t number = 99;
    bool inDfu = true;

    fake->interfaces = {{audio}, {dfu}, {audio}};
    EXPECT_EQ(generic.FindDfuInterface(number, inDfu), Success);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(inDfu);

    fake->interfaces = {{audio}, {dfu}};
    fake->descriptor.idProduct = 1541;
    EXPECT_EQ(generic.FindDfuInterface(number, inDfu), Success);
    EXPECT_TRUE(inDfu);

    fake->interfaces = {{audio}};
    EXPECT_EQ(generic.FindDfuInterface(number, inDfu), IoError);
    EXPECT_EQ(fake->OutstandingConfigs(), 0);
}

TEST_F(GenericInterface, AnUnconfiguredDeviceIsPutInItsFirstConfiguration)
{
    fake->interfaces = {{FakeAltSetting{1, 1, {}, {}}}};
    fake->activeConfigResult = LibusbErrorNotFound;
    LibusbInterface generic(&record, fake->Device());
    ConfigDescriptor config;
    EXPECT_EQ(generic.GetConfigDescriptor(config), GenericFailure) << "closed: nothing to configure with";
    ASSERT_EQ(generic.Open(), Success);
    EXPECT_EQ(generic.GetConfigDescriptor(config), Success);
    EXPECT_EQ(config.bConfigurationValue, 1);
    EXPECT_EQ(config.interfaces.size(), 1u);
    EXPECT_EQ(fake->OutstandingConfigs(), 0);
}

TEST_F(GenericInterface, RequestsKeepTheirSetupFields)
{
    fake->handler = [](const ControlRequest& r, uint8_t*)
    { return r.request == 0xF2 ? 0 : FakeLibusb::NotHandled; };
    LibusbInterface generic(&record, fake->Device());
    uint8_t alt = 9;
    EXPECT_EQ(generic.GetAlternateSetting(3, alt, 100), Success);
    EXPECT_EQ(alt, 0);
    EXPECT_EQ(generic.RequestDfuMode(2), Success);
    const auto requests = fake->Requests();
    ASSERT_GE(requests.size(), 2u);
    const auto& get = requests[requests.size() - 2];
    EXPECT_EQ(get.requestType, 0x81);
    EXPECT_EQ(get.request, 10);
    EXPECT_EQ(get.index, 3);
    EXPECT_EQ(get.length, 1);
    EXPECT_EQ(get.timeout, 100u);
    const auto& dfu = requests.back();
    EXPECT_EQ(dfu.requestType, 0x21);
    EXPECT_EQ(dfu.request, 0xF2);
    EXPECT_EQ(dfu.index, 2);
    EXPECT_EQ(dfu.length, 0);
    EXPECT_EQ(dfu.timeout, 0u);
}
