#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvane
{

// The periodic job runner of a device state controller: one thread that runs the controller's
// registered jobs (state polling and the like), each at its own period, one at a time in the order
// of their due times. Jobs are registered while the worker is stopped.
class TaskWorker
{
public:
    struct Task
    {
        std::function<void()> callable;
        std::int64_t period = 0;     // milliseconds between two runs
        std::int64_t firstDelay = 0; // milliseconds from the start to the first run
    };

    TaskWorker();
    ~TaskWorker();
    TaskWorker(const TaskWorker&) = delete;
    TaskWorker& operator=(const TaskWorker&) = delete;

    // The task's number (from 1); -1 while running, for an empty callable or when memory runs out.
    int Post(const Task& task);
    // Starts running the tasks; false when there is nothing to run. Returns at once when they run
    // already.
    bool Start();
    // Returns once a task that was running has ended. Must not be called from a task.
    void Stop();
    // As Stop, calling `whileBusy` over and over while a task still runs: a caller that the task
    // may be waiting for (the GUI thread) does that work meanwhile. `whileBusy` should return
    // after a short wait.
    void Stop(const std::function<void()>& whileBusy);
    bool IsRunning() const { return running.load(); }

private:
    struct Entry
    {
        std::uint32_t task;
        std::int64_t due; // milliseconds from the start
    };

    void Run();
    std::int64_t ElapsedMs() const;
    void SiftUp(std::size_t index);
    void SiftDown(std::size_t index);

    std::vector<Task> tasks;
    std::mutex mutex;
    std::atomic<std::chrono::steady_clock::time_point> startTime;
    std::vector<Entry> schedule;
    std::atomic<bool> running{false};
    std::condition_variable wakeUp;
    std::atomic<bool> quit{false};
    // Elapsed time when the worker last stopped: due times are re-based on it at the next start,
    // so that a restarted worker resumes where it was instead of idling for as long as it had run.
    std::int64_t elapsedAtStop = 0;
    std::thread thread;
};

} // namespace Corvane
