#include "agent/src/FrontPanelAction.h"

#include "agent/src/ControlRizovi.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IPreferences.h"

#include <charconv>
#include <optional>

namespace Corvane
{

bool FrontPanelAction::StopsControlCenter(const std::string& behaviour)
{
    float value = 0.0f;
    const char* end = behaviour.data() + behaviour.size();
    const auto [at, error] = std::from_chars(behaviour.data(), end, value);
    return error == std::errc() && at == end && value > 0.5f;
}

void FrontPanelAction::Run(SonicLoom::IPreferences& preferences, IPC::IPCClient& client,
                           const USB::UniqueDeviceIdentifier& id)
{
    try
    {
        if (IsControlRizoviRunning())
        {
            if (StopsControlCenter(preferences.Find("CvButtonBehavior", std::nullopt)))
                KillControlRizovi();
            else
            {
                SendSwitchDevice(client, id);
                ActivateControlRizovi();
            }
            return;
        }
        LaunchControlRizovi(id.serial);
    }
    catch (const std::exception& e)
    {
        WriteLog("init", ELogLevel::Error, "Failed to launch SLCC from its agent : ", e.what());
    }
}

} // namespace Corvane
