#include "CapturingSink.h"
#include "logging/CLog.h"
#include "logging/Log.h"
#include "logging/SpdlogBackend.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Corvane::SpdlogWrapper;

namespace
{
void waitFor(const std::atomic<int>& counter, int atLeast)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (counter.load() < atLeast && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}
} // namespace

TEST(SpdlogBackendThreads, ConcurrentFirstUseYieldsOneLogger)
{
    SpdlogBackend backend;
    auto sink = std::make_shared<CapturingSink>();
    backend.initialize({sink});
    constexpr int threads = 8;
    std::vector<spdlog::logger*> seen(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(
            [&, i]
            {
                for (int round = 0; round < 50; ++round)
                {
                    const std::string category = "race" + std::to_string(round);
                    spdlog::logger* logger = backend.getLogger(category);
                    backend.log(logger, ELogLevel::Info, "x");
                    if (round == 49)
                        seen[i] = logger;
                    if (i == 0 && round % 10 == 0)
                        backend.setCategoryLevel(category, ELogLevel::Debug);
                }
            });
    for (auto& worker : workers)
        worker.join();
    for (int i = 1; i < threads; ++i)
        EXPECT_EQ(seen[i], seen[0]);
    EXPECT_EQ(sink->lines().size(), static_cast<std::size_t>(threads * 50));
}

TEST(SpdlogBackendThreads, SettingsChangeWhileThreadsLog)
{
    SpdlogBackend backend;
    auto sink = std::make_shared<CapturingSink>();
    backend.initialize({sink});
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> loggers;
    for (int i = 0; i < 4; ++i)
        loggers.emplace_back(
            [&, i]
            {
                const std::string category = "busy" + std::to_string(i);
                while (!stop.load())
                {
                    backend.log(backend.getLogger(category), ELogLevel::Warning, "line");
                    ++written;
                }
            });
    waitFor(written, 100);
    for (unsigned width = 5; width < 25; ++width)
    {
        backend.setCategoryWidth(width);
        backend.setCsvFormat(width % 2 == 0);
        backend.setCategoryLevel("busy0", width % 3 == 0 ? ELogLevel::Error : ELogLevel::Debug);
        backend.initialize({sink});
    }
    waitFor(written, written.load() + 100);
    stop = true;
    for (auto& thread : loggers)
        thread.join();
    EXPECT_FALSE(sink->lines().empty());
}

class FacadeThreads : public ::testing::Test
{
protected:
    Corvane::Testing::TempFolder folder{"sl_logging", Corvane::Testing::TempFolder::AsRoot::Yes};
    void TearDown() override { CSingleton<CLog>::deleteInstance(); }
};

TEST_F(FacadeThreads, LevelEditorRunsWhileThreadsLog)
{
    CSingleton<CLog>::deleteInstance();
    CLog* log = CSingleton<CLog>::getInstance();
    testing::internal::CaptureStdout();
    log->Init(folder.Write("log.conf", "OutputFile ${CONF_DIR}/threads.log\nExtendedFilename 0\n"), "", false,
              true);
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(
            [&, i]
            {
                while (!stop.load())
                {
                    WriteLog(i % 2 ? "edited" : "other", ELogLevel::Info, "t", i);
                    if (i % 2)
                        ++written;
                }
            });
    waitFor(written, 100);
    for (int round = 0; round < 50; ++round)
        log->SetCategoryLevel("edited", round % 2 ? ELogLevel::Debug : ELogLevel::Error);
    log->SetCategoryLevel("edited", ELogLevel::Debug);
    waitFor(written, written.load() + 100);
    stop = true;
    for (auto& worker : workers)
        worker.join();
    testing::internal::GetCapturedStdout();
    CLog::Flush();
    const std::string content = folder.Read("threads.log");
    EXPECT_NE(content.find("▶ edited"), std::string::npos);
    EXPECT_EQ(content.find("▶ other"), std::string::npos); // info stays below the default threshold
}

TEST_F(FacadeThreads, AsynchronousLoggersWriteOnTheWorker)
{
    const std::string conf = folder.Write(
        "log.conf", "OutputFile ${CONF_DIR}/async.log\nExtendedFilename 0\nAsyncLogging 1\nLogInRelease 1\n");
    CSingleton<CLog>::deleteInstance();
    testing::internal::CaptureStdout();
    CSingleton<CLog>::getInstance()->Init(conf, "", true, true);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("## Async logging initialized with queue size 8192 and 1 background thread\n"),
              std::string::npos);

    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back(
            [i]
            {
                for (int n = 0; n < 100; ++n)
                    WriteLog("async", ELogLevel::Error, "worker ", i, " line ", n);
            });
    for (auto& worker : workers)
        worker.join();
    CLog::Flush();
    // The flush is queued behind the lines; wait for the worker to get there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string content;
    while (std::chrono::steady_clock::now() < deadline)
    {
        content = folder.Read("async.log");
        if (content.find("worker 2 line 99") != std::string::npos &&
            content.find("worker 0 line 99") != std::string::npos &&
            content.find("worker 1 line 99") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        CLog::Flush();
    }
    EXPECT_NE(content.find("worker 0 line 99"), std::string::npos);
    EXPECT_NE(content.find("worker 1 line 99"), std::string::npos);
    EXPECT_NE(content.find("worker 2 line 99"), std::string::npos);
}
