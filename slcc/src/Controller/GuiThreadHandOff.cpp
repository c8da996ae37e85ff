#include "slcc/src/Controller/GuiThreadHandOff.h"

#include "logging/Log.h"
#include "slcc/src/Controller/CallInGuiThreadMessage.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <condition_variable>
#include <thread>

namespace Corvane::SonicLoom
{

// One synchronous hand-off. It runs at most once, from its message or from a message thread that
// serves hand-offs while it waits; it is finished when it ran, or unrun once it can no longer run.
struct GuiThreadHandOff::SyncCall
{
    explicit SyncCall(std::function<void()> w) : work(std::move(w)) {}

    // True when this caller claimed the work and must run it.
    bool Claim()
    {
        std::lock_guard<std::mutex> guard(lock);
        if (claimed)
            return false;
        claimed = true;
        return true;
    }
    void Finish()
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        condition.notify_all();
    }
    // Finishes an unclaimed call without running it; a claimed one is finished by its runner.
    void Abandon()
    {
        if (Claim())
            Finish();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> guard(lock);
        condition.wait(guard, [this] { return done; });
    }

    std::function<void()> work;
    std::mutex lock;
    std::condition_variable condition;
    bool claimed = false;
    bool done = false;
};

namespace
{
void LogFailure(const char* what)
{
    if (what != nullptr)
        WriteLog("parameters", ELogLevel::Error, "Work handed to the GUI thread failed: ", what);
    else
        WriteLog("parameters", ELogLevel::Error, "Work handed to the GUI thread failed");
}
} // namespace

void GuiThreadHandOff::CallInGuiThreadAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    juce::Timer::callAfterDelay(static_cast<int>(delay.count()),
                                [token = std::weak_ptr<bool>(alive), work = std::move(work)]
                                {
                                    if (token.lock())
                                        RunLogged(work);
                                });
}

// Receives the hand-off's messages on the message thread.
class GuiThreadHandOff::Listener : public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& message) override
    {
        const auto* call = dynamic_cast<const CallInGuiThreadMessage*>(&message);
        if (call == nullptr || !call->work)
        {
            WriteLog("parameters", ELogLevel::Error, "A bad message was sent to the GUI thread");
            return;
        }
        RunLogged(call->work);
    }
};

GuiThreadHandOff::GuiThreadHandOff() : listener(std::make_unique<Listener>())
{
    // The listener's weak-reference record is made lazily by the first post; made here, on the
    // owner's thread, so that workers posting at the same time never race to create it.
    [[maybe_unused]] const juce::WeakReference<juce::MessageListener> self(listener.get());
}

GuiThreadHandOff::~GuiThreadHandOff()
{
    std::deque<std::shared_ptr<SyncCall>> left;
    {
        std::lock_guard<std::mutex> guard(pendingLock);
        left.swap(pending);
    }
    for (const auto& call : left)
        call->Abandon();
}

bool GuiThreadHandOff::OnMessageThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->isThisTheMessageThread();
}

void GuiThreadHandOff::RunLogged(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        LogFailure(e.what());
    }
    catch (...)
    {
        LogFailure(nullptr);
    }
}

void GuiThreadHandOff::CallInGuiThread(std::function<void()> work)
{
    if (OnMessageThread())
    {
        work();
        return;
    }
    listener->postMessage(new CallInGuiThreadMessage(std::move(work)));
}

void GuiThreadHandOff::Forget(const std::shared_ptr<SyncCall>& call)
{
    std::lock_guard<std::mutex> guard(pendingLock);
    const auto it = std::find(pending.begin(), pending.end(), call);
    if (it != pending.end())
        pending.erase(it);
}

void GuiThreadHandOff::CallInGuiThreadSync(std::function<void()> work)
{
    if (OnMessageThread())
    {
        work();
        return;
    }
    auto call = std::make_shared<SyncCall>(std::move(work));
    {
        std::lock_guard<std::mutex> guard(pendingLock);
        pending.push_back(call);
        pendingArrived.notify_all();
    }
    {
        // Abandons the call when the last copy of the posted work goes: when the message was dropped
        // or could not be posted, the waiting caller is released.
        struct AbandonGuard
        {
            std::shared_ptr<SyncCall> call;
            ~AbandonGuard()
            {
                if (call)
                    call->Abandon();
            }
        };
        auto abandon = std::make_shared<AbandonGuard>();
        abandon->call = call;
        std::weak_ptr<SyncCall> weak = call;
        // Runs on the message thread while this object lives: the message is dropped otherwise.
        listener->postMessage(new CallInGuiThreadMessage(
            [this, weak, abandon]
            {
                const auto c = weak.lock();
                if (!c)
                    return;
                Forget(c);
                if (!c->Claim())
                    return;
                struct Finisher
                {
                    SyncCall& call;
                    ~Finisher() { call.Finish(); }
                } finisher{*c};
                c->work();
            }));
    }
    call->Wait();
}

void GuiThreadHandOff::ServeHandOffs(std::chrono::milliseconds wait)
{
    if (!OnMessageThread())
    {
        std::this_thread::sleep_for(wait);
        return;
    }
    std::shared_ptr<SyncCall> call;
    {
        std::unique_lock<std::mutex> guard(pendingLock);
        pendingArrived.wait_for(guard, wait, [this] { return !pending.empty(); });
        if (pending.empty())
            return;
        call = pending.front();
        pending.pop_front();
    }
    if (!call->Claim())
        return;
    RunLogged(call->work);
    call->Finish();
}

void GuiThreadHandOff::WaitServingHandOffs(const std::function<bool()>& done)
{
    while (!done())
        ServeHandOffs(std::chrono::milliseconds(1));
}

juce::MessageListener& GuiThreadHandOff::GetMessageListener()
{
    return *listener;
}

} // namespace Corvane::SonicLoom
