#pragma once

#include <chrono>
#include <functional>

namespace Corvane::FwUpdate
{

// The periods of a firmware update. The defaults are the product's; tests shorten them or give
// a sleep that only moves a virtual clock.
struct UpdateWaits
{
    std::chrono::milliseconds poll{25};
    // A transfer that stays this long in one state other than "In Progress" is aborted.
    std::chrono::milliseconds watchdog{30000};
    // Pause between a failed image and its retry.
    std::chrono::milliseconds retryPause{500};
    std::function<void(std::chrono::milliseconds)> sleep;

    void Sleep(std::chrono::milliseconds period) const;
};

} // namespace Corvane::FwUpdate
