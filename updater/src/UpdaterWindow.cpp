#include "updater/src/UpdaterWindow.h"

#include "UpdateManager/src/ApplicationUpdate.h"
#include "UpdateManager/src/UpdateManager.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <cstdlib>
#include <iostream>
#include <thread>

namespace Corvane::Updater
{
namespace um = Corvane::UpdateManager;

namespace
{
constexpr int kMaxRestarts = 4; // restarts allowed in a row beyond the first pause

void ExitNow(int status)
{
    CLog::Flush();
    std::exit(status);
}

void QuitLoop()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
} // namespace

const char* UpdaterWindow::DefaultServerAddress()
{
    return "https://resources.sonicloom.com";
}

UpdaterWindow::UpdaterWindow(const std::string& productSku, const std::string& server,
                             const std::string& affinity)
    : UpdaterWindow(productSku, server, affinity, Hooks())
{
}

UpdaterWindow::UpdaterWindow(const std::string& productSku, const std::string& server,
                             const std::string& affinity, Hooks hooks)
    : juce::DocumentWindow("Auto Update", juce::Colour(0xffd3d3d3), juce::DocumentWindow::closeButton, true),
      m_hooks(std::move(hooks)), m_panel(
                                     "main", [this] { LaunchInstaller(); }, [this] { closeButtonPressed(); }),
      m_manager(std::make_unique<um::UpdateManager>("", server.empty() ? DefaultServerAddress() : server,
                                                    "mac", 0, um::UpdateManager::Headers{})),
      m_key(productSku, "soft", "0")
{
    if (!m_hooks.exitProcess)
        m_hooks.exitProcess = ExitNow;
    if (!m_hooks.quit)
        m_hooks.quit = QuitLoop;
    if (!affinity.empty())
        m_manager->SetCustomHeaders({{um::ApplicationUpdate::AffinityHeaderName(), affinity}});
}

UpdaterWindow::~UpdaterWindow()
{
    Stop();
    clearContentComponent();
}

bool UpdaterWindow::Start()
{
    m_panel.setBounds(0, 0, 500, 120);
    setBackgroundColour(juce::Colour(0xfff7f7f7));
    setOpaque(true);
    m_retryCount = 0;
    m_manager->RefreshProductDescription(um::ProductInfo(m_key, m_key.id, "0.0"));
    m_manager->um::EventSource<um::ProductChangedEvent>::AddListener(this);
    m_listening = true;
    try
    {
        const std::uint32_t state = m_manager->GetProductInfo(m_key).installer.GetState();
        if (state == um::StateUnknown || state == um::StateError)
        {
            m_hooks.exitProcess(1);
            return false;
        }
    }
    catch (const std::out_of_range&)
    {
        m_hooks.exitProcess(1);
        return false;
    }
    if (!m_manager->LaunchDownload(m_key, um::UpdateManager::Restart, "", ""))
    {
        m_hooks.exitProcess(1);
        return false;
    }
    m_panel.SetMessage("Downloading latest version...");

    setUsingNativeTitleBar(false);
    setTitleBarHeight(46);
    setSize(m_panel.getWidth(), m_panel.getHeight());
    centreWithSize(getWidth(), getHeight());
    setTitleBarTextCentred(true);
    setVisible(true);
    setContentNonOwned(&m_panel, true);
    toFront(true);
    setAlwaysOnTop(true);
    startTimer(m_hooks.timerMilliseconds);
    return true;
}

void UpdaterWindow::Stop()
{
    stopTimer();
    if (m_listening)
        m_manager->um::EventSource<um::ProductChangedEvent>::RemoveListener(this);
    m_listening = false;
}

um::ProductEntry* UpdaterWindow::ReadProduct()
{
    try
    {
        return &m_manager->GetProductInfo(m_key);
    }
    catch (const std::out_of_range&)
    {
        std::cout << "Error: Product " << m_key.id << " not found" << std::flush;
        m_panel.SetMessage("Update failed.");
        m_finished = true;
        m_relaunchRequested = true;
        return nullptr;
    }
}

double UpdaterWindow::DownloadProgressOf(const um::ProductEntry& entry) const
{
    return entry.downloader ? m_manager->DownloadProgress(*entry.downloader) : 0.0;
}

void UpdaterWindow::ShowInstallFailedOrFinish(bool withMessage)
{
    if (m_installStarted)
    {
        m_panel.SetMessage("Install failed.");
        m_panel.ShowInstallFailed();
        return;
    }
    if (withMessage)
        m_panel.SetMessage("Update failed.");
    m_finished = true;
    m_relaunchRequested = true;
}

void UpdaterWindow::OnEvent(const um::ProductChangedEvent& /*event*/)
{
    um::ProductEntry* entry = ReadProduct();
    if (entry == nullptr)
        return;
    const std::uint32_t state = entry->installer.GetState();
    WriteLog("download", ELogLevel::Info,
             "ProductChangedEvent caught into UpdaterWindow for product:", m_key.id,
             " status:", um::GetStateText(state));
    switch (state)
    {
    case um::StateUpdateNeeded:
    case um::StateDownloading:
        m_retryCount = 0;
        m_panel.SetMessage("Downloading latest version...");
        m_panel.SetProgress(DownloadProgressOf(*entry));
        break;
    case um::StateDownloadPaused:
    case um::StateDownloadInterrupted:
        if (m_retryCount++ > kMaxRestarts)
        {
            m_panel.SetProgress(0.0);
            m_panel.SetMessage("Update failed.");
            m_finished = true;
            m_relaunchRequested = true;
        }
        else
        {
            m_manager->LaunchDownload(m_key, 0, "", "");
            std::this_thread::sleep_for(m_hooks.retryWait);
        }
        break;
    case um::StateDownloadError:
    case um::StateError:
        m_panel.SetProgress(0.0);
        ShowInstallFailedOrFinish(true);
        break;
    case um::StateInstallError:
        // A silent installation that failed ends here: without this the window would wait forever.
        if (!m_installStarted)
            std::cout << "Update status not handled: " << state << std::flush;
        else
            ShowInstallFailedOrFinish(true);
        break;
    case um::StateInstallerAvailable:
        if (!m_installStarted)
        {
            m_installStarted = true;
            m_manager->LaunchInstall(m_key, true, "", "", "");
            m_panel.SetMessage("Install in progress...");
            m_panel.SetProgress(-1.0);
        }
        break;
    case um::StateInstalling:
        m_panel.SetMessage("Install in progress...");
        m_panel.SetProgress(entry->installer.progress.load());
        break;
    case um::StateInstallComplete:
        m_manager->StopDownload(m_key);
        m_relaunchRequested = true;
        m_installComplete = true;
        m_finished = true;
        closeButtonPressed();
        break;
    default:
        std::cout << "Update status not handled: " << state << std::flush;
        break;
    }
}

void UpdaterWindow::timerCallback()
{
    m_manager->UpdateProductStates();
    m_manager->ProcessCompletedInstalls();
    if (um::ProductEntry* entry = ReadProduct())
    {
        switch (entry->installer.GetState())
        {
        case um::StateDownloading:
            m_panel.SetProgress(DownloadProgressOf(*entry));
            break;
        case um::StateDownloadError:
        case um::StateError:
            ShowInstallFailedOrFinish(false);
            break;
        case um::StateInstallError:
            if (m_installStarted)
                ShowInstallFailedOrFinish(false);
            break;
        case um::StateInstalling:
        {
            const double progress = entry->installer.progress.load();
            if (progress >= 0.0)
                m_panel.SetProgress(progress);
            break;
        }
        default:
            break;
        }
    }
    if (m_finished)
        closeButtonPressed();
}

void UpdaterWindow::closeButtonPressed()
{
    m_hooks.quit();
}

void UpdaterWindow::LaunchInstaller()
{
    m_manager->RefreshProductDescription(m_key);
    if (m_manager->LaunchInstall(m_key, false, "", "", ""))
        setAlwaysOnTop(false);
}

} // namespace Corvane::Updater
