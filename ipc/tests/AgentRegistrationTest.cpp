
#include "ipc/AgentRegistration.h"
#include "platform/process/ICommandRunner.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Argv = std::vector<std::string>;

namespace
{
// Records every command and answers with scripted results, in order.
class FakeRunner : public ICommandRunner
{
public:
    Result Run(const Argv& argv) override
    {
        calls.push_back(argv);
        if (results.empty())
            return Result{true, 0, ""};
        Result r = results.front();
        results.erase(results.begin());
        return r;
    }
    std::vector<Argv> calls;
    std::vector<Result> results;
};

const std::string kUnit = "com.Corvane.SonicLoomControlRizoviAgent.service";
} // namespace

TEST(AgentRegistration, RunningMeansAProcessId)
{
    const struct
    {
        ICommandRunner::Result answer;
        bool running;
    } cases[] = {
        {{true, 0, "4242\n"}, true}, {{true, 0, "0\n"}, false},    // registered, not running
        {{true, 0, ""}, false},                                    // unknown unit
        {{true, 0, "n/a\n"}, false}, {{true, 1, "4242\n"}, false}, // the service manager failed
        {{false, -1, ""}, false},                                  // systemctl missing
    };
    for (const auto& c : cases)
    {
        FakeRunner runner;
        runner.results = {c.answer};
        EXPECT_EQ(IPC::IsAgentRunning(runner), c.running) << c.answer.output;
        ASSERT_EQ(runner.calls.size(), 1u);
        EXPECT_EQ(runner.calls[0],
                  (Argv{"systemctl", "--user", "show", "--property=MainPID", "--value", kUnit}));
    }
}

TEST(AgentRegistration, UnloadTellsWhetherTheToolRan)
{
    FakeRunner ran;
    ran.results = {{true, 5, ""}};
    EXPECT_EQ(IPC::UnloadAgent(ran), 0);
    EXPECT_EQ(ran.calls, (std::vector<Argv>{{"systemctl", "--user", "stop", kUnit}}));

    FakeRunner missing;
    missing.results = {{false, -1, ""}};
    EXPECT_EQ(IPC::UnloadAgent(missing), 1);
}

TEST(AgentRegistration, LoadRegistersTheInstalledUnitAndStartsIt)
{
    Corvane::Testing::TempFolder root{"ipc-test", Corvane::Testing::TempFolder::AsRoot::Yes};
    FakeRunner runner;
    IPC::LoadAgent(runner);
    const std::string unitFile = root.Path("system/LaunchAgents/") + kUnit;
    EXPECT_EQ(IPC::GetAgentUnitFilePath(), unitFile);
    EXPECT_EQ(runner.calls, (std::vector<Argv>{{"systemctl", "--user", "enable", "--force", unitFile},
                                               {"systemctl", "--user", "start", kUnit}}));
}
