#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Corvane
{
class ICommandRunner;
}

namespace Corvane::SonicLoom
{

class PlainMainView;
class SonicloomController;

// The control center: at once the framework application and its main window. It creates the
// device controller and the main view, wires them, starts the controller and shows the view in a
// fixed-size window; at the end it destroys both before the process-wide singletons go.
class SonicloomApplication : public juce::DocumentWindow, public juce::JUCEApplication
{
public:
    static constexpr const char* kName = "SonicLoom Control Rizovi";

    SonicloomApplication();
    ~SonicloomApplication() override;

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    const juce::String getApplicationName() override { return kName; }
    const juce::String getApplicationVersion() override;
    // A second start hands its command line to the running one and ends; that one ignores it.
    bool moreThanOneInstanceAllowed() override { return false; }
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }
    void closeButtonPressed() override { systemRequestedQuit(); }

    // The runner of the service manager's commands for the agent's registration; the real one
    // unless a test sets another (not owned).
    void SetCommandRunner(ICommandRunner* runner) { commandRunner = runner; }

    SonicloomController* GetController() const { return controller.get(); }
    PlainMainView* GetMainView() const { return view.get(); }

private:
    void RegisterAgent();
    // Destroys the view, then the controller (which joins its threads).
    void ReleaseViewAndController();

    std::unique_ptr<SonicloomController> controller;
    std::unique_ptr<PlainMainView> view;
    ICommandRunner* commandRunner = nullptr;
    std::unique_ptr<juce::Timer> quitWatch;
};

// The process entry's factory: a new application whose window is set up but not shown.
juce::JUCEApplicationBase* CreateApplicationInstance();

} // namespace Corvane::SonicLoom
