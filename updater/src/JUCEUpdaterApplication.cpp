#include "updater/src/JUCEUpdaterApplication.h"

#include "logging/CLog.h"
#include "updater/src/UpdaterCommandLine.h"
#include "updater/src/UpdaterLookAndFeel.h"
#include "updater/src/UpdaterWindow.h"

#include <cstdlib>
#include <iostream>

namespace Corvane::Updater
{
namespace
{
std::vector<std::string> g_processArguments;
std::vector<std::string> g_relaunchArguments;
bool g_relaunchRequested = false;
} // namespace

JUCEUpdaterApplication::JUCEUpdaterApplication() = default;
JUCEUpdaterApplication::~JUCEUpdaterApplication() = default;

const juce::String JUCEUpdaterApplication::getApplicationVersion()
{
    return "1.0.0.0";
}

bool JUCEUpdaterApplication::RelaunchRequested()
{
    return g_relaunchRequested;
}

const std::vector<std::string>& JUCEUpdaterApplication::RelaunchArguments()
{
    return g_relaunchArguments;
}

std::vector<std::string>
JUCEUpdaterApplication::RelaunchCommandAfter(const UpdaterWindow& window,
                                             std::vector<std::string> relaunchArguments)
{
    if (!window.IsRelaunchRequested())
        return {};
    if (!window.IsInstallComplete())
        relaunchArguments.push_back("--disable-auto-update");
    return relaunchArguments;
}

void JUCEUpdaterApplication::SetProcessArguments(std::vector<std::string> arguments)
{
    g_processArguments = std::move(arguments);
}

void JUCEUpdaterApplication::initialise(const juce::String& /*commandLine*/)
{
    // The arguments as the process received them: JUCE's joined command line would lose the
    // boundaries between them.
    const UpdaterCommandLine options = UpdaterCommandLine::Parse(g_processArguments);
    g_relaunchArguments = options.relaunchArguments;
    if (!options.usable)
    {
        UpdaterCommandLine::PrintUsage(std::cout);
        CLog::Flush();
        std::exit(1);
    }
    m_lookAndFeel = std::make_unique<UpdaterLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel(m_lookAndFeel.get());
    m_window = std::make_unique<UpdaterWindow>(options.productSku, options.server, options.affinity);
    m_window->Start();
}

void JUCEUpdaterApplication::shutdown()
{
    if (m_window)
    {
        g_relaunchArguments = RelaunchCommandAfter(*m_window, g_relaunchArguments);
        g_relaunchRequested = !g_relaunchArguments.empty();
        m_window.reset();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

} // namespace Corvane::Updater
