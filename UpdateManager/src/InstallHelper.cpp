#include "UpdateManager/src/InstallHelper.h"

namespace Corvane::UpdateManager
{

std::string HelperCommand::ToText() const
{
    if (verb == "INSTALL")
        return verb + " " + (home.empty() ? std::string() : "\"" + home + "\" ") + " COMMAND \"" + path +
               "\"";
    if (verb == "UNINSTA")
        return verb + " \"" + path + "\"";
    return verb;
}

ArgvInstallHelper::ArgvInstallHelper(std::shared_ptr<ICommandRunner> runner,
                                     std::map<std::string, std::vector<std::string>> programs)
    : m_runner(std::move(runner)), m_programs(std::move(programs))
{
}

bool ArgvInstallHelper::RunHelperCommand(const HelperCommand& command)
{
    const auto program = m_programs.find(command.verb);
    if (!m_runner || program == m_programs.end() || program->second.empty())
        return false;
    std::vector<std::string> argv = program->second;
    if (!command.path.empty())
        argv.push_back(command.path);
    const ICommandRunner::Result result = m_runner->Run(argv);
    return result.started && result.exitStatus == 0;
}

} // namespace Corvane::UpdateManager
