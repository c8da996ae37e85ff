#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Updater
{

class UpdaterWindow;
class UpdaterLookAndFeel;

// The updater's JUCE application: reads the command line, opens the window and, when the loop
// ends, decides whether the control center is started again.
class JUCEUpdaterApplication : public juce::JUCEApplication
{
public:
    JUCEUpdaterApplication();
    ~JUCEUpdaterApplication() override;

    const juce::String getApplicationName() override { return "Updater"; }
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;

    // The relaunch decision taken at shutdown, read by the process entry.
    static bool RelaunchRequested();
    static const std::vector<std::string>& RelaunchArguments();
    // The command to start once the window has gone: empty unless it asked for the relaunch;
    // "--disable-auto-update" ends it after an update that did not complete.
    static std::vector<std::string> RelaunchCommandAfter(const UpdaterWindow& window,
                                                         std::vector<std::string> relaunchArguments);
    // The process arguments after the program path, byte for byte.
    static void SetProcessArguments(std::vector<std::string> arguments);

private:
    std::unique_ptr<UpdaterWindow> m_window;
    std::unique_ptr<UpdaterLookAndFeel> m_lookAndFeel;
};

} // namespace Corvane::Updater
