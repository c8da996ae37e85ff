#include "slcc/src/devices/IDeviceStateController.h"

#include "ShellFixture.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::SonicLoom::Testing::Shell;

namespace
{

// A model that takes one parameter itself, throws for another and polls with one task.
class Probe : public IDeviceStateController
{
public:
    Probe(SonicloomController& controller, const std::shared_ptr<SonicLoomLib::SLDevice>& device,
          USBParameterDescriptors& parameters, bool withTask)
        : IDeviceStateController(controller, device, parameters), withTask(withTask)
    {
        StartDevice();
    }
    ~Probe() override { StopTasks(); }

    void ReadFullDeviceState() override {}
    bool SpecificInternalParamChanged(int id, float, const Bytes&) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            offered.push_back(id);
        }
        if (id == throwing)
            throw std::runtime_error("model failure");
        return id == taken;
    }
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override
    {
        ++pollingSetUps;
        if (withTask)
            taskWorker.Post({[this] { ++runs; }, 3600 * 1000, 0});
    }
    std::vector<int> Offered()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return offered;
    }
    bool Running() const { return taskWorker.IsRunning(); }

    const bool withTask;
    int taken = -1;
    int throwing = -1;
    int pollingSetUps = 0;
    std::atomic<int> runs{0};

private:
    std::mutex mutex;
    std::vector<int> offered;
};

class StateControllerInterface : public SonicLoomLib::Testing::DeviceModel
{
protected:
    void SetUp() override
    {
        DeviceModel::SetUp();
        Start();
        number = devsim_plug("ra2 serial=IF-RA2");
        ASSERT_GT(number, 0);
        device = Announced("IF-RA2", 1);
        ASSERT_NE(device, nullptr);
    }
    float Normalized(const std::string& name, float scaled)
    {
        return GetNormalizedParamValue(set.GetParamByName(name), scaled);
    }

    Shell fixture{"SonicLoom2"};
    USBParameterDescriptors& set = fixture.shell.GetParameterDescriptors();
    std::shared_ptr<SonicLoomLib::SLDevice> device;
    int number = 0;
};

TEST_F(StateControllerInterface, AudioInterfaceParametersReachTheDevice)
{
    Probe probe(fixture.shell, device, set, false);
    probe.taken = static_cast<int>(fixture.Id("Clock Source"));
    const std::uint32_t loading = fixture.Id("BASE_Show_Loading_Screen");
    struct Case
    {
        const char* name;
        float scaled;
        bool held;
        bool result;
        std::vector<float> loadingPosts;
        unsigned rate;
    };
    const Case cases[] = {
        {"SetCurrentAsioDevice", 1, false, false, {}, 48000},
        {"Firmware Version", 1, false, false, {}, 48000},
        // Taken by the model: the audio interface is not asked.
        {"Clock Source", 0, false, true, {}, 48000},
        {"Sample Rate", 96000, false, true, {1, 0}, 96000},
        // An import holds the loading screen: it stays up.
        {"Sample Rate", 44100, true, true, {1}, 44100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fixture.view.Clear();
        fixture.shell.SetLoadingScreenHeld(c.held);
        const float value = std::string(c.name) == "Sample Rate" ? Normalized(c.name, c.scaled) : c.scaled;
        EXPECT_EQ(probe.InternalParamChanged(static_cast<int>(fixture.Id(c.name)), value, {}), c.result);
        EXPECT_EQ(fixture.view.Values(loading), c.loadingPosts);
        EXPECT_EQ(devsim_get_sample_rate(number), c.rate);
    }
    EXPECT_THROW(probe.SetAudioInterfaceParameter(12345, 0, {}), std::out_of_range);
}

TEST_F(StateControllerInterface, TasksStartAtInitDoneOnceAndStopOnRequest)
{
    Probe idle(fixture.shell, device, set, false);
    EXPECT_EQ(idle.pollingSetUps, 1);
    EXPECT_FALSE(idle.SetInitDone()); // nothing to run: only the GUI learns it is initialised
    EXPECT_EQ(fixture.view.Values(fixture.Id("IsInit")), std::vector<float>{1});

    Probe probe(fixture.shell, device, set, true);
    EXPECT_TRUE(probe.SetInitDone());
    EXPECT_TRUE(probe.SetInitDone());
    EXPECT_TRUE(Shell::PumpUntil([&] { return probe.runs.load() == 1; }));
    probe.StopTasks();
    EXPECT_FALSE(probe.Running());
    EXPECT_EQ(probe.runs.load(), 1); // the task's period is an hour: the second call did not restart it
    EXPECT_TRUE(probe.SetInitDone());
    EXPECT_TRUE(probe.Running());
}

TEST_F(StateControllerInterface, DriverSettingsArePostedOnlyWhenTheyChange)
{
    Probe probe(fixture.shell, device, set, false);
    auto& buffer = set.GetParamByName("Buffer Size");
    buffer.usbIds.entityId = 3;
    buffer.value = ParamValue();
    set.SetParamValue(buffer.id, false, Normalized("Buffer Size", 128));
    fixture.view.Clear();

    probe.OnAsioParameter(static_cast<std::uint8_t>(buffer.usbIds.interfaceId), 3, 128);
    EXPECT_TRUE(fixture.view.Values(buffer.id).empty());
    probe.OnAsioParameter(static_cast<std::uint8_t>(buffer.usbIds.interfaceId), 3, 256);
    EXPECT_EQ(fixture.view.Values(buffer.id), std::vector<float>{Normalized("Buffer Size", 256)});
    probe.OnAsioParameter(7, 9, 1);
    EXPECT_TRUE(fixture.log.Contains("ASIO parameter not found (interface:7, unit:9)")) << fixture.log.Text();
}

// The clock's options are replaced on the GUI thread while the sender hands a clock change that
// no model took to the audio interface: the sender reads nothing of the options.
TEST_F(StateControllerInterface, ClockOptionsChangeOnTheGuiThreadWhileTheClockIsSent)
{
    Probe probe(fixture.shell, device, set, false);
    const std::uint32_t clock = fixture.Id("Clock Source");
    constexpr int kSends = 200;
    std::atomic<int> sends{0};
    std::thread sender(
        [&]
        {
            for (; sends < kSends; ++sends)
                EXPECT_FALSE(probe.InternalParamChanged(static_cast<int>(clock), 0.0f, {}));
        });
    for (int i = 0; sends < kSends; ++i)
        fixture.shell.UpdateClockSourceList(set.GetParamById(clock),
                                            {"Internal", i % 2 == 0 ? "ADAT" : "Word Clock"});
    sender.join();
}

TEST_F(StateControllerInterface, TheSenderHandsChangesOverAndSurvivesFailures)
{
    auto owned = std::make_unique<Probe>(fixture.shell, device, set, false);
    Probe& probe = *owned;
    const auto clock = static_cast<int>(fixture.Id("Clock Source"));
    const auto rate = static_cast<int>(fixture.Id("Sample Rate"));
    probe.taken = clock;
    probe.throwing = rate;
    fixture.shell.SetStateController(std::move(owned));

    fixture.shell.OnParamValueChanged(clock, "", true, 0); // from the device: never sent back
    fixture.shell.OnParamValueChanged(rate, "", false, 0);
    fixture.shell.OnParamValueChanged(clock, "", false, 0);
    fixture.shell.SetLoadingScreenHeld(true);
    fixture.shell.OnParamValueChanged(SonicloomController::kImportSentinelId, "", false, 1);
    EXPECT_TRUE(Shell::PumpUntil([&] { return !fixture.shell.IsLoadingScreenHeld(); }));
    EXPECT_EQ(probe.Offered(), (std::vector<int>{rate, clock}));
    EXPECT_TRUE(fixture.log.Contains("Unexpected failure in InternalParamChanged")) << fixture.log.Text();
    EXPECT_TRUE(fixture.log.Contains("Param Sample Rate could not be sent to device"));
}

TEST_F(StateControllerInterface, AGoneDeviceMakesEveryDeviceOperationANoOp)
{
    {
        Probe probe(fixture.shell, nullptr, set, true);
        EXPECT_EQ(probe.pollingSetUps, 0);
        EXPECT_FALSE(probe.SetAudioInterfaceParameter(static_cast<int>(fixture.Id("Sample Rate")), 1, {}));
        probe.DetachFromDevice();
    }
    EXPECT_TRUE(fixture.log.Contains("SLDevice is already expired"));
}

} // namespace
