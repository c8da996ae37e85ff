#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Corvane::Updater
{

// The content of the updater window: a status line and a progress bar, and the two buttons
// offered when an installation failed.
class UpdaterPanel : public juce::Component, public juce::Button::Listener
{
public:
    using Callback = std::function<void()>;

    UpdaterPanel(const juce::String& name, Callback launchCallback, Callback quitCallback);
    ~UpdaterPanel() override;

    void SetMessage(const juce::String& text);
    // Below 0 or above 1 the bar shows its moving stripes.
    void SetProgress(double value) { m_progress = value; }
    double GetProgress() const { return m_progress; }
    // Hides the bar and offers "Launch Installer" and "Quit".
    void ShowInstallFailed();

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label& Message() { return m_message; }
    juce::ProgressBar& Bar() { return m_bar; }
    juce::TextButton& LaunchButton() { return m_launch; }
    juce::TextButton& QuitButton() { return m_quit; }

private:
    double m_progress = 0.0;
    juce::Label m_message{"message", ""};
    juce::ProgressBar m_bar{m_progress};
    juce::TextButton m_launch{"Launch Installer"};
    juce::TextButton m_quit{"Quit"};
    Callback m_launchCallback;
    Callback m_quitCallback;
};

} // namespace Corvane::Updater
