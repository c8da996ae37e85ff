// Soak of the rack controller against the simulated rack: the update cycle every 25 ms, the level
// meters every 50 ms and the slow polls every second, while the device's panel changes fields of all
// four blocks and a sender thread sets parameters of all four. Reports the time of one update cycle
// (manual time), the longest cycle and how often a cycle found another still running.
// SL_ZENTOR_SOAK_SECONDS sets the length (600 by default; `make bench` sets 10).

#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "devicelib/SLManager.h"
#include "devicelib/SupportedProducts.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "testsupport/LogCapture.h"
#include "tools/devsim/devsim_control.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{

using Clock = std::chrono::steady_clock;

std::int64_t SoakTicks()
{
    const char* text = std::getenv("SL_ZENTOR_SOAK_SECONDS");
    const long seconds = text != nullptr ? std::max(1L, std::strtol(text, nullptr, 10)) : 600L;
    return seconds * 40; // one tick per 25 ms
}

// Counts the occurrences of a text in the log since the last call.
std::size_t TakeCount(LogCapture& log, const std::string& text)
{
    const std::string all = log.Text();
    log.Clear();
    std::size_t count = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}

void UpdateCycleSoak(benchmark::State& state)
{
    LogCapture log;
    juce::ScopedJuceInitialiser_GUI juce;
    devsim_configure("");
    USB::LibusbWrapper::CreateLibusb(0);
    SonicLoomLib::SLManager manager(SonicLoomLib::kSupportedProductIds);
    const int audio = devsim_plug("rack serial=SOAK");
    const int processor = devsim_partner(audio);
    std::shared_ptr<SonicLoomLib::SLDevice> device;
    for (int i = 0; i < 500 && !device; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device = manager.GetDevice("SOAK").lock();
    }
    if (!device || processor < 0)
    {
        state.SkipWithError("the simulated rack did not arrive");
        return;
    }
    SonicloomController shell;
    auto& set = shell.GetParameterDescriptors();
    if (!set.LoadBaseParameters() ||
        !set.LoadDeviceParameters(std::string(SL_RESOURCES_DIR) + "/devices/Zentor/param.xml"))
    {
        state.SkipWithError("the rack description did not load");
        return;
    }
    auto controller = std::make_unique<SlZentor::SonicloomZentorStateController>(shell, device, set);
    controller->ReadFullDeviceState();

    // The panel changes words of blocks 0, 1 and 3 and names of block 2; the sender sets
    // parameters of every block.
    std::atomic<bool> stop{false};
    std::thread panel(
        [&]
        {
            for (unsigned i = 0; !stop; ++i)
            {
                const auto v = static_cast<std::uint16_t>(i);
                devsim_set_state_word(processor, 0, 13, static_cast<int>(i % 102), v & 1);
                devsim_set_state_word(processor, 1, 36, static_cast<int>(i % 64),
                                      static_cast<std::uint16_t>(-256 * (i % 60)));
                devsim_set_state_word(processor, 3, 42, static_cast<int>(i % 16), v & 1);
                if (i % 50 == 0)
                    devsim_set_state_text(processor, 2, static_cast<int>(i / 50 % 76),
                                          ("N" + std::to_string(i)).c_str());
                devsim_set_level(processor, static_cast<int>(i % 118), v);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    const std::uint32_t sent[] = {
        set.GetParamByName("MuteSpeakers").id, set.GetParamByName("MainMixMuteChannel_9").id,
        set.GetParamByName("DeviceOptions_7").id, set.GetParamByName("ADATInName3").id};
    std::thread sender(
        [&]
        {
            for (unsigned i = 0; !stop; ++i)
            {
                controller->InternalParamChanged(static_cast<int>(sent[i % 4]), 0.0f, {});
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });

    double longest = 0;
    std::size_t alreadyUpdating = 0;
    std::int64_t tick = 0;
    auto next = Clock::now();
    for (auto _ : state)
    {
        const auto start = Clock::now();
        controller->UpdateStates();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
        if (tick % 2 == 0)
            controller->PollLevelMeters();
        if (tick % 40 == 0)
        {
            controller->PollSampleRate();
            controller->PollClockSource();
            controller->PollClockSourceNames();
            alreadyUpdating += TakeCount(log, "STATE IS ALREADY UPDATING");
        }
        ++tick;
        next += std::chrono::milliseconds(25);
        // The message thread's share of the tick: the posts of the polls and behaviours.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(
            static_cast<int>(std::max<long long>(left, 1)));
    }
    stop = true;
    panel.join();
    sender.join();
    alreadyUpdating += TakeCount(log, "STATE IS ALREADY UPDATING");
    controller.reset();
    state.counters["longest_cycle_ms"] = longest * 1000.0;
    state.counters["already_updating"] = static_cast<double>(alreadyUpdating);
    devsim_configure("");
}

BENCHMARK(UpdateCycleSoak)->Iterations(SoakTicks())->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
