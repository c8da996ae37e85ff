// Opening and closing a device while the poll thread and another caller use its handle, over each
// stand-in of the USB library: the fake in this process and the simulated interfaces beside the program.
#include "ClockDevice.h"
#include "corvaneusblib/src/CoreAudioInterface.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;
using namespace std::chrono_literals;

namespace
{

// One device behind one stand-in of the library, installed while the rig lives.
class Rig
{
public:
    virtual ~Rig() { LibusbWrapper::InstallLibusb(nullptr); }
    virtual libusb_device* Device() = 0;
    // The record the device manager keeps for the device.
    virtual std::unique_ptr<DeviceRecord> Record()
    {
        UniqueDeviceIdentifier id;
        id.serial = "SN42";
        return std::make_unique<DeviceRecord>(id);
    }
    virtual std::unique_ptr<LibusbAudioInterface> Interface(DeviceRecord* record) = 0;
    // The handles the library still holds open, where the stand-in counts them.
    virtual int LibraryHandles() { return 0; }
};

class FakeRig : public Rig
{
public:
    FakeRig()
    {
        MakeClockDevice(*fake);
        fake->memory[78] = std::vector<uint8_t>(0x100, 7);
        LibusbWrapper::InstallLibusb(fake);
    }
    libusb_device* Device() override { return fake->Device(); }
    std::unique_ptr<LibusbAudioInterface> Interface(DeviceRecord* record) override
    {
        return std::make_unique<LibusbAudioInterface>(InterfaceDescriptor(), record, 1);
    }
    int LibraryHandles() override { return fake->OpenHandles(); }

private:
    std::shared_ptr<FakeLibusb> fake = std::make_shared<FakeLibusb>();
};

class SimulatedRig : public Rig
{
public:
    SimulatedRig()
    {
        LibusbWrapper::CreateLibusb(0);
        usb = LibusbWrapper::GetLibusb();
        loaded = usb->GetType() == 0 &&
                 devsim_configure("ra2 serial=SN42 rates=44100-48000:3900 bus=20 port=1.2") == 1;
        usb->libusb_init(nullptr);
    }
    ~SimulatedRig() override
    {
        usb->libusb_exit(nullptr);
        devsim_configure("");
    }
    libusb_device* Device() override
    {
        if (!loaded)
            return nullptr;
        libusb_device** list = nullptr;
        const long count = usb->libusb_get_device_list(nullptr, &list);
        libusb_device* device = count > 0 ? list[0] : nullptr;
        usb->libusb_free_device_list(list, 0);
        return device;
    }
    // Identified as the device manager does, so that the platform's audio device is found by location.
    std::unique_ptr<DeviceRecord> Record() override
    {
        return std::make_unique<DeviceRecord>(UniqueDeviceIdentifier(Device()));
    }
    std::unique_ptr<LibusbAudioInterface> Interface(DeviceRecord* record) override
    {
        libusb_config_descriptor* raw = nullptr;
        usb->libusb_get_active_config_descriptor(Device(), &raw);
        const ConfigDescriptor config(*raw);
        usb->libusb_free_config_descriptor(raw);
        return std::make_unique<CoreAudioInterface>(config.interfaces.at(0).at(0), record, 2);
    }

private:
    std::shared_ptr<ILibusb> usb;
    bool loaded = false;
};

class RateCounter : public AudioInterface::Listener
{
public:
    void OnSampleRate(uint8_t, uint8_t, uint32_t) override { ++rates; }
    std::atomic<int> rates{0};
};

// What another caller asks of the device meanwhile, in requests that stand answers.
void AskValueAndClock(AudioInterface& audio)
{
    uint32_t value = 0;
    audio.GetCurrentValue(0, 10, 0x0401, 0, value, 10);
    uint8_t index = 0;
    audio.GetSelectedClock(0, 40, index, 10);
}

void AskClocksAndSetFormat(AudioInterface& audio)
{
    std::vector<std::string> names;
    audio.GetSupportedClockSources(0, 40, names);
    audio.SetStreamFormat(0, 40, 44100, 100);
}

struct Stand
{
    std::string name;
    std::function<std::unique_ptr<Rig>()> make;
    uint8_t rateEntity; // the entity whose sample rate the device reports
    void (*ask)(AudioInterface&);
};

void PrintTo(const Stand& stand, std::ostream* out)
{
    *out << stand.name;
}

std::string NameOf(const testing::TestParamInfo<Stand>& info)
{
    return info.param.name;
}

class OpenPollClose : public testing::TestWithParam<Stand>
{
};

} // namespace

TEST_P(OpenPollClose, RepeatedlyWhileThePollThreadAndAnotherCallerUseTheHandle)
{
    const std::unique_ptr<Rig> rig = GetParam().make();
    libusb_device* device = rig->Device();
    ASSERT_NE(device, nullptr) << "no device behind the library";
    const std::unique_ptr<DeviceRecord> record = rig->Record();
    const std::unique_ptr<LibusbAudioInterface> audio = rig->Interface(record.get());
    RateCounter counter;
    audio->AddListener(&counter);
    audio->AddSampleRateNotification(GetParam().rateEntity, AudioInterface::EveryCycle);
    audio->AddClockSourceNotification(40, AudioInterface::EveryCycle);
    audio->AddSupportedClockSourceNotification(40, AudioInterface::Every4Cycles);
    audio->AddMemoryBlockNotification(78, 0, 16, AudioInterface::EveryCycle);
    ASSERT_EQ(audio->Open(NativeDeviceRef{device}), Success);
    audio->StartPolling();
    std::atomic<bool> stop{false};
    std::thread caller(
        [&]
        {
            while (!stop)
                GetParam().ask(*audio);
        });
    for (int i = 0; i < 60; ++i)
    {
        EXPECT_EQ(audio->Open(NativeDeviceRef{device}), Success) << "cycle " << i;
        std::this_thread::sleep_for(i % 2 == 0 ? 1ms : 2ms);
        audio->Close();
        if (i % 10 == 5)
        {
            audio->StopPolling();
            audio->StartPolling();
        }
    }
    stop = true;
    caller.join();
    audio->StopPolling();
    audio->Close();
    EXPECT_GT(counter.rates, 0);
    EXPECT_FALSE(record->HasHandle());
    EXPECT_EQ(rig->LibraryHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Libraries, OpenPollClose,
                         testing::Values(Stand{"Fake", [] { return std::make_unique<FakeRig>(); }, 40,
                                               AskValueAndClock},
                                         Stand{"Simulated", [] { return std::make_unique<SimulatedRig>(); },
                                               79, AskClocksAndSetFormat}),
                         NameOf);
