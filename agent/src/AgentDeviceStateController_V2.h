#pragma once
// The agent's watcher of the rack model's front panel: reads the panel's state word every panel
// period on its task worker and, each time it changes, brings the control center to this device
// (see FrontPanelAction). A device whose first read fails is never acted on. It sets no parameter.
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

template <typename Device> class AgentDeviceStateController_V2 : public SonicLoom::IDeviceStateController
{
public:
    AgentDeviceStateController_V2(const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
                                  USBParameterDescriptors& parameters_, const AgentStateTimings& timings_)
        : IDeviceStateController(controller, device_, parameters_),
          controller(SonicLoom::SonicloomControllerBase::SupportedProductIds,
                     SonicLoom::PreferencesType::LoadOnly, "tmp/sl.pref.xml"),
          ipcClient(IPC::VTCNames::kAgentClient, GetControlRizoviSettings().serverName, 0, nullptr, 1500,
                    false, true),
          timings(timings_)
    {
    }

    ~AgentDeviceStateController_V2() override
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
            const auto last = lastState.find(id);
            if (last == lastState.end() || last->second == word)
                return;
            last->second = word;
        }
        controller.LoadPreferences();
        FrontPanelAction::Run(controller.GetPreferences(), ipcClient, id);
    }

private:
    std::shared_ptr<Device> Lock() const { return std::dynamic_pointer_cast<Device>(device.lock()); }

    std::mutex mutex;
    std::map<USB::UniqueDeviceIdentifier, std::uint16_t> lastState;
    SonicLoom::SonicloomController controller;
    IPC::IPCClient ipcClient;
    const AgentStateTimings timings;
};

} // namespace Corvane
