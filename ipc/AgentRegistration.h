#pragma once

// Registration of the agent as the user's background service: the control
// center checks at start that the agent runs and otherwise registers and starts
// it again. The service manager is the user's systemd instance, driven through
// "systemctl --user" with argument vectors.

#include <string>

namespace Corvane
{
class ICommandRunner;

namespace IPC
{

// Service label of the agent; its unit is this label followed by ".service".
inline constexpr const char* kAgentLabel = "com.Corvane.SonicLoomControlRizoviAgent";

// The agent's unit file, installed with the programs in the program-data folder
// under "LaunchAgents/"; it is never written by the programs.
std::string GetAgentUnitFilePath();

// True when the agent's service runs with a process id.
bool IsAgentRunning(ICommandRunner& runner);
bool IsAgentRunning();

// Stops the agent's service; 0 when the service manager could be run (whatever
// it answered), 1 when it could not be started.
int UnloadAgent(ICommandRunner& runner);
int UnloadAgent();

// Registers the agent's unit persistently (replacing an earlier registration)
// and starts it; the outcome is not reported.
void LoadAgent(ICommandRunner& runner);
void LoadAgent();

} // namespace IPC
} // namespace Corvane
