#pragma once

#include <string>

namespace Corvane::DevSim
{

class Bus;

// The serving side of shared simulated interfaces: listens at a path (owner only) and answers
// joining processes with this process's bus: their control transfers, control commands and a
// stream of the bus's arrivals and removals. One thread per connection.
class SharedServer
{
public:
    // False with a reason when the socket cannot be made.
    static bool Start(const std::string& path, Bus& bus, std::string& error);
};

} // namespace Corvane::DevSim
