#include "agent/src/ControlRizovi.h"
#include "agent/src/LoomAgent.h"
#include "agent/src/SonicLoomAgentController.h"

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "basictools/SystemUtils.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <filesystem>

#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

namespace Corvane
{
namespace
{
std::atomic<bool> quitRequested{false};

extern "C" void OnQuitSignal(int)
{
    quitRequested = true;
}

// Signals may only set a flag; the message thread turns it into an orderly quit.
class SignalWatch : public juce::Timer
{
public:
    void timerCallback() override
    {
        if (quitRequested)
        {
            stopTimer();
            juce::JUCEApplicationBase::quit();
        }
    }
};

// "--start-delay-ms N" shortens the pause before start-up (tests, `make run`).
int StartDelayMs(const juce::String& commandLine)
{
    const juce::StringArray args = juce::StringArray::fromTokens(commandLine, true);
    const int index = args.indexOf("--start-delay-ms");
    return index >= 0 && index + 1 < args.size() ? juce::jmax(0, args[index + 1].getIntValue()) : 3000;
}

// The device descriptions and the base parameters are read from the resources beside the program.
void UseProgramResources()
{
    Resources& resources = *CSingleton<Resources>::getInstance();
    const std::filesystem::path folder =
        std::filesystem::path(GetCurrentBinaryPath()).parent_path() / "resources";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        resources.SetResourcesFolder(folder.string() + "/");
}
// The log goes to the console as "log.conf" beside the program says and, for the agent that runs,
// to "agent.log" in the user's log folder: a refused second agent leaves that file to the first.
void ConfigureLogging(bool toFile)
{
    std::string configuration;
    CSingleton<Resources>::getInstance()->GetFilePath("log.conf", configuration, false);
    CSingleton<CLog>::getInstance()->Init(configuration, toFile ? GetUserLogFolder() + "agent.log" : "",
                                          false, false);
}
} // namespace

template <typename Controller> bool LoomAgent<Controller>::TakeInstanceLock()
{
    instanceLock = std::make_unique<AgentInstanceLock>(AgentInstanceLock::DefaultPath());
    const bool acquired = instanceLock->Acquire();
    ConfigureLogging(acquired);
    if (acquired)
        return true;
    const std::string line =
        instanceLock->Holder() != 0
            ? "An agent is already running (pid " + std::to_string(instanceLock->Holder()) + ")"
            : "Cannot take the agent's lock " + AgentInstanceLock::DefaultPath();
    WriteLog("agent", ELogLevel::Error, line);
    CLog::Flush();
    std::cerr << line << std::endl;
    setApplicationReturnValue(1);
    return false;
}

template <typename Controller> void LoomAgent<Controller>::initialise(const juce::String& commandLine)
{
    // From the start on, a quit signal ends the agent in order (its lock taken or not).
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    signalWatch = std::make_unique<SignalWatch>();
    signalWatch->startTimer(100);
    UseProgramResources();
    if (!TakeInstanceLock())
    {
        quit();
        return;
    }
    // The devices need a moment after log-in before they answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(StartDelayMs(commandLine)));
    try
    {
        AddControlRizoviResourcesPath();
        controller = std::make_unique<Controller>();
        controller->Init(commandLine.toStdString(), true, false);
    }
    catch (const std::exception& e)
    {
        WriteLog("agent", ELogLevel::Error, "Agent start-up failed: ", e.what());
        systemRequestedQuit();
    }
}

} // namespace Corvane

START_JUCE_APPLICATION(Corvane::LoomAgent<Corvane::SonicLoomAgentController>)
