#pragma once

#include "platform/process/ICommandRunner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// One request to the install helper. The parts travel separately, so a path holding quotes
// or blanks can never change what the helper is asked to do.
struct HelperCommand
{
    std::string verb; // "INSTALL", "UNINSTA" or "CREAVTC"
    std::string home; // INSTALL: the user's home folder, empty when unknown
    std::string path; // INSTALL: the installer; UNINSTA: the uninstaller

    // The command as the logs show it.
    std::string ToText() const;
};

// The helper that installs and uninstalls products on behalf of the update manager's install
// thread. The programs hold one process-wide (see InstallTools); tests put in a fake.
class IInstallHelper
{
public:
    virtual ~IInstallHelper() = default;
    // True when the helper carried the command out.
    virtual bool RunHelperCommand(const HelperCommand& command) = 0;
};

// The helper without privileges of its own: each verb maps to a configured argument vector to
// which the command's path is appended; success is an exit status of 0. A verb without a
// configured program fails.
class ArgvInstallHelper : public IInstallHelper
{
public:
    ArgvInstallHelper(std::shared_ptr<ICommandRunner> runner,
                      std::map<std::string, std::vector<std::string>> programs);
    bool RunHelperCommand(const HelperCommand& command) override;

private:
    std::shared_ptr<ICommandRunner> m_runner;
    std::map<std::string, std::vector<std::string>> m_programs;
};

} // namespace Corvane::UpdateManager
