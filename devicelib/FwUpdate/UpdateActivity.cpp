#include "devicelib/FwUpdate/UpdateActivity.h"

#include "logging/CLog.h"

#include <atomic>

namespace Corvane::FwUpdate
{
namespace
{
std::atomic<bool> activityHeld{false};
}

void BeginUpdateActivity()
{
    activityHeld = true;
    CSingleton<CLog>::getInstance()->buildLog("usb.update", ELogLevel::Info,
                                              "Begin update activity: Running updaters");
}

void EndUpdateActivity()
{
    activityHeld = false;
    CSingleton<CLog>::getInstance()->buildLog("usb.update", ELogLevel::Info, "End update activity");
}

bool UpdateActivityRunning()
{
    return activityHeld;
}

} // namespace Corvane::FwUpdate
