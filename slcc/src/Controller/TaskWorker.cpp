#include "slcc/src/Controller/TaskWorker.h"

#include "logging/Log.h"

#include <new>

namespace Corvane
{

TaskWorker::TaskWorker() : startTime(std::chrono::steady_clock::now())
{
    thread = std::thread([this] { Run(); });
}

TaskWorker::~TaskWorker()
{
    Stop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        wakeUp.notify_all();
    }
    thread.join();
}

int TaskWorker::Post(const Task& task)
{
    if (running || !task.callable)
        return -1;
    std::lock_guard<std::mutex> lock(mutex);
    if (running)
        return -1;
    try
    {
        tasks.push_back(task);
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    try
    {
        schedule.push_back({static_cast<std::uint32_t>(tasks.size()), task.firstDelay});
    }
    catch (const std::bad_alloc&)
    {
        tasks.pop_back();
        return -1;
    }
    SiftUp(schedule.size() - 1);
    return static_cast<int>(tasks.size());
}

bool TaskWorker::Start()
{
    // A running task holds the mutex and may be waiting for the caller's thread (a synchronous
    // hand-off to the GUI thread): a worker that runs already is not waited for.
    if (running)
        return true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (schedule.empty() || running)
            return running;
        for (Entry& entry : schedule)
            entry.due -= elapsedAtStop;
        elapsedAtStop = 0;
        startTime = std::chrono::steady_clock::now();
        running = true;
        wakeUp.notify_all();
    }
    return true;
}

void TaskWorker::Stop()
{
    Stop(nullptr);
}

void TaskWorker::Stop(const std::function<void()>& whileBusy)
{
    const bool wasRunning = running.exchange(false);
    // Taken after the flag is cleared: a wait for the next due time either sees the flag or gets
    // the notification.
    std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
    if (whileBusy)
    {
        while (!lock.try_lock())
            whileBusy();
    }
    else
    {
        lock.lock();
    }
    wakeUp.notify_all();
    if (wasRunning)
        elapsedAtStop = ElapsedMs();
}

std::int64_t TaskWorker::ElapsedMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 startTime.load())
        .count();
}

void TaskWorker::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!quit)
    {
        wakeUp.wait(lock, [this] { return (running && !schedule.empty()) || quit; });
        if (quit)
            break;
        const std::int64_t elapsed = ElapsedMs();
        Entry& top = schedule.front();
        if (top.due < elapsed)
        {
            const Task& task = tasks[top.task - 1];
            try
            {
                task.callable();
            }
            catch (...)
            {
                // Logged before the flag clears, so that whoever sees the worker stopped also finds why.
                WriteLog("internal", ELogLevel::Error, "Unexpected error.");
                elapsedAtStop = ElapsedMs();
                running = false;
                continue; // the failed task keeps its due time and runs first after the restart
            }
            std::int64_t next = top.due + task.period;
            const std::int64_t now = ElapsedMs();
            if (next <= now)
            {
                // A late run skips the periods it missed rather than running back to back.
                next = task.period > 0 ? next + ((now - next) / task.period + 1) * task.period : now;
            }
            top.due = next;
            SiftDown(0);
        }
        else if (top.due > elapsed)
        {
            // Waits with the lock released, so that Stop and destruction cut the wait short.
            const auto until = startTime.load() + std::chrono::milliseconds(top.due);
            wakeUp.wait_until(lock, until, [this] { return !running || quit; });
        }
        else
        {
            // Due exactly now: a task runs only once its due time has passed.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            lock.lock();
        }
    }
}

void TaskWorker::SiftUp(std::size_t index)
{
    while (index > 0)
    {
        const std::size_t parent = (index - 1) / 2;
        if (schedule[parent].due <= schedule[index].due)
            break;
        std::swap(schedule[parent], schedule[index]);
        index = parent;
    }
}

void TaskWorker::SiftDown(std::size_t index)
{
    const std::size_t size = schedule.size();
    for (;;)
    {
        std::size_t smallest = index;
        const std::size_t left = 2 * index + 1;
        const std::size_t right = left + 1;
        if (left < size && schedule[left].due < schedule[smallest].due)
            smallest = left;
        if (right < size && schedule[right].due < schedule[smallest].due)
            smallest = right;
        if (smallest == index)
            return;
        std::swap(schedule[smallest], schedule[index]);
        index = smallest;
    }
}

} // namespace Corvane
