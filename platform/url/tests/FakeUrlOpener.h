#pragma once

#include "platform/url/UrlOpener.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Testing
{

// While it lives, the process's URL opener only records what it would hand to xdg-open, so
// that tests of clickable links and help pages start no browser. `exitStatus` is what the
// recorded "xdg-open" answers.
class FakeUrlOpener
{
public:
    FakeUrlOpener() : recorder(std::make_shared<Recorder>()), saved(UrlOpener::Shared())
    {
        UrlOpener::SetShared(std::make_shared<UrlOpener>(recorder));
    }
    ~FakeUrlOpener() { UrlOpener::SetShared(saved); }
    FakeUrlOpener(const FakeUrlOpener&) = delete;
    FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

    // The argument vectors run so far.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::lock_guard<std::mutex> lock(recorder->mutex);
        return recorder->calls;
    }
    void SetExitStatus(int status)
    {
        std::lock_guard<std::mutex> lock(recorder->mutex);
        recorder->exitStatus = status;
    }

private:
    struct Recorder : ICommandRunner
    {
        Result Run(const std::vector<std::string>& argv) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(argv);
            Result result;
            result.started = true;
            result.exitStatus = exitStatus;
            return result;
        }
        mutable std::mutex mutex;
        std::vector<std::vector<std::string>> calls;
        int exitStatus = 0;
    };

    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<UrlOpener> saved;
};

} // namespace Corvane::Testing
