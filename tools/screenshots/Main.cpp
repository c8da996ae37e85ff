// Screenshots of the control center: starts the program on a simulated rack in a private run
// folder, waits until the rack's page is on the screen, captures it from the X server, unplugs the
// rack, captures the no-device panel, and ends the program. Fails (status 1) when a page does not
// appear, a capture is blank or the program does not end cleanly.
//
//   slccshots --program <control center> --simulator <liblibusb.so> --resources <folder> --out <folder>

#include "tools/screenshots/PngFile.h"
#include "tools/screenshots/XScreen.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace Corvane::Screenshots;

namespace
{
constexpr const char* kTitle = "SonicLoom Control Rizovi";
// The background of the cards of the first device pages: on screen while a page shows, hidden
// by the no-device panel.
constexpr std::uint32_t kPageCardColour = 0xFF1B2227u;
constexpr auto kPageWait = std::chrono::seconds(40);

struct Options
{
    std::string program;
    std::string simulator;
    std::string resources;
    std::string out;
};

bool Fail(const std::string& message)
{
    std::cerr << "slccshots: " << message << std::endl;
    return false;
}

// One command to the simulator's control socket; its answer line.
std::string Control(const std::string& socketPath, const std::string& command)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
    {
        const std::string line = command + "\n";
        if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        {
            ::shutdown(fd, SHUT_WR);
            char buffer[512];
            ssize_t got = 0;
            while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return answer;
}

std::size_t DistinctColours(const Capture& capture)
{
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < capture.pixels.size() && colours.size() < 16; i += 7)
        colours.insert(capture.pixels[i]);
    return colours.size();
}

bool Shows(const Capture& capture, std::uint32_t colour)
{
    return std::find(capture.pixels.begin(), capture.pixels.end(), colour) != capture.pixels.end();
}

// Captures the window until two captures half a second apart agree and the condition holds. In
// time-out the last capture is left as "unfinished-<name>" to show what the window showed.
bool WaitForSteadyWindow(const std::function<bool(const Capture&)>& condition, Capture& result, pid_t program,
                         const std::string& out, const std::string& name)
{
    const auto deadline = std::chrono::steady_clock::now() + kPageWait;
    Capture previous;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (::waitpid(program, nullptr, WNOHANG) == program)
            return Fail("the control center ended early");
        if (const auto area = FindWindow(kTitle))
        {
            Capture now = CaptureArea(*area);
            if (!now.pixels.empty() && now.pixels == previous.pixels && now.width == previous.width &&
                condition(now))
            {
                result = std::move(now);
                return true;
            }
            previous = std::move(now);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    if (!previous.pixels.empty())
        WritePng(previous, out + "/unfinished-" + name);
    return Fail(previous.pixels.empty() ? "no window \"" + std::string(kTitle) + "\" appeared"
                                        : "the window did not show the page of " + name + " in time");
}

bool Save(const Capture& capture, const std::string& out, const std::string& name)
{
    if (DistinctColours(capture) < 3)
        return Fail(name + " is blank");
    if (!WritePng(capture, out + "/" + name))
        return Fail("cannot write " + out + "/" + name);
    std::cout << "slccshots: wrote " << out << "/" << name << std::endl;
    return true;
}

// The program's environment: the run's own root and home, the simulated rack and its socket.
std::vector<std::string> Environment(const fs::path& run)
{
    std::map<std::string, std::string> values;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            values[text.substr(0, equals)] = text.substr(equals + 1);
    }
    values.erase("DEVSIM_SHARE");
    values["SONICLOOM_ROOT"] = (run / "root").string();
    values["HOME"] = (run / "home").string();
    values["DEVSIM_DEVICES"] = "rack serial=RK-0001";
    values["DEVSIM_SOCKET"] = (run / "devsim.sock").string();
    std::vector<std::string> result;
    for (const auto& [name, value] : values)
        result.push_back(name + "=" + value);
    return result;
}

bool Run(const Options& options, const fs::path& run)
{
    fs::create_directories(run / "bin");
    fs::create_directories(run / "root");
    fs::create_directories(run / "home");
    fs::permissions(run / "root", fs::perms::owner_all, fs::perm_options::replace);
    // The program finds its simulator ("liblibusb.so") and resources beside itself: it runs from a
    // copy of its own.
    const fs::path program = run / "bin" / kTitle;
    std::error_code error;
    fs::create_hard_link(options.program, program, error);
    if (error)
        fs::copy_file(options.program, program);
    fs::create_symlink(fs::canonical(options.simulator), run / "bin" / "liblibusb.so");
    fs::create_symlink(fs::canonical(options.resources), run / "bin" / "resources");
    const fs::path libraries = fs::path(options.program).parent_path().parent_path() / "lib";
    if (fs::is_directory(libraries, error))
        fs::create_symlink(fs::canonical(libraries), run / "lib");

    std::vector<std::string> environment = Environment(run);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programText = program.string();
    std::vector<char*> argv{programText.data(), nullptr};
    const std::string logPath = (run / "program.log").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, programText.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return Fail("cannot start " + programText + ": " + std::strerror(spawned));

    const auto readLog = [&]
    {
        std::ifstream in(logPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    bool ok = true;
    Capture device;
    ok = WaitForSteadyWindow([](const Capture& c) { return Shows(c, kPageCardColour); }, device, pid,
                             options.out, "device.png") &&
         Save(device, options.out, "device.png");
    if (ok)
    {
        // Every simulated device leaves ("ok 1:44832:RK-0001 2:...").
        std::istringstream listed(Control((run / "devsim.sock").string(), "list"));
        std::string word;
        listed >> word;
        while (listed >> word)
            Control((run / "devsim.sock").string(), "unplug " + word.substr(0, word.find(':')));
        Capture noDevice;
        ok = WaitForSteadyWindow([](const Capture& c) { return !Shows(c, kPageCardColour); }, noDevice, pid,
                                 options.out, "no-device.png") &&
             Save(noDevice, options.out, "no-device.png");
    }

    ::kill(pid, SIGTERM);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ok = Fail("the control center did not end after SIGTERM");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        ok = Fail("the control center ended with status " + std::to_string(status));
    const std::string log = readLog();
    if (ok && log.find("App Initialise done.") == std::string::npos)
        ok = Fail("the control center did not report its start");
    if (!ok)
        std::cerr << "---- the control center's output ----\n" << log << std::endl;
    return ok;
}
} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--program")
            options.program = value;
        else if (name == "--simulator")
            options.simulator = value;
        else if (name == "--resources")
            options.resources = value;
        else if (name == "--out")
            options.out = value;
    }
    if (options.program.empty() || options.simulator.empty() || options.resources.empty() ||
        options.out.empty())
    {
        std::cerr
            << "usage: slccshots --program <control center> --simulator <liblibusb.so> --resources <folder> "
               "--out <folder>"
            << std::endl;
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::cerr << "slccshots: no DISPLAY (run it through tools/with-display)" << std::endl;
        return 2;
    }
    fs::create_directories(options.out);
    char pattern[] = "/tmp/slccshots-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr)
        return Fail("cannot make a run folder") ? 0 : 1;
    const fs::path run = made;
    bool ok = false;
    try
    {
        ok = Run(options, run);
    }
    catch (const std::exception& error)
    {
        ok = Fail(error.what());
    }
    std::error_code ignored;
    fs::remove_all(run, ignored);
    return ok ? 0 : 1;
}
