#include "ipc/AgentRegistration.h"

#include "basictools/StandardFolders.h"
#include "platform/process/SpawnCommandRunner.h"

#include <cstdlib>
#include <vector>

namespace Corvane
{
namespace IPC
{

namespace
{
std::string UnitName()
{
    return std::string(kAgentLabel) + ".service";
}

std::vector<std::string> Systemctl(std::initializer_list<std::string> args)
{
    std::vector<std::string> argv = {"systemctl", "--user"};
    argv.insert(argv.end(), args);
    return argv;
}

SpawnCommandRunner& DefaultRunner()
{
    static SpawnCommandRunner runner;
    return runner;
}
} // namespace

std::string GetAgentUnitFilePath()
{
    std::string folder;
    GetStandardFolderPath(StandardFolder::kProgramData, folder);
    return folder + "LaunchAgents/" + UnitName();
}

bool IsAgentRunning(ICommandRunner& runner)
{
    const auto result = runner.Run(Systemctl({"show", "--property=MainPID", "--value", UnitName()}));
    if (!result.started || result.exitStatus != 0)
        return false;
    // The main process id; 0 when the service is loaded but not running.
    return std::strtol(result.output.c_str(), nullptr, 10) > 0;
}

int UnloadAgent(ICommandRunner& runner)
{
    return runner.Run(Systemctl({"stop", UnitName()})).started ? 0 : 1;
}

void LoadAgent(ICommandRunner& runner)
{
    runner.Run(Systemctl({"enable", "--force", GetAgentUnitFilePath()}));
    runner.Run(Systemctl({"start", UnitName()}));
}

bool IsAgentRunning()
{
    return IsAgentRunning(DefaultRunner());
}

int UnloadAgent()
{
    return UnloadAgent(DefaultRunner());
}

void LoadAgent()
{
    LoadAgent(DefaultRunner());
}

} // namespace IPC
} // namespace Corvane
