#pragma once

#include "slcc/src/devices/IDeviceStateController.h"
#include "slcc/src/devices/IMultistateDevice.h"
#include "slcc/src/devices/IStateHandler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

// The multistate protocol on the host: reads state blocks whole (GET_STATE), follows them with
// update polling (GET_UPDATE) and hands every change to the block's state handler; sends a changed
// parameter to every handler. Base of the rack model's controller.
//
// GET_UPDATE reply: one little-endian header word, then up to 32 entries of three words (index,
// sub-index, value). The header's low byte holds a status in bits 3-7 and a block id in bits 0-2:
// status 1 means more is pending in the block named by bits 0-2; 16 the block does not exist; 17,
// 18 and 19 ask for a full read of the block; any other status carries entries only. The simulated
// rack speaks the same.
class GenericMultistateController : public IDeviceStateController
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::uint16_t kMaxUpdateReply = 194;
    static constexpr int kMaxEntries = 32;
    // A header that keeps saying "more" must not hold the worker: one cycle follows at most this
    // many hops after the first request.
    static constexpr int kMaxUpdateHops = 16;

    // The multistate requests go to `device` when it is a generic USB device; `transport`, when
    // given, carries them instead (held weakly: its owner decides when it is gone).
    GenericMultistateController(IStateControllerOwner& controller,
                                const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                                USBParameterDescriptors& parameters,
                                const std::shared_ptr<IMultistateDevice>& transport = nullptr,
                                std::chrono::milliseconds failureLogInterval = std::chrono::seconds(5),
                                std::function<Clock::time_point()> now = &Clock::now);
    ~GenericMultistateController() override;

    void AddStateHandler(IStateHandler* handler) { stateHandlers.push_back(handler); }
    void ReadStateBlock(std::uint8_t stateId, bool all);
    // Returns the reply's header word (0 when there was none).
    std::uint16_t ReadStateUpdate(std::uint8_t stateId);
    void UpdateStates();
    bool SpecificInternalParamChanged(int paramId, float value, const Bytes& raw) override;
    bool SetDeviceString(std::uint16_t index, const std::string& text, std::uint8_t stateId);
    // The device's display; false (logged) when a page is missing or the format is unknown.
    bool ReceiveScreenshot(DeviceScreenshot& screenshot);
    // Preset slots of the device; false when it is gone or not a generic USB device.
    bool SaveDevicePreset(std::uint16_t slot);
    bool LoadDevicePreset(std::uint16_t slot);

    static std::uint8_t HeaderStatus(std::uint16_t header)
    {
        return static_cast<std::uint8_t>((header >> 3) & 0x1F);
    }
    static std::uint8_t HeaderBlock(std::uint16_t header) { return static_cast<std::uint8_t>(header & 0x07); }

protected:
    // Serialises the protocol's use of the handlers (update cycles, full reads, parameter sets)
    // across the worker, the sender and the GUI thread. On the GUI thread it serves the hand-offs
    // the holder may be waiting for, so that a full read never deadlocks with an update cycle.
    std::unique_lock<std::recursive_mutex> LockProtocol();

    std::vector<IStateHandler*> stateHandlers;
    bool updating = false;
    std::uint16_t updateCounter = 0;

private:
    IStateHandler* Find(std::uint8_t stateId) const;
    // Logs a repeated failure at most once per interval, telling how many were held back.
    void LogFailure(const std::string& message, std::uint8_t stateId);

    std::recursive_mutex protocolMutex;
    std::shared_ptr<IMultistateDevice> ownTransport;
    std::weak_ptr<IMultistateDevice> transport;
    std::chrono::milliseconds failureLogInterval;
    std::function<Clock::time_point()> now;
    struct FailureLog
    {
        std::string message;
        Clock::time_point last{};
        int suppressed = 0;
        bool logged = false;
    };
    std::vector<FailureLog> failureLogs;
};

} // namespace Corvane::SonicLoom
