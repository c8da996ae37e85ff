#pragma once

// The test host `loomhost` as a child process over its own simulated interfaces, reached over HTTP
// and through the simulator's control socket.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Corvane::HttpLoom::Test
{

// Polls condition every 20 ms until it holds or the time is up.
template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The test host as a child process with its own simulated interfaces and control socket.
class Host
{
public:
    Host(const std::filesystem::path& folder, const std::string& devices) : socketPath(folder / "devsim.sock")
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, "DEVSIM_", 7) != 0 && std::strncmp(*entry, "SONICLOOM_ROOT=", 15) != 0)
                environment.emplace_back(*entry);
        environment.push_back("DEVSIM_DEVICES=" + devices);
        environment.push_back("DEVSIM_SOCKET=" + socketPath.string());
        environment.push_back("SONICLOOM_ROOT=" + folder.string());
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        std::string program = SL_LOOMHOST;
        // A short heartbeat opens the event path soon: the server makes it with its first frame.
        std::vector<std::string> args = {program, "--pump-ms", "50", "--heartbeat-us", "200000"};
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (pid > 0)
            port = ReadPort(out[0]);
        close(out[0]);
    }

    ~Host() { Stop(); }

    // Asks the host to stop and waits for it; its exit status, or -1 when it did not exit by
    // itself (a sanitizer's finding makes the status non-zero).
    int Stop()
    {
        if (pid <= 0)
            return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // One command line to the simulator's control socket; its answer line.
    std::string Control(const std::string& command) const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return {};
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        std::string answer;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        {
            const std::string line = command + "\n";
            if (write(fd, line.data(), line.size()) == ssize_t(line.size()))
                answer = ReadLine(fd);
        }
        close(fd);
        return answer;
    }

    pid_t pid = -1;
    int port = 0;

private:
    static std::string ReadLine(int fd)
    {
        std::string line;
        char c = 0;
        pollfd waiting{fd, POLLIN, 0};
        // A generous limit: an instrumented host on a busy machine takes more than 10 s to start.
        while (poll(&waiting, 1, 30000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    static int ReadPort(int fd) { return std::atoi(ReadLine(fd).c_str()); }

    std::filesystem::path socketPath;
};

// The number the simulator gave the device of this product id.
inline int DeviceNumber(const std::string& list, const std::string& productId)
{
    std::istringstream words(list);
    std::string word;
    while (words >> word)
    {
        const auto colon = word.find(':');
        if (colon != std::string::npos && word.compare(colon + 1, productId.size() + 1, productId + ":") == 0)
            return std::atoi(word.substr(0, colon).c_str());
    }
    return -1;
}

} // namespace Corvane::HttpLoom::Test
