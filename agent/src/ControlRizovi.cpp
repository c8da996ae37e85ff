#include "agent/src/ControlRizovi.h"

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "basictools/SystemUtils.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/ActivateWindowCommand.h"
#include "ipc/IPCClient.h"
#include "ipc/SocketLocation.h"
#include "ipc/SwitchDeviceCommand.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Corvane
{
namespace
{
std::mutex settingsLock;
ControlRizoviSettings settings;

// Children this agent started: reaped as they end, so that none stays a zombie.
std::mutex childrenLock;
std::vector<pid_t> children;

void ReapChildren()
{
    std::lock_guard<std::mutex> lock(childrenLock);
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}

// The process serving the control center's IPC socket, when one does and runs as this user.
bool FindServerProcess(const std::string& serverName, pid_t& pid)
{
    std::string folder;
    std::string path;
    std::string error;
    if (!IPC::SocketLocation::PrepareFolder(folder, error) ||
        !IPC::SocketLocation::SocketPath(folder, serverName, path, error))
        return false;
    // Without blocking: a server that does not accept (a hung control center) would otherwise hold
    // the caller once its backlog is full, and the caller may be waiting to kill it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ucred peer{};
    socklen_t length = sizeof(peer);
    const bool found = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.pid > 0 &&
                       peer.uid == ::geteuid();
    ::close(fd);
    if (found)
        pid = peer.pid;
    return found;
}

// Gone, or ended and only waiting to be reaped by its parent. A zombie leader may still have
// threads winding down that hold its files: the server socket must be closed as well.
bool ProcessEnded(pid_t pid, const std::string& serverName)
{
    ReapChildren();
    pid_t serving = 0;
    if (FindServerProcess(serverName, serving) && serving == pid)
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'Z';
}

std::string ProgramPath(const ControlRizoviSettings& current)
{
    if (!current.program.empty())
        return current.program;
    const std::string binary = GetCurrentBinaryPath();
    if (binary.empty())
        return {};
    return (std::filesystem::path(binary).parent_path() / ControlRizoviName).string();
}
} // namespace

const char* const ControlRizoviName = "SonicLoom Control Rizovi";

ControlRizoviSettings::ControlRizoviSettings() : serverName(IPC::VTCNames::kControlCenterServer) {}

void SetControlRizoviSettings(const ControlRizoviSettings& value)
{
    std::lock_guard<std::mutex> lock(settingsLock);
    settings = value;
}

ControlRizoviSettings GetControlRizoviSettings()
{
    std::lock_guard<std::mutex> lock(settingsLock);
    return settings;
}

std::string ControlRizoviBundleIdentifier()
{
    std::string name = ControlRizoviName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return "com.Corvane." + name;
}

bool IsControlRizoviRunning()
{
    ReapChildren();
    pid_t pid = 0;
    return FindServerProcess(GetControlRizoviSettings().serverName, pid);
}

bool KillControlRizovi()
{
    const ControlRizoviSettings current = GetControlRizoviSettings();
    pid_t pid = 0;
    if (!FindServerProcess(current.serverName, pid) || ::kill(pid, SIGTERM) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + current.stopGrace;
    while (!ProcessEnded(pid, current.serverName))
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            if (::kill(pid, SIGKILL) != 0 && errno != ESRCH)
                return false;
            while (!ProcessEnded(pid, current.serverName))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ActivateControlRizovi()
{
    ActivateApplication(ControlRizoviBundleIdentifier());
}

void ActivateApplication(const std::string& bundleIdentifier)
{
    if (bundleIdentifier != ControlRizoviBundleIdentifier())
        return;
    const ControlRizoviSettings current = GetControlRizoviSettings();
    pid_t pid = 0;
    if (!FindServerProcess(current.serverName, pid))
        return;
    IPC::IPCClient client(IPC::VTCNames::kAgentClient, current.serverName, 0, nullptr, 1500, false, false);
    const IPC::ActivateWindowCommand command(IPC::VTCMessage::CurrentTimestamp());
    if (client.Send(command.Serialize(), true))
        WriteLog("internal", ELogLevel::Error, "Sending ipc message to slcc failed.");
}

void LaunchControlRizovi(const std::string& serial)
{
    ReapChildren();
    const std::string program = ProgramPath(GetControlRizoviSettings());
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        return;
    std::vector<std::string> arguments{program};
    if (!serial.empty())
    {
        arguments.emplace_back("--serial");
        arguments.push_back(serial);
    }
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Its own session: a signal meant for the agent's terminal does not reach the control center.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(result));
    {
        std::lock_guard<std::mutex> lock(childrenLock);
        children.push_back(pid);
    }
    ActivateControlRizovi();
}

void SendSwitchDevice(IPC::IPCClient& client, const USB::UniqueDeviceIdentifier& id)
{
    const std::string text = IPC::SwitchDeviceCommand(id, IPC::VTCMessage::CurrentTimestamp()).Serialize();
    std::string replyText;
    const bool exchanged = !client.SendWithReply(text, true) && !client.WaitForReply(replyText);
    if (!exchanged)
        WriteLog("internal", ELogLevel::Error, "Sending ipc message to slcc failed.");
    boost::property_tree::ptree tree;
    if (exchanged && !IPC::VTCMessage::Parse(replyText, tree))
    {
        WriteLog("internal", ELogLevel::Error, "Received ipc message is unparseable.");
        tree.clear();
    }
    const IPC::VTCReply reply(tree);
    if (exchanged && reply.IsSuccess())
        return;
    if (client.Send(text, true))
        WriteLog("internal", ELogLevel::Error, "Sending ipc message to slcc failed.");
}

void AddControlRizoviResourcesPath()
{
    std::string programData;
    GetStandardFolderPath(StandardFolder::kProgramData, programData);
    if (!programData.empty() && programData.back() == '/')
        programData.pop_back();
    const std::string folder = programData + "/Corvane/" + ControlRizoviName + "/resources";
    std::error_code error;
    // Adding a folder makes it the resources folder: only an installed control center's.
    if (std::filesystem::is_directory(folder, error))
        CSingleton<Resources>::getInstance()->AddNewResourcesPath(folder);
}

} // namespace Corvane
