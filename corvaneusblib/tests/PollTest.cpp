#include "ClockDevice.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;
using Corvane::Testing::LogCapture;
using namespace std::chrono_literals;

namespace
{

// Records what each poll cycle read.
class CycleRecorder : public LibusbAudioInterface
{
public:
    using LibusbAudioInterface::LibusbAudioInterface;
    ~CycleRecorder() override { EndPolling(); }

    void OnPollCycleEnd() override
    {
        std::lock_guard lock(mutex);
        cycles.push_back(current);
        current.clear();
        changed.notify_all();
    }
    void Note(const std::string& what)
    {
        std::lock_guard lock(mutex);
        current.push_back(what);
    }
    std::vector<std::vector<std::string>> WaitForCycles(size_t count)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 10s, [&] { return cycles.size() >= count; });
        return cycles;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> current;
    std::vector<std::vector<std::string>> cycles;
};

class Recorder : public AudioInterface::Listener
{
public:
    explicit Recorder(CycleRecorder* audio = nullptr) : audio(audio) {}
    void OnSampleRate(uint8_t, uint8_t entity, uint32_t rate) override
    {
        ++sampleRates;
        lastRate = rate;
        Note("rate " + std::to_string(entity));
    }
    void OnClockSource(uint8_t, uint8_t, uint8_t index) override
    {
        lastClock = index;
        Note("clock");
    }
    void OnSupportedClockSources(uint8_t, uint8_t, std::vector<std::string> names) override
    {
        clockNames = names.size();
        Note("names");
    }
    void OnMemoryBlock(const UniqueDeviceIdentifier& device, uint8_t, uint8_t entity, uint16_t address,
                       const std::vector<uint8_t>& bytes) override
    {
        ++memoryBlocks;
        lastBlockSize = bytes.size();
        lastSerial = device.serial;
        Note("memory " + std::to_string(entity) + "@" + std::to_string(address));
    }

    std::atomic<int> sampleRates{0};
    std::atomic<int> memoryBlocks{0};
    std::atomic<uint32_t> lastRate{0};
    std::atomic<int> lastClock{-1};
    std::atomic<size_t> clockNames{0};
    std::atomic<size_t> lastBlockSize{0};
    std::string lastSerial;

private:
    void Note(const std::string& what)
    {
        if (audio != nullptr)
            audio->Note(what);
    }
    CycleRecorder* audio;
};

class Polling : public testing::Test
{
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeLibusb>();
        MakeClockDevice(*fake);
        fake->memory[78] = std::vector<uint8_t>(0x100, 7);
        LibusbWrapper::InstallLibusb(fake);
        UniqueDeviceIdentifier id;
        id.serial = "SN42";
        record = std::make_unique<DeviceRecord>(id);
    }
    void TearDown() override { LibusbWrapper::InstallLibusb(nullptr); }

    std::shared_ptr<FakeLibusb> fake;
    std::unique_ptr<DeviceRecord> record;
};

} // namespace

TEST_F(Polling, EachItemIsReadAtItsOwnRate)
{
    CycleRecorder audio(InterfaceDescriptor(), record.get(), 2);
    Recorder listener(&audio);
    ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
    audio.AddListener(&listener);
    audio.AddMemoryBlockNotification(78, 0x10, 8, AudioInterface::Every4Cycles);
    audio.AddSampleRateNotification(40, AudioInterface::EveryCycle);
    audio.AddClockSourceNotification(40, AudioInterface::Every32Cycles);
    audio.AddSampleRateNotification(40, AudioInterface::EveryCycle); // again: same item
    audio.StartPolling();
    const auto cycles = audio.WaitForCycles(9);
    audio.StopPolling();
    ASSERT_GE(cycles.size(), 9u);
    EXPECT_EQ(cycles[0], (std::vector<std::string>{"rate 40", "clock", "memory 78@16"}))
        << "key order, all in cycle 0";
    for (size_t c = 1; c < 9; ++c)
    {
        std::vector<std::string> expected{"rate 40"};
        if (c % 4 == 0)
            expected.push_back("memory 78@16");
        EXPECT_EQ(cycles[c], expected) << "cycle " << c;
    }
    EXPECT_EQ(listener.lastRate, 48000u);
    EXPECT_EQ(listener.lastSerial, "SN42");
}

TEST_F(Polling, TwentyReadsASecondAtTheDefaultPeriod)
{
    LibusbAudioInterface audio(InterfaceDescriptor(), record.get());
    Recorder listener;
    ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
    audio.AddListener(&listener);
    audio.AddSampleRateNotification(40, AudioInterface::EveryCycle);
    audio.AddMemoryBlockNotification(78, 0, 4, AudioInterface::Every4Cycles);
    audio.StartPolling();
    std::this_thread::sleep_for(1s);
    audio.StopPolling();
    EXPECT_GE(listener.sampleRates, 12) << "about 20 a second";
    EXPECT_LE(listener.sampleRates, 21);
    EXPECT_GE(listener.memoryBlocks, 3);
    EXPECT_LE(listener.memoryBlocks, 6);
}

TEST_F(Polling, ListenersAndFailedReads)
{
    CycleRecorder audio(InterfaceDescriptor(), record.get(), 2);
    Recorder twice(&audio);
    Recorder once;
    ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
    audio.AddListener(&twice);
    audio.AddListener(nullptr);
    audio.AddListener(&once);
    audio.AddListener(&twice);
    audio.AddSupportedClockSourceNotification(40, AudioInterface::EveryCycle);
    audio.AddMemoryBlockNotification(78, 0, 8, AudioInterface::EveryCycle);
    audio.AddMemoryBlockNotification(79, 0, 8, AudioInterface::EveryCycle); // the device stalls it
    fake->memoryShortBy = 3;
    audio.StartPolling();
    auto cycles = audio.WaitForCycles(2);
    audio.StopPolling();
    EXPECT_EQ(cycles[0], (std::vector<std::string>{"names", "names", "memory 78@0", "memory 78@0"}));
    EXPECT_EQ(twice.clockNames, 2u);
    EXPECT_EQ(once.lastBlockSize, 5u) << "only the bytes received";
    const int onceBlocks = once.memoryBlocks;
    EXPECT_EQ(twice.memoryBlocks, 2 * onceBlocks);

    audio.RemoveListener(&twice);
    const int before = twice.memoryBlocks;
    audio.StartPolling();
    audio.StartPolling(); // a second start leaves one thread
    cycles = audio.WaitForCycles(cycles.size() + 3);
    audio.ClearNotifications();
    EXPECT_FALSE(audio.IsPolling());
    EXPECT_EQ(twice.memoryBlocks, before);
    EXPECT_GT(once.memoryBlocks, onceBlocks);
}

TEST_F(Polling, StopIsSafeInEveryState)
{
    // Never started: nothing to wait for.
    LibusbAudioInterface never(InterfaceDescriptor(), record.get());
    never.StopPolling();

    LogCapture log;
    // A listener that stops polling from the poll thread: refused, logged, and the stop completes.
    class Stopper : public AudioInterface::Listener
    {
    public:
        explicit Stopper(AudioInterface& audio) : audio(audio) {}
        void OnSampleRate(uint8_t, uint8_t, uint32_t) override
        {
            if (!done.exchange(true))
                audio.StopPolling();
        }
        AudioInterface& audio;
        std::atomic<bool> done{false};
    };
    auto audio = std::make_unique<LibusbAudioInterface>(InterfaceDescriptor(), record.get(), 2);
    Stopper stopper(*audio);
    ASSERT_EQ(audio->Open(NativeDeviceRef{fake->Device()}), Success);
    audio->AddListener(&stopper);
    audio->AddSampleRateNotification(40, AudioInterface::EveryCycle);
    audio->StartPolling();
    for (int i = 0; i < 500 && !stopper.done; ++i)
        std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(stopper.done);
    // The listener marks itself done before its stop runs: wait for the stop to take effect.
    for (int i = 0;
         i < 2500 && (audio->IsPolling() || !log.Contains("Cannot close Poll Thread. Error occured. ")); ++i)
        std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(audio->IsPolling());
    EXPECT_TRUE(log.Contains("Cannot close Poll Thread. Error occured. "));
    audio.reset(); // joins the ended thread
}
