// The agent program itself: one instance per user and data root. Each agent runs from a folder
// of its own (the program, its libraries and resources) on a private root, as `make run` starts it.
#include "agent/src/AgentInstanceLock.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Corvane::AgentInstanceLock;
using Corvane::Testing::TempFolder;

bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An agent started on a data root; its standard output and error go to one file.
class AgentProcess
{
public:
    AgentProcess(const fs::path& program, const fs::path& root, const fs::path& output) : output(output)
    {
        std::vector<std::string> environment{"SONICLOOM_ROOT=" + root.string()};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, "SONICLOOM_ROOT=", 15) != 0)
                environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string path = program.string(), delayOption = "--start-delay-ms", delay = "0";
        char* argv[] = {path.data(), delayOption.data(), delay.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~AgentProcess()
    {
        if (pid > 0 && !status)
        {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }

    // The exit status once the process ended within the limit.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        WaitFor(
            [&]
            {
                int raw = 0;
                if (!status && ::waitpid(pid, &raw, WNOHANG) == pid)
                    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                return status.has_value();
            },
            limit);
        return status;
    }
    std::string Output() const { return ReadFile(output); }

    pid_t pid = -1;
    std::optional<int> status;
    fs::path output;
};

class AgentInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program runs from a copy beside its own "resources"; its libraries are the build's.
        const fs::path bin = folder.Root() / "app" / "bin";
        fs::create_directories(bin / "resources");
        fs::copy_file(SL_AGENT_PROGRAM, bin / "agent");
        fs::create_directory_symlink(fs::path(SL_AGENT_PROGRAM).parent_path().parent_path() / "lib",
                                     folder.Root() / "app" / "lib");
        for (const char* entry : {"devices", "param_base.xml", "log.conf"})
            fs::create_symlink(fs::path(SL_SOURCE_PATH) / "resources" / entry, bin / "resources" / entry);
        program = bin / "agent";
    }

    std::unique_ptr<AgentProcess> Start(const std::string& root, const std::string& name)
    {
        fs::create_directories(folder.Root() / root);
        return std::make_unique<AgentProcess>(program, folder.Root() / root, folder.Root() / (name + ".out"));
    }

    // Waits until the agent holds the lock of its root.
    bool Holds(const AgentProcess& agent, const std::string& root)
    {
        const std::string lock = (folder.Root() / root / "run" / "agent.lock").string();
        return WaitFor([&] { return AgentInstanceLock::HolderOf(lock) == agent.pid; });
    }

    TempFolder folder{"slagent-instance"};
    fs::path program;
};

TEST_F(AgentInstance, ASecondAgentOnOneRootSaysWhichRunsAndFails)
{
    auto first = Start("root", "first");
    ASSERT_GT(first->pid, 0);
    ASSERT_TRUE(Holds(*first, "root")) << first->Output();

    auto second = Start("root", "second");
    ASSERT_EQ(second->Wait(), 1) << second->Output();
    EXPECT_NE(second->Output().find("An agent is already running (pid " + std::to_string(first->pid) + ")"),
              std::string::npos)
        << second->Output();
    // The refused agent leaves the running one's log file alone.
    const std::string log = ReadFile(folder.Root() / "root/home/.local/state/SonicLoom/logs/agent.log");
    EXPECT_EQ(log.find("already running"), std::string::npos) << log;

    EXPECT_FALSE(first->Wait(std::chrono::milliseconds(0))) << "the first agent still runs";
    ::kill(first->pid, SIGTERM);
    EXPECT_EQ(first->Wait(), 0) << first->Output();
}

TEST_F(AgentInstance, AgentsOfTwoRootsRunSideBySide)
{
    auto one = Start("one", "one");
    auto two = Start("two", "two");
    ASSERT_TRUE(Holds(*one, "one")) << one->Output();
    ASSERT_TRUE(Holds(*two, "two")) << two->Output();
    for (auto* agent : {one.get(), two.get()})
    {
        ::kill(agent->pid, SIGTERM);
        EXPECT_EQ(agent->Wait(), 0) << agent->Output();
    }
}

TEST(AgentInstanceLock, TheLockIsHeldUntilReleasedAndNamesItsHolder)
{
    TempFolder folder{"slagent-lock"};
    const std::string path = (folder.Root() / "agent.lock").string();
    EXPECT_EQ(AgentInstanceLock::HolderOf(path), 0);
    {
        AgentInstanceLock lock(path);
        ASSERT_TRUE(lock.Acquire());
        EXPECT_EQ(lock.Holder(), ::getpid());
        // Another process asks: this one holds it (a lock is never refused to its own process).
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(AgentInstanceLock::HolderOf(path) == ::getppid() && !AgentInstanceLock(path).Acquire()
                        ? 0
                        : 1);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    }
    EXPECT_EQ(AgentInstanceLock::HolderOf(path), 0) << "released with its object";
}

} // namespace
