#include "slcc/src/Controller/GuiThreadHandOff.h"

#include "logging/CLog.h"
#include "slcc/src/Controller/CallInGuiThreadMessage.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Corvane::SonicLoom
{
namespace
{
// Completion of one synchronous hand-off. It completes when the last copy of the posted work is
// destroyed: after the work ran, after it threw, or when the message was dropped unexecuted.
struct Completion
{
    std::mutex lock;
    std::condition_variable condition;
    bool done = false;
};

struct CompletionGuard
{
    explicit CompletionGuard(std::shared_ptr<Completion> c) : completion(std::move(c)) {}
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;
    std::shared_ptr<Completion> completion;
    ~CompletionGuard()
    {
        std::lock_guard<std::mutex> lock(completion->lock);
        completion->done = true;
        completion->condition.notify_all();
    }
};
} // namespace

GuiThreadHandOff::GuiThreadHandOff()
{
    // The listener's weak-reference record is made lazily by the first post; made here, on the
    // owner's thread, so that workers posting at the same time never race to create it.
    [[maybe_unused]] const juce::WeakReference<juce::MessageListener> self(this);
}

void GuiThreadHandOff::CallInGuiThread(std::function<void()> work)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager != nullptr && manager->isThisTheMessageThread())
    {
        work();
        return;
    }
    postMessage(new CallInGuiThreadMessage(std::move(work)));
}

void GuiThreadHandOff::CallInGuiThreadSync(std::function<void()> work)
{
    auto completion = std::make_shared<Completion>();
    {
        auto guard = std::make_shared<CompletionGuard>(completion);
        CallInGuiThread([guard, work = std::move(work)] { work(); });
    }
    std::unique_lock<std::mutex> lock(completion->lock);
    completion->condition.wait(lock, [&] { return completion->done; });
}

void GuiThreadHandOff::handleMessage(const juce::Message& message)
{
    const auto* call = dynamic_cast<const CallInGuiThreadMessage*>(&message);
    if (call == nullptr || !call->work)
    {
        CSingleton<CLog>::getInstance()->buildLog("parameters", ELogLevel::Error,
                                                  "A bad message was sent to the GUI thread");
        return;
    }
    try
    {
        call->work();
    }
    catch (const std::exception& e)
    {
        CSingleton<CLog>::getInstance()->buildLog("parameters", ELogLevel::Error,
                                                  "Work handed to the GUI thread failed: ", e.what());
    }
    catch (...)
    {
        CSingleton<CLog>::getInstance()->buildLog("parameters", ELogLevel::Error,
                                                  "Work handed to the GUI thread failed");
    }
}

} // namespace Corvane::SonicLoom
