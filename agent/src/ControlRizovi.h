#pragma once
// How the agent reaches the control center when an interface's front panel asks for it: whether
// it runs, starting it for a device, bringing it forward, telling it which device to show, and
// stopping it. The control center is found beside the agent's program and reached through its
// IPC server, whose socket also tells its process id.
#include <chrono>
#include <string>

namespace Corvane
{
namespace IPC
{
class IPCClient;
}
namespace USB
{
class UniqueDeviceIdentifier;
}

// The control center's name: its program file and its process name.
extern const char* const ControlRizoviName;

struct ControlRizoviSettings
{
    // The control center's program; empty: ControlRizoviName beside the agent's program.
    std::string program;
    // Its IPC server, which answers only while it runs.
    std::string serverName;
    // How long it gets to quit after SIGTERM before it is killed.
    std::chrono::milliseconds stopGrace{3000};
    ControlRizoviSettings();
};

// Process-wide; tests point them at a stub program and a server of their own.
void SetControlRizoviSettings(const ControlRizoviSettings& settings);
ControlRizoviSettings GetControlRizoviSettings();

// "com.Corvane." followed by the control center's name without blanks.
std::string ControlRizoviBundleIdentifier();

bool IsControlRizoviRunning();
// SIGTERM to the running control center (same user only), SIGKILL when it has not quit within the
// grace period. True when it was running and is gone.
bool KillControlRizovi();
void ActivateControlRizovi();
// Asks the running application of that identifier to raise its window; nothing when none runs.
void ActivateApplication(const std::string& bundleIdentifier);
// Starts the control center for the device (with "--serial <serial>" unless the serial is empty),
// never through a shell. Nothing when the program is not there; throws std::runtime_error when
// it cannot be started.
void LaunchControlRizovi(const std::string& serial);
// Tells the control center to show the device; a failed or refused request is sent once more
// without waiting for an answer.
void SendSwitchDevice(IPC::IPCClient& client, const USB::UniqueDeviceIdentifier& id);
// Adds the installed control center's resources folder to the resource search, when it exists.
void AddControlRizoviResourcesPath();

} // namespace Corvane
