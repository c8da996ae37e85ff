// The USB layer against the simulated interfaces, loaded by the binding from beside the program.
#include "corvaneusblib/src/CoreAudioInterface.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "testsupport/LogCapture.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using namespace Corvane::USB;
using Corvane::Testing::LogCapture;
using namespace std::chrono_literals;

namespace
{

class SimulatedDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        LibusbWrapper::CreateLibusb(0);
        usb = LibusbWrapper::GetLibusb();
        ASSERT_EQ(usb->GetType(), 0) << "the simulator was not loaded";
        ASSERT_EQ(devsim_configure("ra2 serial=SN42 rates=44100-48000:3900 bus=20 port=1.2"), 1);
        usb->libusb_init(nullptr);
    }
    void TearDown() override
    {
        usb->libusb_exit(nullptr);
        devsim_configure("");
        LibusbWrapper::InstallLibusb(nullptr);
    }
    libusb_device* TheDevice()
    {
        libusb_device** list = nullptr;
        const long count = usb->libusb_get_device_list(nullptr, &list);
        libusb_device* device = count > 0 ? list[0] : nullptr;
        usb->libusb_free_device_list(list, 0);
        return device;
    }
    std::vector<devsim_request> Requests()
    {
        std::vector<devsim_request> log(devsim_request_count());
        log.resize(devsim_read_requests(0, log.data(), log.size()));
        return log;
    }
    // What the device manager does for a new device.
    std::unique_ptr<DeviceRecord> RecordOf(libusb_device* device)
    {
        return std::make_unique<DeviceRecord>(UniqueDeviceIdentifier(device));
    }
    static InterfaceDescriptor AudioControl(libusb_device* device)
    {
        auto usb = LibusbWrapper::GetLibusb();
        libusb_config_descriptor* raw = nullptr;
        usb->libusb_get_active_config_descriptor(device, &raw);
        ConfigDescriptor config(*raw);
        usb->libusb_free_config_descriptor(raw);
        return config.interfaces.at(0).at(0);
    }

    std::shared_ptr<ILibusb> usb;
};

class RateCounter : public AudioInterface::Listener
{
public:
    void OnSampleRate(uint8_t, uint8_t, uint32_t value) override
    {
        ++rates;
        rate = value;
    }
    void OnMemoryBlock(const UniqueDeviceIdentifier&, uint8_t, uint8_t, uint16_t,
                       const std::vector<uint8_t>&) override
    {
        ++blocks;
    }
    std::atomic<int> rates{0};
    std::atomic<int> blocks{0};
    std::atomic<uint32_t> rate{0};
};

} // namespace

TEST(SimulatedLibrary, TheBindingLogsWhereItFoundTheLibrary)
{
    LogCapture log;
    LibusbWrapper::CreateLibusb(0);
    EXPECT_EQ(LibusbWrapper::GetLibusb()->GetType(), 0);
    const auto beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "liblibusb.so";
    EXPECT_TRUE(log.Contains("Shared library liblibusb found at " + beside.string()));
    LibusbWrapper::InstallLibusb(nullptr);
}

TEST_F(SimulatedDevice, IdentifiesTheDevice)
{
    libusb_device* device = TheDevice();
    ASSERT_NE(device, nullptr);
    const UniqueDeviceIdentifier id(device);
    EXPECT_EQ(id.vid, CorvaneVendorId);
    EXPECT_EQ(id.pid, 44802);
    EXPECT_EQ(id.locationId, "14120000");
}

TEST_F(SimulatedDevice, PollItemsAreReadAtTheirRates)
{
    libusb_device* device = TheDevice();
    ASSERT_NE(device, nullptr);
    auto record = RecordOf(device);
    CoreAudioInterface audio(AudioControl(device), record.get());
    ASSERT_EQ(audio.Open(NativeDeviceRef{device}), Success);
    ASSERT_TRUE(audio.HasPlatformDevice()) << "the device presents itself as the platform audio device";
    RateCounter counter;
    audio.AddListener(&counter);
    audio.AddSampleRateNotification(79, AudioInterface::EveryCycle);
    audio.AddMemoryBlockNotification(78, 0x40, 8, AudioInterface::Every4Cycles);
    devsim_clear_requests();
    audio.StartPolling();
    std::this_thread::sleep_for(1s);
    audio.StopPolling();
    audio.Close();

    EXPECT_GE(counter.rates, 12) << "about 20 a second";
    EXPECT_LE(counter.rates, 21);
    EXPECT_EQ(counter.rate, 48000u);
    std::vector<int64_t> memoryReads;
    for (const auto& r : Requests())
        if (r.request_type == 0xA1 && r.request == 3)
            memoryReads.push_back(r.time_us);
    ASSERT_GE(memoryReads.size(), 3u);
    EXPECT_LE(memoryReads.size(), 6u);
    EXPECT_EQ(counter.blocks, static_cast<int>(memoryReads.size()));
    for (size_t i = 1; i < memoryReads.size(); ++i)
        EXPECT_GE(memoryReads[i] - memoryReads[i - 1], 150000) << "every fourth 50 ms cycle";
}
