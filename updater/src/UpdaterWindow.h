#pragma once

#include "UpdateManager/src/EventSource.h"
#include "UpdateManager/src/ProductEntry.h"
#include "updater/src/UpdaterPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::UpdateManager
{
class UpdateManager;
}

namespace Corvane::Updater
{

// The updater's window: downloads the product's latest version through its own update
// manager, installs it silently while showing the progress, and decides whether the control
// center is started again when the program ends.
class UpdaterWindow : public juce::DocumentWindow,
                      public UpdateManager::IEventListener<UpdateManager::ProductChangedEvent>,
                      public juce::Timer
{
public:
    // What the window does to the process, replaceable so that tests keep theirs.
    struct Hooks
    {
        std::function<void(int status)> exitProcess; // ends the process at once
        std::function<void()> quit;                  // stops the message loop
        std::chrono::milliseconds retryWait{200};    // pause after a download restart
        int timerMilliseconds = 50;
    };

    // The resource server used when none is given.
    static const char* DefaultServerAddress();

    UpdaterWindow(const std::string& productSku, const std::string& server, const std::string& affinity);
    UpdaterWindow(const std::string& productSku, const std::string& server, const std::string& affinity,
                  Hooks hooks);
    ~UpdaterWindow() override;

    // Describes the product, starts its download and shows the window; false (after the exit
    // hook) when the product is unknown or its download cannot start.
    virtual bool Start();
    virtual void Stop();

    void OnEvent(const UpdateManager::ProductChangedEvent& event) override;
    void timerCallback() override;
    void closeButtonPressed() override;
    void LaunchInstaller();

    bool IsRelaunchRequested() const { return m_relaunchRequested; }
    bool IsInstallComplete() const { return m_installComplete; }
    UpdaterPanel& Panel() { return m_panel; }
    UpdateManager::UpdateManager& Manager() { return *m_manager; }
    const UpdateManager::ProductKey& Key() const { return m_key; }

private:
    // Reads the window's product; on its absence reports it and makes the update fail.
    UpdateManager::ProductEntry* ReadProduct();
    double DownloadProgressOf(const UpdateManager::ProductEntry& entry) const;
    void ShowInstallFailedOrFinish(bool withMessage);

    Hooks m_hooks;
    UpdaterPanel m_panel;
    std::unique_ptr<UpdateManager::UpdateManager> m_manager;
    bool m_finished = false;
    UpdateManager::ProductKey m_key;
    bool m_relaunchRequested = false;
    bool m_installComplete = false;
    bool m_installStarted = false;
    int m_retryCount = 0;
    bool m_listening = false;
};

} // namespace Corvane::Updater
