#include "devicelib/FwUpdate/UpdateActivity.h"

#include "logging/Log.h"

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
    WriteLog("usb.update", ELogLevel::Info, "Begin update activity: Running updaters");
}

void EndUpdateActivity()
{
    activityHeld = false;
    WriteLog("usb.update", ELogLevel::Info, "End update activity");
}

bool UpdateActivityRunning()
{
    return activityHeld;
}

} // namespace Corvane::FwUpdate
