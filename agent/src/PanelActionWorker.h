#pragma once
// Runs the front-panel actions of one device (switch, start or stop the control center) on a
// thread of their own, so that the device's polling thread, which holds its listener lock while it
// reports a change, is never blocked by process tools or IPC waits. One action at a time; a newer
// request replaces one that has not started; a pause after each action lets the panel settle. Its
// thread starts with the first request: most devices are never pressed.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Corvane
{

class PanelActionWorker
{
public:
    explicit PanelActionWorker(std::chrono::milliseconds pauseAfterAction);
    // Waits for a running action; a pending one is dropped.
    ~PanelActionWorker();
    PanelActionWorker(const PanelActionWorker&) = delete;
    PanelActionWorker& operator=(const PanelActionWorker&) = delete;

    void Post(std::function<void()> action);

private:
    void Run();

    const std::chrono::milliseconds pause;
    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> pending;
    bool quit = false;
    std::thread thread;
};

} // namespace Corvane
