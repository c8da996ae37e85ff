#include "slcc/src/app/SonicloomApplication.h"

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "basictools/SystemUtils.h"
#include "basictools/stlutils/PathUtils.h"
#include "ipc/AgentRegistration.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/CvLookAndFeel.h"
#include "logging/CLog.h"
#include "logging/Log.h"
#include "platform/process/SpawnCommandRunner.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/app/CommandLineOptions.h"
#include "slcc/src/gui/PlainMainView.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#ifndef SL_PROGRAM_VERSION
#define SL_PROGRAM_VERSION "0.0.0.0"
#endif

namespace Corvane::SonicLoom
{
namespace
{
std::atomic<bool> quitSignalled{false};

extern "C" void OnQuitSignal(int)
{
    quitSignalled = true;
}

// A signal may only set a flag: the message thread turns it into an orderly quit (Ctrl-C, or the
// agent or `make run` ending the program).
class QuitSignalWatch : public juce::Timer
{
public:
    void timerCallback() override
    {
        if (!quitSignalled)
            return;
        stopTimer();
        if (juce::JUCEApplicationBase* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    }
};

// Resources are looked up in "resources" beside the program, where the build and `make run` put
// them; without that folder the resources folder stays as it is.
void UseProgramResources()
{
    const std::filesystem::path folder =
        std::filesystem::path(GetCurrentBinaryPath()).parent_path() / "resources";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.string() + "/");
}
} // namespace

SonicloomApplication::SonicloomApplication()
    : juce::DocumentWindow(kName, juce::Colours::black,
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    WriteLog("gui", ELogLevel::Info, "SLCC Window Contruction.");
    setUsingNativeTitleBar(true);
    setResizable(false, false);
    setWantsKeyboardFocus(true);
    setBackgroundColour(juce::Colour(0xFF000000));
    repaint();
}

SonicloomApplication::~SonicloomApplication()
{
    ReleaseViewAndController();
}

const juce::String SonicloomApplication::getApplicationVersion()
{
    return SL_PROGRAM_VERSION;
}

void SonicloomApplication::initialise(const juce::String& commandLineText)
{
    const std::string commandLine = commandLineText.toStdString();
    WriteLog("init", ELogLevel::Notice, "App Initialise.");
    WriteLog("init", ELogLevel::Notice, "Command line:", commandLine);
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    quitWatch = std::make_unique<QuitSignalWatch>();
    quitWatch->startTimer(100);
    UseProgramResources();
    juce::LookAndFeel::setDefaultLookAndFeel(CSingleton<JuceCorvaneLib::CvLookAndFeel>::getInstance());

    // The preferences live in the user's configuration folder, not among the program's resources.
    controller = std::make_unique<SonicloomController>(SonicloomControllerBase::SupportedProductIds,
                                                       PreferencesType::ReadWrite,
                                                       GetUserConfigFolder() + Preferences::DefaultFileName);
    view = std::make_unique<PlainMainView>();
    RegisterAgent();
    const CommandLineOptions options = CommandLineOptions::Parse(commandLine);

    std::string logConfiguration;
    if (CSingleton<Resources>::getInstance()->GetFilePath("log.conf", logConfiguration, false))
    {
        CSingleton<CLog>::getInstance()->Init(logConfiguration, "", false, true);
        CSingleton<Resources>::getInstance()->SetResourcesFolder(
            stlutils::get_parent_folder(logConfiguration));
    }

    view->SetParameterOwner(controller.get());
    view->SetRebuildFunction([this] { controller->ReloadBaseUiInGuiThread(); });
    controller->SetMainView(view.get());

    try
    {
        controller->Init(options.serial, false, true);
        if (!controller->StartIpcServer())
            WriteLog("init", ELogLevel::Error, "The IPC server \"SlccServer\" could not start.");
        WriteLog("gui", ELogLevel::Info, "SLCC Window Initialization.");
        centreWithSize(view->getWidth(), view->getHeight());
        setContentNonOwned(view.get(), true);
        setVisible(true);
        view->GetViewComp().InitOpenGLRendering();
        if (auto* statusBar = view->FindComponent("Upgrade Status Bar"))
            statusBar->setVisible(false);
        toFront(true);
        WriteLog("init", ELogLevel::Notice, "App Initialise done.");
        if (auto* button = view->FindComponent("Preferences Button"); button != nullptr && options.settings)
        {
            juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
            const juce::MouseEvent event(source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, button, button,
                                         juce::Time(), {}, juce::Time(), 0, false);
            button->mouseDown(event);
            button->mouseExit(event);
        }
        setBoundsConstrained(getBounds());
        view->grabKeyboardFocus();
    }
    catch (const std::exception& error)
    {
        WriteLog("init", ELogLevel::Error, "Start-up failed: ", error.what());
        systemRequestedQuit();
    }
}

void SonicloomApplication::shutdown()
{
    WriteLog("exit", ELogLevel::Info, "Shutdown called");
    quitWatch.reset();
    // The controller's threads and the view's widgets may still log and paint: both go before the
    // logger and the look and feel.
    ReleaseViewAndController();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    CSingleton<JuceCorvaneLib::CvLookAndFeel>::deleteInstance();
    CSingleton<JuceCorvaneLib::CorvaneImageManager>::deleteInstance();
    CSingleton<CLog>::getInstance();
    CLog::Flush();
    CSingleton<CLog>::deleteInstance();
}

void SonicloomApplication::ReleaseViewAndController()
{
    if (controller)
        controller->SetMainView(nullptr);
    // The OpenGL context goes first, through the root view, which makes a waiting frame give up:
    // the window would otherwise wait for the render thread while it waits for this thread.
    if (view)
        view->GetViewComp().DestroyOpenGLContext();
    clearContentComponent();
    view.reset();
    controller.reset();
}

void SonicloomApplication::RegisterAgent()
{
    SpawnCommandRunner spawn;
    ICommandRunner& runner = commandRunner != nullptr ? *commandRunner : spawn;
    // No unit file is installed with a build: nothing to register, and start-up goes on.
    const std::string unit = IPC::GetAgentUnitFilePath();
    std::error_code error;
    if (!std::filesystem::exists(unit, error))
    {
        WriteLog("init", ELogLevel::Notice, "No agent unit file at ", unit, ": the agent is not registered.");
        return;
    }
    if (!IPC::IsAgentRunning(runner) && IPC::UnloadAgent(runner) == 0)
        IPC::LoadAgent(runner);
}

juce::JUCEApplicationBase* CreateApplicationInstance()
{
    auto* application = new SonicloomApplication();
    return static_cast<juce::JUCEApplication*>(application);
}

} // namespace Corvane::SonicLoom
