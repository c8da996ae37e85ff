#pragma once
// The rack controller over the simulated rack: a device controller shell with the rack's own
// description, the rack plugged into the simulator, and the test thread as the message thread.

#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "devicelib/SLSSDevice.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "testsupport/TempFolder.h"
#include "tools/devsim/devsim_control.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::SonicLoom::Testing
{

inline std::string SourceDir()
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return source != nullptr ? source : "";
}

inline std::string RackDescription()
{
    return SourceDir() + "/resources/devices/Zentor/param.xml";
}

using SlZentor::SonicloomZentorStateController;

// A steady clock that moves only when the test says so.
class ManualClock
{
public:
    std::chrono::steady_clock::time_point Now() const
    {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
    }
    void Advance(int milliseconds) { ms += milliseconds; }

private:
    std::atomic<long long> ms{1000000};
};

class ZentorRack : public SonicLoomLib::Testing::DeviceModel
{
protected:
    void SetUp() override
    {
        DeviceModel::SetUp();
        setenv("SONICLOOM_ROOT", folder.Root().c_str(), 1);
        auto& set = shell.GetParameterDescriptors();
        ASSERT_TRUE(set.LoadBaseParameters());
        ASSERT_TRUE(set.LoadDeviceParameters(RackDescription()));
    }
    void TearDown() override
    {
        controller.reset();
        device.reset();
        DeviceModel::TearDown();
        unsetenv("SONICLOOM_ROOT");
    }

    // Plugs the rack and makes its controller; the poll periods are short so that every poll runs
    // within a fraction of a second.
    // `describe` may change the model's description before the controller reads it.
    void Open(const std::function<void(USBParameterDescriptors&)>& describe = {})
    {
        if (describe)
            describe(shell.GetParameterDescriptors());
        Start();
        audio = devsim_plug("rack serial=Z-RK");
        ASSERT_GT(audio, 0);
        device = Announced("Z-RK", 1);
        ASSERT_NE(std::dynamic_pointer_cast<SonicLoomLib::SLSSDevice>(device), nullptr);
        processor = devsim_partner(audio);
        controller = std::make_unique<SonicloomZentorStateController>(
            shell, device, shell.GetParameterDescriptors(), Timing());
        devsim_clear_requests();
    }

    SonicloomZentorStateController::Timing Timing()
    {
        SonicloomZentorStateController::Timing timing;
        timing.updates = std::chrono::milliseconds(5);
        timing.levelMeters = std::chrono::milliseconds(10);
        timing.sampleRate = timing.clockSource = timing.clockNames = std::chrono::milliseconds(60);
        timing.now = [this] { return clock.Now(); };
        timing.sleep = [this](std::chrono::milliseconds wait)
        {
            std::lock_guard lock(sleepsMutex);
            sleeps.push_back(static_cast<int>(wait.count()));
        };
        return timing;
    }

    // Runs the message loop on this thread until the condition holds (at most about 5 s).
    template <class Condition> bool PumpUntil(Condition condition)
    {
        for (int i = 0; i < 500 && !condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }

    USBParameterDescriptors& Set() { return shell.GetParameterDescriptors(); }
    std::uint32_t Id(const std::string& name) { return Set().GetParamByName(name).id; }
    float Value(const std::string& name) { return Set().GetParamByName(name).value.GetFloat(); }
    void Store(const std::string& name, float value) { Set().SetParamValue(Id(name), false, value); }
    bool Change(const std::string& name, float value, const SonicloomController::Bytes& raw = {})
    {
        return controller->SpecificInternalParamChanged(static_cast<int>(Id(name)), value, raw);
    }

    // Requests of one device with this bRequest, in order.
    static std::vector<devsim_request> RequestsOf(int device, int request)
    {
        std::vector<devsim_request> out;
        for (const auto& r : Requests())
            if (r.device == device && r.request == request)
                out.push_back(r);
        return out;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Corvane::Testing::TempFolder folder;
    SonicloomController shell;
    ManualClock clock;
    std::mutex sleepsMutex;
    std::vector<int> sleeps;
    int audio = -1;
    int processor = -1;
    std::shared_ptr<SonicLoomLib::SLDevice> device;
    std::unique_ptr<SonicloomZentorStateController> controller;
};

} // namespace Corvane::SonicLoom::Testing
