#pragma once
// The agent's watcher of the rack model's front panel: reads the panel's state word every panel
// period on its task worker and, each time it changes, brings the control center to this device
// (see FrontPanelAction). The first word read is where the panel stands. It sets no parameter.
#include "agent/src/AgentStateTimings.h"
#include "agent/src/ControlRizovi.h"
#include "agent/src/FrontPanelAction.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/IPCClient.h"
#include "ipc/VTCNames.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace Corvane
{

template <typename Device> class RackFrontPanelWatcher : public SonicLoom::IDeviceStateController
{
public:
    // `controller` serves the base and reads the shared preferences; it outlives the watcher.
    RackFrontPanelWatcher(const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
                          USBParameterDescriptors& parameters_, SonicLoom::SonicloomController& controller_,
                          const AgentStateTimings& timings_)
        : IDeviceStateController(controller_, device_, parameters_), deviceController(controller_),
          ipcClient(IPC::VTCNames::kAgentClient, GetControlRizoviSettings().serverName, 0, nullptr, 1500,
                    false, true),
          timings(timings_)
    {
    }

    ~RackFrontPanelWatcher() override
    {
        // A running check ends before the members it uses go.
        StopTasks();
        DetachFromDevice();
    }

    // Reads the state word, then checks it every panel period and starts the device's polling.
    void ReadFullDeviceState() override
    {
        if (const auto locked = Lock())
        {
            std::uint16_t word = 0;
            if (locked->GetAButtonState(word))
            {
                std::lock_guard<std::mutex> lock(mutex);
                lastState[locked->GetUid()] = word;
            }
        }
        TaskWorker::Task task;
        task.callable = [this] { CheckPanelState(); };
        task.period = timings.panelPeriod.count();
        taskWorker.Post(task);
        StartDevice();
        taskWorker.Start();
    }

    bool SpecificInternalParamChanged(int, float, const Bytes&) override { return false; }
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}

    void CheckPanelState()
    {
        const auto locked = Lock();
        if (!locked)
            return;
        const USB::UniqueDeviceIdentifier id = locked->GetUid();
        std::uint16_t word = 0;
        if (!locked->GetAButtonState(word))
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A first read that failed (the rack still looking for its control processor) is
            // made up by the first that succeeds: that word is where the panel stands.
            const auto [last, first] = lastState.try_emplace(id, word);
            if (first || last->second == word)
                return;
            last->second = word;
        }
        deviceController.LoadPreferences();
        FrontPanelAction::Run(deviceController.GetPreferences(), ipcClient, id);
    }

private:
    std::shared_ptr<Device> Lock() const { return std::dynamic_pointer_cast<Device>(device.lock()); }

    std::mutex mutex;
    std::map<USB::UniqueDeviceIdentifier, std::uint16_t> lastState;
    // The base sees it as the owner of its state; the preferences are the device controller's own.
    SonicLoom::SonicloomController& deviceController;
    IPC::IPCClient ipcClient;
    const AgentStateTimings timings;
};

} // namespace Corvane
