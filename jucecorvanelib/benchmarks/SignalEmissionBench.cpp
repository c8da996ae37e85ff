// Cost of one emission: a direct named connection, one through an argument
// adapter, and a bare Boost.Signals2 signal as the floor.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

namespace
{

using namespace Corvane::JuceCorvaneLib::DeclarativeUI;

constexpr std::int64_t Emissions = 10'000'000;

struct Component : Signals, Slots
{
    boost::signals2::signal<void(int)> valueChanged;
    std::int64_t sum = 0;

    Component()
    {
        RegisterSignal("ValueChanged", e_void_int, &valueChanged);
        RegisterSlot<void(int)>("SetInt", e_void_int, [this](int v) { sum += v; });
        RegisterSlot<void(int, int)>("SetValue", e_void_int_int, [this](int v, int w) { sum += v + w; });
    }
};

void Emit(benchmark::State& state, const char* slotText)
{
    Component emitter, receiver;
    if (!SignalConnector(emitter, receiver).CheckConnection("ValueChanged", slotText))
    {
        state.SkipWithError("connection refused");
        return;
    }
    int value = 0;
    for (auto _ : state)
        emitter.valueChanged(++value);
    benchmark::DoNotOptimize(receiver.sum);
    state.SetItemsProcessed(state.iterations());
}

void Direct(benchmark::State& state)
{
    Emit(state, "SetInt");
}

void Adapter(benchmark::State& state)
{
    Emit(state, "SetValue($1, 7)");
}

void RawBoostSignal(benchmark::State& state)
{
    boost::signals2::signal<void(int)> signal;
    std::int64_t sum = 0;
    signal.connect([&sum](int v) { sum += v; });
    int value = 0;
    for (auto _ : state)
        signal(++value);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RawBoostSignal)->Iterations(Emissions);
BENCHMARK(Direct)->Iterations(Emissions);
BENCHMARK(Adapter)->Iterations(Emissions);

} // namespace
