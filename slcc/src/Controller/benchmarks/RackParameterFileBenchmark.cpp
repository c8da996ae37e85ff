// Load time and peak heap of the rack model's parameter description file (about 7,000 parameters),
// through the loader as the application loads it, beside a bare read and parse of the same file,
// and of the name lookups that the state controller makes for every registered parameter.

#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/Controller/USBParameterLoader.h"

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace
{

// Heap accounting of the whole program: bytes in use and the highest value since the last reset.
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void Account(long long delta)
{
    const long long now = g_inUse.fetch_add(delta) + delta;
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now))
    {
    }
}

const std::string kRackFile = std::string(SL_RESOURCES_DIR) + "/devices/Zentor/param.xml";

void LoadRackFile(benchmark::State& state)
{
    std::size_t count = 0;
    long long peakBytes = 0;
    for (auto _ : state)
    {
        g_peak = g_inUse.load();
        const long long base = g_inUse.load();
        Corvane::USBDeviceDescriptor descriptor;
        Corvane::USBParameterLoader::ParamTable params;
        Corvane::USBParameterLoader::BlockTable blocks;
        std::uint32_t counter = 100;
        if (!Corvane::USBParameterLoader().LoadXML(kRackFile, descriptor, params, blocks, counter, false))
            state.SkipWithError("the rack parameter file did not load");
        count = params.size();
        peakBytes = g_peak.load() - base;
        benchmark::DoNotOptimize(params);
    }
    state.counters["params"] = static_cast<double>(count);
    state.counters["peak_MiB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
}
BENCHMARK(LoadRackFile)->Unit(benchmark::kMillisecond);

// The least any loader does: read the file and parse it, without looking at a node.
void ReadAndParseRackFile(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::ifstream file(kRackFile, std::ios::binary);
        std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        text.push_back('\0');
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_default>(text.data());
        benchmark::DoNotOptimize(document.first_node());
    }
}
BENCHMARK(ReadAndParseRackFile)->Unit(benchmark::kMillisecond);

void LookUpEveryName(benchmark::State& state)
{
    Corvane::USBParameterDescriptors set;
    set.LoadDeviceParameters(kRackFile);
    std::vector<std::string> names;
    for (const auto& entry : set.GetDeviceParams())
        names.push_back(entry.second.name);
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(set.GetParamByName(name).id);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(LookUpEveryName)->Unit(benchmark::kMillisecond);

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size + 16);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    Account(static_cast<long long>(size));
    return static_cast<char*>(block) + 16;
}

void operator delete(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - 16;
    Account(-static_cast<long long>(*static_cast<std::size_t*>(block)));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}
