// The USB device object over a fake binding: which function becomes which interface, the
// bulk interface's drain at open, and closing while an interface is still held.

#include "FakeLibusb.h"
#include "corvaneusblib/src/AudioInterface.h"
#include "corvaneusblib/src/BulkInterface.h"
#include "corvaneusblib/src/Device.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace Corvane::USB;
using Corvane::USB::Testing::FakeLibusb;

namespace
{

// Answers bulk reads with a number of pending packets, then times out.
class BulkFake : public FakeLibusb
{
public:
    int libusb_bulk_transfer(libusb_device_handle*, uint8_t, uint8_t*, int length, int* transferred,
                             unsigned int) override
    {
        ++bulkReads;
        if (pending == 0)
            return LibusbErrorTimeout;
        --pending;
        *transferred = std::min(length, 64);
        return 0;
    }
    std::atomic<int> pending{0};
    std::atomic<int> bulkReads{0};
};

class UsbDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        fake = std::make_shared<BulkFake>();
        // Audio control, audio streaming, two vendor data functions, HID, DFU.
        fake->interfaces = {{{1, 1, {}, {}}},          {{1, 2, {}, {}}},    {{0xFF, 0, {}, {0x81, 0x02}}},
                            {{0xFF, 0, {}, {0x83, 0x04}}}, {{3, 0, {}, {}}}, {{0xFE, 1, {}, {}}}};
        LibusbWrapper::InstallLibusb(fake);
        id.vid = CorvaneVendorId;
        id.pid = 44802;
        id.uid = "0x1";
        native.device = reinterpret_cast<libusb_device*>(0x1000);
    }
    void TearDown() override { LibusbWrapper::InstallLibusb(nullptr); }

    std::shared_ptr<BulkFake> fake;
    UniqueDeviceIdentifier id;
    NativeDeviceRef native;
};

TEST_F(UsbDevice, FirstFunctionOfEachKindBecomesItsInterface)
{
    struct Row
    {
        CommunicationType forced;
        uint8_t audioSubClass;
    };
    for (const Row& row : {Row{Undefined, 2}, Row{Audio, 1}})
    {
        Device device(id, native, 0, row.forced);
        auto audio = device.GetInterface(Audio);
        ASSERT_TRUE(audio);
        EXPECT_EQ(audio->GetInterfaceDescriptor().bInterfaceSubClass, row.audioSubClass);
        auto collage = device.GetInterface(CollageData);
        ASSERT_TRUE(collage);
        EXPECT_EQ(collage->GetInterfaceDescriptor().bInterfaceNumber, 2) << "the first vendor function wins";
        EXPECT_TRUE(device.GetInterface(Dfu));
        EXPECT_FALSE(device.GetInterface(RuredezevData));
        EXPECT_FALSE(device.GetInterface(Loader));
    }
}

TEST_F(UsbDevice, DeviceThatCannotBeOpenedHasNoInterfaces)
{
    fake->openResult = LibusbErrorAccess;
    Device device(id, native, 0, Undefined);
    EXPECT_FALSE(device.HasInterfaces());
    EXPECT_FALSE(device.OpenInterface(Audio));
}

TEST_F(UsbDevice, BulkOpenDrainsPendingDataOnceAndReopensAfterClose)
{
    Device device(id, native, 0, Undefined);
    fake->pending = 2;
    auto bulk = std::dynamic_pointer_cast<BulkInterface>(device.OpenInterface(CollageData));
    ASSERT_TRUE(bulk);
    EXPECT_EQ(fake->bulkReads.load(), 3) << "two packets drained, then the read that times out";
    EXPECT_EQ(bulk->GetFirstEndpoint(), 0x81);
    EXPECT_TRUE(bulk->IsOpened());
    EXPECT_EQ(bulk->Open(native), Success) << "already open";
    EXPECT_EQ(fake->bulkReads.load(), 3);

    bulk->Close();
    EXPECT_FALSE(bulk->IsOpened());
    EXPECT_EQ(bulk->Open(native), Success);
    EXPECT_TRUE(bulk->IsOpened());

    fake->claimResult = LibusbErrorBusy;
    bulk->Close();
    EXPECT_EQ(bulk->Open(native), ResourceInUse);
}

TEST_F(UsbDevice, CloseWaitsABoundedTimeForOtherHolders)
{
    Device device(id, native, 0, Undefined);
    auto held = device.OpenInterface(Audio);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsOpened());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.CloseAllInterfaces(), Success);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, Device::kCloseWaits * Device::kCloseWait - std::chrono::milliseconds(50));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_FALSE(held->IsOpened()) << "closed anyway";
}

} // namespace
