#include "updater/src/UpdaterRelaunch.h"

#include "logging/CLog.h"

#include <unistd.h>

namespace Corvane::Updater
{

void Relaunch(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    CLog::Flush();
    ::execv(arguments.front().c_str(), argv.data());
}

} // namespace Corvane::Updater
