#include "slcc/src/devices/GenericMultistateController.h"

#include "devicelib/GenericUsbDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/devices/GenericUsbStateDevice.h"

#include <array>

namespace Corvane::SonicLoom
{
namespace
{
std::uint16_t Word(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}
} // namespace

GenericMultistateController::GenericMultistateController(
    IStateControllerOwner& controller_, const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
    USBParameterDescriptors& parameters_, const std::shared_ptr<IMultistateDevice>& transport_,
    std::chrono::milliseconds failureLogInterval_, std::function<Clock::time_point()> now_)
    : IDeviceStateController(controller_, device_, parameters_), failureLogInterval(failureLogInterval_),
      now(std::move(now_))
{
    if (transport_)
    {
        transport = transport_;
    }
    else if (auto usb = std::dynamic_pointer_cast<SonicLoomLib::GenericUsbDevice>(device_))
    {
        ownTransport = std::make_shared<GenericUsbStateDevice>(usb);
        transport = ownTransport;
    }
}

GenericMultistateController::~GenericMultistateController()
{
    // No update cycle may run over the handler list while it goes.
    StopTasks();
}

std::unique_lock<std::recursive_mutex> GenericMultistateController::LockProtocol()
{
    std::unique_lock<std::recursive_mutex> lock(protocolMutex, std::defer_lock);
    if (!controller.IsOnGuiThread())
    {
        lock.lock();
        return lock;
    }
    while (!lock.try_lock())
        controller.ServeHandOffs(std::chrono::milliseconds(1));
    return lock;
}

IStateHandler* GenericMultistateController::Find(std::uint8_t stateId) const
{
    for (IStateHandler* handler : stateHandlers)
        if (handler->GetStateId() == stateId)
            return handler;
    return nullptr;
}

void GenericMultistateController::ReadStateBlock(std::uint8_t stateId, bool all)
{
    const auto dev = transport.lock();
    if (!dev)
        return;
    const auto lock = LockProtocol();
    IStateHandler* handler = Find(stateId);
    if (handler == nullptr)
    {
        WriteLog("state", ELogLevel::Error, "[STATE] StateId doesn't exist");
        return;
    }
    handler->SavePreviousState();
    if (!dev->GetState(handler->GetStateId(), handler->GetStateData(), handler->GetStateSize()))
        return;
    WriteLog("state", ELogLevel::Debug, "Received GET_STATE reply. STATE_ID = ", static_cast<int>(stateId));
    handler->NotifyStateChanges(all);
    updateCounter = 0;
}

void GenericMultistateController::LogFailure(const std::string& message, std::uint8_t stateId)
{
    const std::string text = message + std::to_string(static_cast<int>(stateId));
    FailureLog* entry = nullptr;
    for (auto& log : failureLogs)
        if (log.message == text)
            entry = &log;
    if (entry == nullptr)
        entry = &failureLogs.emplace_back(FailureLog{text});
    const auto t = now();
    if (entry->logged && t - entry->last < failureLogInterval)
    {
        ++entry->suppressed;
        return;
    }
    if (entry->suppressed > 0)
        WriteLog("state", ELogLevel::Warning, text, " (", entry->suppressed, " more since the last report)");
    else
        WriteLog("state", ELogLevel::Warning, text);
    entry->logged = true;
    entry->last = t;
    entry->suppressed = 0;
}

std::uint16_t GenericMultistateController::ReadStateUpdate(std::uint8_t stateId)
{
    const auto dev = transport.lock();
    if (!dev)
        return 0;
    const auto lock = LockProtocol();
    IStateHandler* handler = Find(stateId);
    if (handler == nullptr)
    {
        WriteLog("state", ELogLevel::Error, "[UPDATE] StateId doesn't exist");
        return 0;
    }
    std::array<std::uint8_t, kMaxUpdateReply> reply{};
    const int size = dev->GetUpdate(stateId, updateCounter, reply.data(), kMaxUpdateReply);
    if (size < 0)
    {
        LogFailure("Didn't receive GET_UPDATE response for state ", stateId);
        return 0;
    }
    if (size < 2)
    {
        LogFailure("GET_UPDATE response has size 0 for state ", stateId);
        return 0;
    }
    const std::uint16_t header = Word(reply.data());
    switch (HeaderStatus(header))
    {
    case 17:
        ReadStateBlock(stateId, false);
        break;
    case 18:
    case 19:
        WriteLog(
            "state", ELogLevel::Warning,
            "RECEIVED UPDATE ERROR : Device asks for a GET_STATE. STATE_ID = ", static_cast<int>(stateId));
        ReadStateBlock(stateId, false);
        break;
    case 16:
        WriteLog("state", ELogLevel::Error,
                 "RECEIVED UPDATE ERROR : State Id doesn't exist. STATE_ID = ", static_cast<int>(stateId));
        break;
    default:
    {
        const int count = std::min(kMaxEntries, (std::min(size, int(kMaxUpdateReply)) - 2) / 6);
        for (int i = 0; i < count; ++i)
        {
            const std::uint8_t* e = reply.data() + 2 + 6 * i;
            handler->ApplyUpdate(StateUpdateEntry{Word(e), Word(e + 2), Word(e + 4)});
        }
        ++updateCounter;
        break;
    }
    }
    return header;
}

void GenericMultistateController::UpdateStates()
{
    const auto lock = LockProtocol();
    if (updating)
    {
        WriteLog("state", ELogLevel::Error, "STATE IS ALREADY UPDATING");
        return;
    }
    if (controller.IsLoadingScreenHeld() || stateHandlers.empty())
        return;
    updating = true;
    try
    {
        std::uint16_t header = ReadStateUpdate(0);
        for (int hop = 0; HeaderStatus(header) == 1 && hop < kMaxUpdateHops; ++hop)
            header = ReadStateUpdate(HeaderBlock(header));
    }
    catch (...)
    {
        updating = false;
        throw;
    }
    updating = false;
}

bool GenericMultistateController::SpecificInternalParamChanged(int paramId, float, const Bytes&)
{
    const auto lock = LockProtocol();
    bool taken = false;
    for (IStateHandler* handler : stateHandlers)
        taken = handler->OnParamChanged(paramId) || taken;
    return taken;
}

bool GenericMultistateController::SetDeviceString(std::uint16_t index, const std::string& text,
                                                  std::uint8_t stateId)
{
    const auto dev = transport.lock();
    return dev ? dev->SetString(index, text, stateId) : false;
}

bool GenericMultistateController::ReceiveScreenshot(DeviceScreenshot& screenshot)
{
    const auto dev = transport.lock();
    if (!dev)
        return false;
    DeviceScreenshot shot;
    if (!dev->ReceiveScreenshot(shot) || shot.pixels.empty() ||
        shot.pixels.size() != std::size_t{shot.width} * shot.height)
    {
        WriteLog("state", ELogLevel::Warning,
                 "Cannot get screenshot : missing page or unknown screenshot format");
        return false;
    }
    screenshot = std::move(shot);
    return true;
}

bool GenericMultistateController::SaveDevicePreset(std::uint16_t slot)
{
    const auto dev = transport.lock();
    return dev && dev->PresetSave(slot);
}

bool GenericMultistateController::LoadDevicePreset(std::uint16_t slot)
{
    const auto dev = transport.lock();
    return dev && dev->PresetLoad(slot);
}

} // namespace Corvane::SonicLoom
