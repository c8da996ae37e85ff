#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane
{

struct SUSBParameterInfo;

namespace SonicLoom
{

// What a device's state controller needs of the device controller that owns it: hand-offs to the
// GUI thread, posting device-side values, the loading-screen hold and a few follow-ups of a state
// change. The state controllers see their owner only through it, so they need no controller code.
class IStateControllerOwner
{
public:
    using Bytes = std::basic_string<unsigned char>;

    virtual ~IStateControllerOwner() = default;

    // Sets a parameter on the GUI thread (at once when called there) and, unless `displayOnly`,
    // then runs the change reaction. A number parameter takes `value`, a text one `text`.
    virtual void UpdateParamInGuiThread(std::uint32_t id, float value, const Bytes& raw,
                                        bool displayOnly) = 0;
    virtual void UpdateParamInGuiThread(std::uint32_t id, const std::string& text) = 0;
    // As above, returning once the GUI thread stored the value; never runs the change reaction.
    virtual void UpdateParamInGuiThreadSync(std::uint32_t id, float value, const Bytes& raw,
                                            bool displayOnly) = 0;
    virtual void UpdateParamInGuiThreadSync(std::uint32_t id, const std::string& text) = 0;

    // Runs work on the GUI thread: returns once posted, or once it ran (or can no longer run).
    virtual void CallInGuiThread(std::function<void()> work) = 0;
    virtual void CallInGuiThreadSync(std::function<void()> work) = 0;
    // On the GUI thread: runs the synchronous hand-offs other threads wait for, for up to `wait`.
    virtual void ServeHandOffs(std::chrono::milliseconds wait) = 0;
    // True on the GUI (message) thread.
    virtual bool IsOnGuiThread() const = 0;

    // Held while a device preset file is imported: state controllers skip their update cycles.
    virtual bool IsLoadingScreenHeld() const = 0;
    // Gives the clock parameter the item texts the device reports and redisplays it.
    virtual void UpdateClockSourceList(const SUSBParameterInfo& clock, std::vector<std::string> items) = 0;
    // Publishes the open device's firmware version parameters.
    virtual void UpdateFirmwareVersionParams(bool inGuiThread) = 0;
    // The selected device, and the refresh of the device-selection parameter.
    virtual USB::UniqueDeviceIdentifier GetCurrentDevice() const = 0;
    virtual void UpdateDeviceCombo(const USB::UniqueDeviceIdentifier& device) = 0;
    // Stops the open device's polling and the state controller's tasks; GUI thread.
    virtual void StopDevicePolling() = 0;
    // The reaction to a device arriving (connected) or leaving.
    virtual void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& device, bool connected) = 0;
};

} // namespace SonicLoom
} // namespace Corvane
