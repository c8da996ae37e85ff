#pragma once

#include "UpdateManager/src/InstallHelper.h"
#include "UpdateManager/src/InstallTools.h"

#include <functional>
#include <mutex>

namespace UpdateTest
{

// Records the helper's commands and answers as the test says (true by default).
class FakeInstallHelper : public Corvane::UpdateManager::IInstallHelper
{
public:
    bool RunHelperCommand(const Corvane::UpdateManager::HelperCommand& command) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        commands.push_back(command);
        return answer ? answer(command) : true;
    }
    std::mutex mutex;
    std::vector<Corvane::UpdateManager::HelperCommand> commands;
    std::function<bool(const Corvane::UpdateManager::HelperCommand&)> answer;
};

// Records every argument vector; the answer is scripted (exit status 0 by default).
class FakeCommandRunner : public Corvane::ICommandRunner
{
public:
    Result Run(const std::vector<std::string>& argv) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(argv);
        if (answer)
            return answer(argv);
        Result result;
        result.started = true;
        result.exitStatus = 0;
        return result;
    }
    std::mutex mutex;
    std::vector<std::vector<std::string>> calls;
    std::function<Result(const std::vector<std::string>&)> answer;
};

// Installs the fakes as the process's install tools while it lives.
class FakeInstallTools
{
public:
    explicit FakeInstallTools(const std::string& mountBase)
        : helper(std::make_shared<FakeInstallHelper>()), runner(std::make_shared<FakeCommandRunner>()),
          m_saved(Corvane::UpdateManager::GetInstallTools())
    {
        Corvane::UpdateManager::InstallTools tools;
        tools.helper = helper;
        tools.runner = runner;
        tools.openCommand = {"opener"};
        tools.mountCommand = {"mounter"};
        tools.unmountCommand = {"unmounter"};
        tools.mountBase = mountBase;
        Corvane::UpdateManager::SetInstallTools(tools);
    }
    ~FakeInstallTools() { Corvane::UpdateManager::SetInstallTools(m_saved); }

    std::shared_ptr<FakeInstallHelper> helper;
    std::shared_ptr<FakeCommandRunner> runner;

private:
    Corvane::UpdateManager::InstallTools m_saved;
};

} // namespace UpdateTest
