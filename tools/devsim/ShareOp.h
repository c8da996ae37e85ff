#pragma once

#include <cstdint>

namespace Corvane::DevSim
{

// The requests a joining process sends to the process that serves the simulated interfaces.
enum class ShareOp : std::uint8_t
{
    Control = 1,   // node id, setup, time-out, OUT data -> result, IN data
    Command = 2,   // a control-socket command line -> its answer line
    Subscribe = 3, // -> the attached nodes, then a stream of arrivals and removals
};

// Events in the subscription stream.
enum class ShareEvent : std::uint8_t
{
    Arrived = 1,
    Left = 2,
};

} // namespace Corvane::DevSim
