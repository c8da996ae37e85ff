#include "agent/src/PanelActionWorker.h"

#include "logging/Log.h"

namespace Corvane
{

PanelActionWorker::PanelActionWorker(std::chrono::milliseconds pauseAfterAction) : pause(pauseAfterAction) {}

PanelActionWorker::~PanelActionWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        pending = nullptr;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void PanelActionWorker::Post(std::function<void()> action)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = std::move(action);
        if (!thread.joinable())
            thread = std::thread([this] { Run(); });
    }
    wake.notify_all();
}

void PanelActionWorker::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        wake.wait(lock, [this] { return quit || pending; });
        if (quit)
            return;
        std::function<void()> action = std::move(pending);
        pending = nullptr;
        lock.unlock();
        try
        {
            action();
        }
        catch (const std::exception& e)
        {
            WriteLog("init", ELogLevel::Error, "Front-panel action failed: ", e.what());
        }
        catch (...)
        {
            WriteLog("init", ELogLevel::Error, "Front-panel action failed.");
        }
        lock.lock();
        // Presses that come meanwhile wait for the pause; quitting does not.
        wake.wait_for(lock, pause, [this] { return quit; });
        if (quit)
            return;
    }
}

} // namespace Corvane
