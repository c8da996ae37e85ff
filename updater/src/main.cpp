#include "logging/CLog.h"
#include "updater/src/JUCEUpdaterApplication.h"
#include "updater/src/UpdaterRelaunch.h"

#include <juce_gui_basics/juce_gui_basics.h>

using Corvane::Updater::JUCEUpdaterApplication;

namespace
{
juce::JUCEApplicationBase* CreateApplication()
{
    return new JUCEUpdaterApplication();
}
} // namespace

int main(int argc, char* argv[])
{
    JUCEUpdaterApplication::SetProcessArguments(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    juce::JUCEApplicationBase::createInstance = &CreateApplication;
    juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
    if (JUCEUpdaterApplication::RelaunchRequested() && !JUCEUpdaterApplication::RelaunchArguments().empty())
    {
        Corvane::Updater::Relaunch(JUCEUpdaterApplication::RelaunchArguments());
        return 1;
    }
    CLog::Flush();
    return 0;
}
