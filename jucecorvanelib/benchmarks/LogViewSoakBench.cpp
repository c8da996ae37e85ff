// A log soak: 200,000 lines written by a logging thread at 2,000 a second into the log view while
// the message thread runs. Reports the longest time one drain held the message thread, the lines
// the document keeps, and how much the resident memory grew.

#include "jucecorvanelib/src/widgets/LoggerOutputView.h"
#include "logging/CSingleton.h"
#include "logging/Log.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

using namespace Corvane;
using namespace Corvane::JuceCorvaneLib;

namespace
{

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void InitLogging()
{
    const auto folder = std::filesystem::temp_directory_path() / ("sl-logsoak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto config = (folder / "log.conf").string();
    std::ofstream(config) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
    CSingleton<CLog>::getInstance()->Init(config, std::string(), false, false);
    std::filesystem::remove_all(folder);
}

void BM_LogSoak(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const int perSecond = static_cast<int>(state.range(1));
    juce::ScopedJuceInitialiser_GUI juce;
    InitLogging();
    for (auto _ : state)
    {
        auto view = std::make_unique<LoggerOutputView>("Log");
        view->setSize(800, 400);
        CSingleton<CLog>::getInstance()->SetOutput(view.get());
        const double before = ResidentMegabytes();
        std::atomic<bool> done{false};
        std::thread writer(
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < lines; ++i)
                {
                    std::this_thread::sleep_until(start +
                                                  std::chrono::microseconds(1000000LL * i / perSecond));
                    WriteLog("soak", i % 7 == 0 ? ELogLevel::Warning : ELogLevel::Info, "soak line ", i,
                             " with some text to make it a typical length");
                }
                done.store(true);
            });
        while (!done.load())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        writer.join();
        CLog::Flush();
        view->DrainPending();
        state.counters["longest_stall_ms"] = view->GetLongestDrainMs();
        state.counters["document_lines"] = view->GetDocument().getNumLines();
        state.counters["dropped_lines"] = static_cast<double>(view->GetDroppedCount());
        state.counters["rss_growth_mb"] = ResidentMegabytes() - before;
        view.reset();
    }
}

} // namespace

BENCHMARK(BM_LogSoak)->Args({200000, 2000})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
