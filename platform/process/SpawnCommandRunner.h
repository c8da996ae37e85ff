#pragma once

#include "platform/process/ICommandRunner.h"

#include <cstddef>

namespace Corvane
{

// The real command runner: spawns the tool with its arguments as given, reads its
// standard output (up to a limit; the rest is discarded) and waits for its exit.
class SpawnCommandRunner : public ICommandRunner
{
public:
    static constexpr std::size_t kMaxOutputBytes = 1024 * 1024;

    Result Run(const std::vector<std::string>& argv) override;
};

} // namespace Corvane
