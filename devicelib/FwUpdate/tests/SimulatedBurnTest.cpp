// Package runs on the simulated interfaces through the product's device manager, on a virtual
// clock so that the 30-second watchdog costs about a second, while a second thread reads the
// progress as the GUI timer does.

#include "corvaneusblib/src/CreateDeviceManager.h"
#include "corvaneusblib/src/LibusbDeviceManager.h"
#include "corvaneusblib/tests/SimulatedBus.h"
#include "devicelib/FwUpdate/CorvaneUpdater.h"
#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "devicelib/FwUpdate/tests/PackageFixture.h"
#include "testsupport/LogCapture.h"

#include <atomic>
#include <thread>

namespace Corvane::FwUpdate::Testing
{
namespace
{
using namespace std::chrono_literals;

class SimulatedBurnTest : public USB::Testing::SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        folders.SetUp();
        updater.progression = &progression;
        updater.waits.sleep = [this](std::chrono::milliseconds period)
        {
            virtualTime += period.count();
            std::this_thread::sleep_for(1ms);
        };
    }
    void TearDown() override
    {
        devsim_clear_faults(0);
        manager.reset();
        folders.TearDown();
        SimulatedBus::TearDown();
    }

    // The manager of the tests' product, once it lists the device.
    USB::UniqueDeviceIdentifier Connect(const char* entry)
    {
        deviceNumber = devsim_plug(entry);
        EXPECT_GT(deviceNumber, 0);
        filters = {USB::DeviceFilter{44804, "", USB::Undefined}};
        USB::DeviceManagerOptions options;
        options.filters = &filters;
        options.hotplug = true;
        options.makerOnly = true;
        manager = USB::CreateDeviceManager(options);
        if (auto* libusb = dynamic_cast<USB::LibusbDeviceManager*>(manager.get()))
            libusb->SetDfuWait(5000ms);
        return Listed();
    }
    USB::UniqueDeviceIdentifier Listed()
    {
        USB::UniqueDeviceIdentifier id;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                const auto devices = manager->GetDevices();
                if (devices.empty())
                    return false;
                id = *devices.begin();
                return true;
            }));
        return id;
    }

    // Prepare-download requests carry the image number: the order the images were written in.
    static std::vector<int> WrittenImages()
    {
        std::vector<int> numbers;
        for (const devsim_request& request : Requests())
            if (request.request_type == 0x21 && request.request == 0xF4)
                numbers.push_back(request.value);
        return numbers;
    }

    struct Folders : PackageFixture
    {
        void TestBody() override {}
        using PackageFixture::Leftovers;
        using PackageFixture::SetUp;
        using PackageFixture::TearDown;
        using PackageFixture::WriteZip;
    } folders;
    std::vector<USB::DeviceFilter> filters;
    std::unique_ptr<USB::IDeviceManager> manager;
    Progression progression;
    CorvaneUpdater updater;
    std::atomic<int64_t> virtualTime{0};
    int deviceNumber = 0;
};

const Files Package = {{"info.json", R"({"productid": 44804, "images": [
    {"image_num": 3, "file_name": "c.bin", "kind": "FW"}, {"image_num": 1, "file_name": "a.bin", "kind": "SW"},
    {"image_num": 2, "file_name": "b.bin", "kind": "FW"}]})"},
                       {"a.bin", std::string(3000, 'a')},
                       {"b.bin", std::string(5000, 'b')},
                       {"c.bin", std::string(2100, 'c')}};

TEST_F(SimulatedBurnTest, PackageWhileTheGuiReadsProgress)
{
    const auto device = Connect("sl4 serial=FW-1 detach_ms=20 block=256 busy_polls=3");
    std::atomic<bool> running{true};
    std::atomic<int> reads{0};
    std::thread gui(
        [&]
        {
            while (running)
            {
                const float step = progression.GetStepProgression();
                if (step < 0.0f || step > 2.0f)
                    ADD_FAILURE() << step;
                (void)updater.GetRunnerStatusText();
                (void)updater.GetStatusText();
                ++reads;
                std::this_thread::sleep_for(1ms);
            }
        });
    const int32_t result =
        updater.Burn(device, folders.WriteZip("pkg.zip", Package).string(), manager.get(), false);
    running = false;
    gui.join();
    EXPECT_EQ(result, UpdateOk);
    EXPECT_EQ(WrittenImages(), (std::vector<int>{1, 2, 3}));
    std::string image(4000, '\0');
    image.resize(devsim_dfu_image(deviceNumber, reinterpret_cast<uint8_t*>(image.data()), image.size()));
    EXPECT_EQ(image, std::string(2100, 'c')) << "the last image is the one the device keeps";
    EXPECT_FLOAT_EQ(progression.GetOverall(), 1.0f);
    EXPECT_EQ(folders.Leftovers(), 0u);
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(WaitFor([&] { return devsim_in_dfu_mode(deviceNumber) == 0; })) << "back in the application";
}

TEST_F(SimulatedBurnTest, DeviceStuckBusyIsAbortedAfter30Seconds)
{
    const auto device = Connect("sl4 serial=FW-2 detach_ms=20");
    devsim_fault fault{DEVSIM_FAULT_DFU_STUCK_BUSY, -1, -1, 0};
    ASSERT_EQ(devsim_inject_fault(deviceNumber, &fault), 0);
    Corvane::Testing::LogCapture log;
    EXPECT_EQ(updater.Burn(device, folders.WriteZip("pkg.zip", Package).string(), manager.get(), false),
              UpdateError);
    EXPECT_TRUE(
        log.Contains("The device is blocked in \"Busy\" during more than 30 seconds. FW Update is aborted."));
    EXPECT_GE(virtualTime.load(), 30000);
    EXPECT_LT(virtualTime.load(), 31000);
    EXPECT_EQ(folders.Leftovers(), 0u);
    // The transfer the device still holds ends once it answers again.
    devsim_clear_faults(deviceNumber);
}

TEST_F(SimulatedBurnTest, UnplugDuringTheTransferThenTheNextRunSucceeds)
{
    auto device = Connect("sl4 serial=FW-3 detach_ms=20");
    devsim_fault fault{DEVSIM_FAULT_UNPLUG, 1, 1, 0};
    ASSERT_EQ(devsim_inject_fault(deviceNumber, &fault), 0);
    Corvane::Testing::LogCapture log;
    updater.retryEnabled = true;
    // The last retry fails in the transfer, or, when the device has already gone by then, in
    // finding its DFU interface: either way the burn fails.
    const auto result =
        updater.Burn(device, folders.WriteZip("pkg.zip", Package).string(), manager.get(), false);
    EXPECT_TRUE(result == UpdateError || result == FailedToRestartInBootloader) << result;
    // Whether the last status poll still reached the device depends on when the unplug lands.
    EXPECT_TRUE(log.Contains(". Reason: ") || log.Contains("The device may have been disconected."));
    EXPECT_TRUE(log.Contains("Number of attempts remaining: 0"));
    EXPECT_FALSE(log.Contains("Number of attempts remaining: 1"));
    EXPECT_EQ(folders.Leftovers(), 0u);

    ASSERT_EQ(devsim_replug(deviceNumber), 0);
    device = Listed();
    devsim_clear_requests();
    EXPECT_EQ(updater.Burn(device, folders.WriteZip("pkg.zip", Package).string(), manager.get(), false),
              UpdateOk);
    EXPECT_EQ(WrittenImages(), (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace Corvane::FwUpdate::Testing
