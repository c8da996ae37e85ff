#pragma once
// The agent's watcher of a memory-block model's front panel (44802, 44804, 44814): once the device
// answers it registers a notification for the panel's state byte, and each change of that byte
// brings the control center to this device (see FrontPanelAction). It sets no parameter.
#include "agent/src/AgentStateTimings.h"
#include "agent/src/PanelActionWorker.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/IPCClient.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace Corvane
{

class AgentDeviceStateController : public SonicLoom::IDeviceStateController
{
public:
    // `controller` serves the base and reads the shared preferences; it outlives the watcher.
    AgentDeviceStateController(const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                               USBParameterDescriptors& parameters,
                               SonicLoom::SonicloomController& controller, const AgentStateTimings& timings);
    ~AgentDeviceStateController() override;

    // The state byte of the model's notification; anything else is ignored.
    void OnMemoryBlock(const USB::UniqueDeviceIdentifier& id, std::uint8_t interface, std::uint8_t entity,
                       std::uint16_t address, const std::vector<std::uint8_t>& bytes) override;
    // Reads the state byte; a failed read counts as 0.
    void ReadFullDeviceState() override;
    bool SpecificInternalParamChanged(int, float, const Bytes&) override { return false; }
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}

    // Retries the set-up every set-up period until the device answers, then never again.
    void StartSetup();
    bool IsSetUp() const { return setUp; }

    // Where the model keeps its panel state; false for other product ids.
    static bool StateLocation(std::int32_t productId, std::uint8_t& entity, std::uint16_t& offset);

private:
    void SetUp();

    // Written by the set-up and by the polling thread.
    std::mutex stateLock;
    std::map<USB::UniqueDeviceIdentifier, int> lastState;
    // The base sees it as the owner of its state; the preferences are the device controller's own.
    SonicLoom::SonicloomController& deviceController;
    IPC::IPCClient ipcClient;
    std::atomic<bool> setUp{false};
    const AgentStateTimings timings;
    // Last member: its thread ends before the members it uses go.
    PanelActionWorker actions;
};

} // namespace Corvane
