#pragma once

namespace Corvane::FwUpdate
{

// Tells the platform that a user-initiated firmware update is running, so that it does not
// put the system to sleep meanwhile. On Linux the desktop offers no such hint to a plain
// process: both calls only log and keep the process-wide token.
void BeginUpdateActivity();
void EndUpdateActivity();
// Whether an activity is currently held.
bool UpdateActivityRunning();

} // namespace Corvane::FwUpdate
