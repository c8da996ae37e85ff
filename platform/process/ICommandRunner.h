#pragma once

#include <string>
#include <vector>

namespace Corvane
{

// Runs a system tool from an argument vector (never through a shell) and waits
// for it. The programs use it for the service manager; tests substitute a fake.
class ICommandRunner
{
public:
    struct Result
    {
        bool started = false; // false: the tool could not be run at all
        int exitStatus = -1;  // exit status, or -1 when the tool did not exit normally
        std::string output;   // what the tool wrote to its standard output
    };

    virtual ~ICommandRunner() = default;
    // argv[0] is looked up in PATH.
    virtual Result Run(const std::vector<std::string>& argv) = 0;
};

} // namespace Corvane
