// The GUI thread and the threads that wait for it: stopping tasks, destroying a state controller,
// switching devices and full reads on the GUI thread must end while a task or a send waits in a
// synchronous hand-off to that same GUI thread.

#include "slcc/src/devices/GenericMultistateController.h"
#include "slcc/src/devices/ZentorStateHandlers.h"

#include "ShellFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::SonicLoom::Testing::Shell;

namespace
{

// Waits, without running the message loop, until another thread has reached its hand-off.
void AwaitWithoutPumping(const std::atomic<bool>& flag)
{
    while (!flag)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Give the waiter time to be inside the hand-off rather than just before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// An update cycle whose device answer makes the cycle wait for the GUI thread, as a get
// behaviour that posts synchronously does.
class BlockingDevice : public IMultistateDevice
{
public:
    explicit BlockingDevice(std::function<void()> onUpdate_) : onUpdate(std::move(onUpdate_)) {}
    bool GetState(std::uint8_t, std::uint8_t* data, std::uint16_t length) override
    {
        std::fill(data, data + length, 0);
        return true;
    }
    int GetUpdate(std::uint8_t, std::uint16_t, std::uint8_t* data, std::uint16_t) override
    {
        onUpdate();
        data[0] = data[1] = 0;
        return 2;
    }
    bool SetString(std::uint16_t, const std::string&, std::uint8_t) override { return true; }
    bool PresetLoad(std::uint16_t) override { return true; }
    bool PresetSave(std::uint16_t) override { return true; }
    bool ReceiveScreenshot(DeviceScreenshot&) override { return false; }

private:
    std::function<void()> onUpdate;
};

// Its only task is an update cycle; a parameter set waits for the GUI thread too.
class Multistate : public GenericMultistateController
{
public:
    Multistate(SonicloomController& shell, const std::shared_ptr<IMultistateDevice>& device,
               std::function<void()> onSet_)
        : GenericMultistateController(shell, nullptr, shell.GetParameterDescriptors(), device),
          onSet(std::move(onSet_))
    {
        AddStateHandler(&volatiles);
        taskWorker.Post({[this] { UpdateStates(); }, 1, 0});
    }
    ~Multistate() override { StopTasks(); }
    void ReadFullDeviceState() override { ReadStateBlock(0, true); }
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}
    bool SpecificInternalParamChanged(int id, float value, const Bytes& raw) override
    {
        onSet();
        return GenericMultistateController::SpecificInternalParamChanged(id, value, raw);
    }

    VolatilesStateHandler volatiles;
    std::function<void()> onSet;
};

class GuiWaits : public ::testing::Test
{
protected:
    // Posts synchronously once when armed, telling the test it got there.
    void PostOnce()
    {
        if (!armed.exchange(false))
            return;
        entered = true;
        fixture.shell.UpdateParamInGuiThreadSync(size, 0.75f, {}, true);
        posted = true;
    }
    float StoredSize() { return fixture.shell.GetParameterDescriptors().GetParamById(size).value.GetFloat(); }

    Shell fixture{"SonicLoom4"};
    const std::uint32_t size = fixture.Id("BASE_Size");
    std::atomic<bool> armed{true};
    std::atomic<bool> entered{false};
    std::atomic<bool> posted{false};
    std::shared_ptr<BlockingDevice> device = std::make_shared<BlockingDevice>([this] { PostOnce(); });
};

TEST_F(GuiWaits, StoppingTasksServesTheTaskThatWaitsForTheGui)
{
    Multistate controller(fixture.shell, device, [] {});
    ASSERT_TRUE(controller.SetInitDone());
    AwaitWithoutPumping(entered);
    controller.StopTasks();
    EXPECT_TRUE(posted);
    EXPECT_EQ(StoredSize(), 0.75f);
}

// A second "initialised" while the worker runs: the running task holds the worker while it waits
// for this very thread, so starting must not wait for the worker.
TEST_F(GuiWaits, InitDoneAgainReturnsWhileATaskWaitsForTheGui)
{
    Multistate controller(fixture.shell, device, [] {});
    ASSERT_TRUE(controller.SetInitDone());
    AwaitWithoutPumping(entered);
    EXPECT_TRUE(controller.SetInitDone());
    controller.StopTasks();
    EXPECT_TRUE(posted);
}

TEST_F(GuiWaits, DestroyingTheControllerServesTheTaskThatWaitsForTheGui)
{
    auto controller = std::make_unique<Multistate>(fixture.shell, device, [] {});
    ASSERT_TRUE(controller->SetInitDone());
    AwaitWithoutPumping(entered);
    controller.reset();
    EXPECT_TRUE(posted);
}

TEST_F(GuiWaits, AFullReadServesTheUpdateCycleThatWaitsForTheGui)
{
    Multistate controller(fixture.shell, device, [] {});
    ASSERT_TRUE(controller.SetInitDone());
    AwaitWithoutPumping(entered);
    controller.ReadFullDeviceState(); // the cycle holds the protocol while it waits for this thread
    EXPECT_TRUE(posted);
}

TEST_F(GuiWaits, SwitchingDevicesServesTheSendThatWaitsForTheGui)
{
    auto owned = std::make_unique<Multistate>(fixture.shell, device, [this] { PostOnce(); });
    fixture.shell.SetStateController(std::move(owned));
    fixture.shell.OnParamValueChanged(fixture.Id("Input Kind 1"), "", false, 0.5f);
    AwaitWithoutPumping(entered);
    fixture.shell.SetStateController(nullptr);
    EXPECT_TRUE(posted);
    EXPECT_EQ(StoredSize(), 0.75f);
}

// A caller on the GUI thread itself never waits: its synchronous hand-off runs inline.
TEST_F(GuiWaits, ASynchronousHandOffOnTheGuiThreadRunsInline)
{
    armed = true;
    PostOnce();
    EXPECT_TRUE(posted);
    EXPECT_EQ(StoredSize(), 0.75f);
}

} // namespace
