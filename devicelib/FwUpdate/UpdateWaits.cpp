#include "devicelib/FwUpdate/UpdateWaits.h"

#include <thread>

namespace Corvane::FwUpdate
{

void UpdateWaits::Sleep(std::chrono::milliseconds period) const
{
    if (sleep)
        sleep(period);
    else
        std::this_thread::sleep_for(period);
}

} // namespace Corvane::FwUpdate
