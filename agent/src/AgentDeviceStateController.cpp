#include "agent/src/AgentDeviceStateController.h"

#include "agent/src/ControlRizovi.h"
#include "agent/src/FrontPanelAction.h"
#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"
#include "ipc/VTCNames.h"

namespace Corvane
{
namespace
{
constexpr std::int32_t kTwoChannelPid = SonicLoomLib::ProductIds::kTwoChannel;
constexpr std::int32_t kFourChannelPid = SonicLoomLib::ProductIds::kFourChannel;
constexpr std::int32_t kExtendedPid = SonicLoomLib::ProductIds::kExtended;

bool IsHighSpeed(SonicLoomLib::SLDevice& device)
{
    return device.CallFromInterface<bool>(
        [](std::shared_ptr<USB::AudioInterface>& audio)
        {
            const auto generic = audio->GetGenericInterface();
            return generic && generic->IsHighSpeed();
        });
}
} // namespace

AgentDeviceStateController::AgentDeviceStateController(const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
                                                       USBParameterDescriptors& parameters_,
                                                       SonicLoom::SonicloomController& controller_,
                                                       const AgentStateTimings& timings_)
    : IDeviceStateController(controller_, device_, parameters_), deviceController(controller_),
      ipcClient(IPC::VTCNames::kAgentClient, GetControlRizoviSettings().serverName, 0, nullptr, 1500, false,
                true),
      timings(timings_), actions(timings_.actionPause)
{
}

AgentDeviceStateController::~AgentDeviceStateController()
{
    StopTasks();
    // A destroyed controller must not stay among the device's listeners.
    DetachFromDevice();
}

bool AgentDeviceStateController::StateLocation(std::int32_t productId, std::uint8_t& entity,
                                               std::uint16_t& offset)
{
    switch (productId)
    {
    case kTwoChannelPid:
        entity = 78, offset = 0;
        return true;
    case kFourChannelPid:
        entity = 79, offset = 107;
        return true;
    case kExtendedPid:
        entity = 10, offset = 0x8400;
        return true;
    default:
        return false;
    }
}

void AgentDeviceStateController::ReadFullDeviceState()
{
    const auto locked = device.lock();
    if (!locked)
        return;
    const USB::UniqueDeviceIdentifier id = locked->GetUid();
    std::uint8_t entity = 0;
    std::uint16_t offset = 0;
    StateLocation(id.pid, entity, offset);
    auto* legacy = dynamic_cast<SonicLoomLib::LegacyDevice*>(locked.get());
    if (legacy == nullptr)
        return;
    std::uint8_t state = 0;
    unsigned transferred = 0;
    legacy->GetAudioEntityMemory(entity, offset, 1, &state, transferred, 0, USB::Mem);
    {
        std::lock_guard<std::mutex> lock(stateLock);
        lastState[id] = state;
    }
    if (id.pid == kTwoChannelPid && !IsHighSpeed(*locked))
    {
        std::uint8_t zero = 0;
        legacy->SetAudioEntityMemory(75, 5, 0, 1, &zero, transferred, 0, USB::Mem);
    }
}

void AgentDeviceStateController::StartSetup()
{
    // A task of the worker rather than a message-thread timer: the agent destroys its controllers
    // on the device event thread, where a timer whose callback may be running cannot be deleted.
    TaskWorker::Task task;
    task.callable = [this] { SetUp(); };
    task.period = timings.setupPeriod.count();
    task.firstDelay = timings.setupPeriod.count();
    if (taskWorker.Post(task) > 0)
        taskWorker.Start();
}

void AgentDeviceStateController::SetUp()
{
    if (setUp)
        return;
    const auto locked = device.lock();
    if (!locked)
        return;
    ReadFullDeviceState();
    const USB::UniqueDeviceIdentifier id = locked->GetUid();
    std::uint8_t entity = 0;
    std::uint16_t offset = 0;
    StateLocation(id.pid, entity, offset);
    if (id.pid == kFourChannelPid)
    {
        USB::libusb_device_descriptor descriptor{};
        if (locked->GetDeviceDescriptor(descriptor) == USB::Success)
        {
            const int major = descriptor.bcdDevice >> 8;
            const int minor = (descriptor.bcdDevice >> 4) & 0x0F;
            const int patch = descriptor.bcdDevice & 0x0F;
            // Releases before 0.0.2 do not report their panel.
            if (major == 0 && minor == 0 && patch < 2)
            {
                setUp = true;
                return;
            }
        }
    }
    locked->AddMemoryBlockNotification(entity, offset, 2, static_cast<USB::AudioInterface::PollFrequency>(8));
    setUp = true;
}

void AgentDeviceStateController::OnMemoryBlock(const USB::UniqueDeviceIdentifier& id, std::uint8_t,
                                               std::uint8_t entity, std::uint16_t,
                                               const std::vector<std::uint8_t>& bytes)
{
    std::uint8_t expected = 0;
    std::uint16_t offset = 0;
    StateLocation(id.pid, expected, offset);
    if (entity != expected || bytes.empty())
        return;
    const int state = bytes.front();
    {
        std::lock_guard<std::mutex> lock(stateLock);
        int& last = lastState[id];
        if (last == state)
            return;
        last = state;
    }
    // This is the polling thread, holding the device's listener lock: the action goes elsewhere.
    actions.Post(
        [this, id]
        {
            deviceController.LoadPreferences();
            FrontPanelAction::Run(deviceController.GetPreferences(), ipcClient, id);
        });
}

} // namespace Corvane
