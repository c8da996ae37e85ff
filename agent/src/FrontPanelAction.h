#pragma once
// What a change of an interface's front-panel state does: with the control center running, switch
// it to the device and bring it forward, or stop it when the user's "CvButtonBehavior" preference
// says so; without it, start it for the device. Shared by the agent's device state controllers.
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
namespace SonicLoom
{
class IPreferences;
}

class FrontPanelAction
{
public:
    // Never throws: a failed launch is logged.
    static void Run(SonicLoom::IPreferences& preferences, IPC::IPCClient& client,
                    const USB::UniqueDeviceIdentifier& id);
    // A preference text asks to stop the control center when it is a number above 0.5; anything
    // else (empty, not a number) keeps it running.
    static bool StopsControlCenter(const std::string& behaviour);
};

} // namespace Corvane
