// Cost of a log call that its category filters out, and of one that passes, beside a raw spdlog
// logger writing through the very same sink.

#include "logging/CLog.h"
#include "logging/SpdlogBackend.h"

#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace
{
// Formats every line, as a file or console sink would, and throws it away.
class FormattingSink : public spdlog::sinks::base_sink<std::mutex>
{
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t buffer;
        formatter_->format(msg, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    void flush_() override {}
};

// The facade configured to let "pass" through and hold "quiet" back, writing to one shared sink.
std::shared_ptr<FormattingSink> configuredSink()
{
    static std::shared_ptr<FormattingSink> sink = []
    {
        const auto conf =
            std::filesystem::temp_directory_path() / ("sl_bench_" + std::to_string(::getpid()) + ".conf");
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\nquiet error\npass debug\n";
        // The start-up diagnostics stay out of the result tables.
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        std::FILE* null = std::fopen("/dev/null", "w");
        ::dup2(::fileno(null), STDOUT_FILENO);
        CSingleton<CLog>::getInstance()->Init(conf.string(), "", false, true);
        std::cout.flush();
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        std::fclose(null);
        std::filesystem::remove(conf);
        auto made = std::make_shared<FormattingSink>();
        Corvane::SpdlogWrapper::SpdlogBackend::getInstance().initialize({made});
        return made;
    }();
    return sink;
}
} // namespace

static void FilteredOutCall(benchmark::State& state)
{
    configuredSink();
    CLog* log = CSingleton<CLog>::getInstance();
    int value = 0;
    for (auto _ : state)
        log->buildLog("quiet", ELogLevel::Info, "value ", ++value, " of the parameter ", 3.5);
}
BENCHMARK(FilteredOutCall);

static void PassingCall(benchmark::State& state)
{
    configuredSink();
    CLog* log = CSingleton<CLog>::getInstance();
    int value = 0;
    for (auto _ : state)
        log->buildLog("pass", ELogLevel::Warning, "value ", ++value, " of the parameter ", 3.5);
}
BENCHMARK(PassingCall);

static void RawSpdlogSameSink(benchmark::State& state)
{
    spdlog::logger raw("pass", configuredSink());
    raw.set_level(spdlog::level::debug);
    int value = 0;
    for (auto _ : state)
        raw.warn("value {} of the parameter {}", ++value, 3.5);
}
BENCHMARK(RawSpdlogSameSink);
