#pragma once
// The periods of the agent's device state controllers; tests shorten them.
#include <chrono>

namespace Corvane
{

struct AgentStateTimings
{
    // Until the device answers: retry period of the memory-block controllers' set-up.
    std::chrono::milliseconds setupPeriod{1000};
    // The rack model's front-panel check.
    std::chrono::milliseconds panelPeriod{400};
    // Quiet time after a front-panel action of the memory-block controllers.
    std::chrono::milliseconds actionPause{1000};
};

} // namespace Corvane
