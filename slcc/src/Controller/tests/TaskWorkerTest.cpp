#include "slcc/src/Controller/TaskWorker.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using Corvane::Testing::LogCapture;

using Corvane::TaskWorker;
using Clock = std::chrono::steady_clock;

namespace
{

// Run times of one task, in milliseconds since the recorder was made.
class Recorder
{
public:
    void Mark()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_origin).count());
    }
    std::vector<double> Times()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_times;
    }
    double Now()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::chrono::duration<double, std::milli>(Clock::now() - m_origin).count();
    }
    void Restart()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_origin = Clock::now();
        m_times.clear();
    }

private:
    std::mutex m_lock;
    Clock::time_point m_origin = Clock::now();
    std::vector<double> m_times;
};

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TEST(TaskWorker, PostingAndStarting)
{
    TaskWorker worker;
    EXPECT_FALSE(worker.Start()); // nothing to run
    EXPECT_EQ(worker.Post({}), -1);
    EXPECT_EQ(worker.Post({[] {}, 1000, 1000}), 1);
    EXPECT_TRUE(worker.Start());
    EXPECT_TRUE(worker.Start());
    EXPECT_EQ(worker.Post({[] {}, 1000, 0}), -1);
    worker.Stop();
    EXPECT_EQ(worker.Post({[] {}, 1000, 0}), 2);
}

TEST(TaskWorker, TasksRunOnTheirPeriods)
{
    Recorder a;
    Recorder b;
    TaskWorker worker;
    worker.Post({[&] { a.Mark(); }, 100, 0});
    worker.Post({[&] { b.Mark(); }, 250, 0});
    a.Restart();
    b.Restart();
    worker.Start();
    SleepMs(640);
    worker.Stop();
    const auto timesA = a.Times();
    const auto timesB = b.Times();
    // A is due after 0, 100, ... 600 ms; B after 0, 250, 500 ms.
    ASSERT_GE(timesA.size(), 6u);
    ASSERT_LE(timesA.size(), 7u);
    ASSERT_EQ(timesB.size(), 3u);
    for (std::size_t i = 0; i < timesA.size(); ++i)
        EXPECT_GE(timesA[i], 100.0 * static_cast<double>(i)) << i;
    for (std::size_t i = 0; i < timesB.size(); ++i)
        EXPECT_GE(timesB[i], 250.0 * static_cast<double>(i)) << i;
    EXPECT_GT(timesB[1] - timesB[0], 200.0);
}

TEST(TaskWorker, RestartResumesAtOnce)
{
    Recorder runs;
    TaskWorker worker;
    worker.Post({[&] { runs.Mark(); }, 100, 0});
    worker.Start();
    SleepMs(450);
    worker.Stop();
    const std::size_t before = runs.Times().size();
    runs.Restart();
    worker.Start();
    SleepMs(250);
    worker.Stop();
    // Without re-basing, the next due time (~500 ms after the first start) would now lie ~500 ms
    // ahead and nothing would run in this window.
    const auto after = runs.Times();
    EXPECT_GE(before, 4u);
    ASSERT_GE(after.size(), 2u);
    EXPECT_LT(after[0], 120.0);
}

TEST(TaskWorker, LateRunSkipsMissedPeriods)
{
    Recorder runs;
    std::atomic<int> count{0};
    std::atomic<double> longRunEnd{0.0};
    TaskWorker worker;
    worker.Post({[&]
                 {
                     runs.Mark();
                     if (count == 0)
                     {
                         SleepMs(110); // misses about five periods
                         longRunEnd = runs.Now();
                     }
                     ++count;
                 },
                 20, 0});
    runs.Restart();
    worker.Start();
    for (int i = 0; i < 500 && count < 4; ++i)
        SleepMs(10);
    worker.Stop();
    const auto times = runs.Times();
    ASSERT_GE(times.size(), 4u);
    // Each period boundary after the long run gives at most one run, however late the thread is
    // scheduled. Catching up would run the missed periods back to back right after it.
    const double span = times.back() - longRunEnd.load();
    EXPECT_LE(static_cast<double>(times.size() - 1), span / 20.0 + 1.0)
        << "runs after the long one: " << times.size() - 1 << " within " << span << " ms";
}

TEST(TaskWorker, ThrowingTaskStopsTheWorkerAndRunsFirstAfterRestart)
{
    LogCapture log;
    std::atomic<int> throwing{0};
    std::atomic<int> other{0};
    TaskWorker worker;
    worker.Post({[&]
                 {
                     if (throwing++ == 0)
                         throw std::runtime_error("boom");
                 },
                 50, 0});
    worker.Post({[&] { ++other; }, 50, 30});
    worker.Start();
    for (int i = 0; i < 100 && worker.IsRunning(); ++i)
        SleepMs(5);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(log.Contains("Unexpected error."));
    EXPECT_EQ(other.load(), 0);
    EXPECT_TRUE(worker.Start());
    for (int i = 0; i < 100 && throwing.load() < 2; ++i)
        SleepMs(5);
    worker.Stop();
    EXPECT_GE(throwing.load(), 2);
}

TEST(TaskWorker, DestroyingWhileWaitingReturnsPromptly)
{
    const auto begin = Clock::now();
    {
        TaskWorker worker;
        worker.Post({[] {}, 10000, 5000});
        worker.Start();
        SleepMs(20);
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 2.0);
}
