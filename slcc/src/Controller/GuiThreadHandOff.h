#pragma once
// The controllers' one way across to the message thread: runs a callable there, at once when the
// caller is on it already, otherwise through the framework's message queue, in posting order.
// Both controllers derive from it. The framework stays behind its source file.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace juce
{
class MessageListener;
}

namespace Corvane::SonicLoom
{

class GuiThreadHandOff
{
public:
    GuiThreadHandOff();
    // Releases every caller still waiting in CallInGuiThreadSync; their work does not run.
    ~GuiThreadHandOff();
    GuiThreadHandOff(const GuiThreadHandOff&) = delete;
    GuiThreadHandOff& operator=(const GuiThreadHandOff&) = delete;

    // Returns once posted; runs the work before returning when called on the message thread.
    void CallInGuiThread(std::function<void()> work);
    // Runs the work on the message thread once the delay has passed; dropped when this object
    // has gone by then. Call on the message thread.
    void CallInGuiThreadAfter(std::chrono::milliseconds delay, std::function<void()> work);
    // Returns after the work ran, or once it can no longer run (dropped message, no message loop,
    // the work threw on the message thread): a caller never waits for ever.
    void CallInGuiThreadSync(std::function<void()> work);

    // On the message thread: runs the synchronous hand-offs that other threads wait for, waiting
    // up to `wait` for one to arrive. Elsewhere it only waits. The message thread calls it while
    // it waits for a thread that may itself be waiting in CallInGuiThreadSync.
    void ServeHandOffs(std::chrono::milliseconds wait);
    // Returns once `done` holds; on the message thread it serves hand-offs meanwhile.
    void WaitServingHandOffs(const std::function<bool()>& done);

    // The framework listener the hand-off's messages are posted to; dropped with this object.
    juce::MessageListener& GetMessageListener();

    // True on the framework's message thread (none before the framework starts).
    static bool OnMessageThread();

private:
    struct SyncCall;
    class Listener;
    static void RunLogged(const std::function<void()>& work);
    void Forget(const std::shared_ptr<SyncCall>& call);

    // First, so that it goes last: a message still queued for it is dropped from then on.
    std::unique_ptr<Listener> listener;
    std::mutex pendingLock;
    std::condition_variable pendingArrived;
    std::deque<std::shared_ptr<SyncCall>> pending;
    // Delayed work holds it weakly: once this object has gone, the work is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Corvane::SonicLoom
