// Writing and reading a 5,000-parameter preset, and reading ids only, beside Boost's own text
// archive of the same two maps.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataParseHelper.h"

#include <benchmark/benchmark.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>

#include <sstream>

using namespace Corvane::JuceCorvaneLib;

namespace
{

constexpr int kParameters = 5000;

PresetData BigPreset()
{
    PresetData preset;
    preset.mId.mName = "Big preset";
    preset.mId.mPack = "Bench";
    preset.mId.mType = "Pad";
    preset.mId.mCharacteristics["Styles"] = {"Warm", "Dark"};
    for (int i = 0; i < kParameters; ++i)
        preset.mParameters["Param_" + std::to_string(i)] = static_cast<float>(i) / 7.0f;
    for (int i = 0; i < 50; ++i)
        preset.mStringParameters["Text_" + std::to_string(i)] =
            std::string(16, static_cast<char>('a' + i % 26));
    return preset;
}

std::string Archive(PresetData preset)
{
    std::ostringstream out;
    PresetData::WriteToStream(preset, out);
    return out.str();
}

std::string BoostArchive(const PresetData& preset)
{
    std::ostringstream out;
    boost::archive::text_oarchive archive(out);
    archive << preset.mParameters << preset.mStringParameters;
    return out.str();
}

void WritePreset(benchmark::State& state)
{
    PresetData preset = BigPreset();
    for (auto _ : state)
    {
        std::ostringstream out;
        PresetData::WriteToStream(preset, out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * kParameters);
}
BENCHMARK(WritePreset);

void ReadPreset(benchmark::State& state)
{
    const std::string text = Archive(BigPreset());
    for (auto _ : state)
    {
        std::istringstream in(text);
        PresetData preset;
        PresetData::ReadFromStream(preset, in);
        benchmark::DoNotOptimize(preset.mParameters.size());
    }
    state.SetItemsProcessed(state.iterations() * kParameters);
}
BENCHMARK(ReadPreset);

void ReadIdOnly(benchmark::State& state)
{
    const std::string text = Archive(BigPreset());
    for (auto _ : state)
    {
        std::istringstream in(text);
        PresetDataParseHelper preset;
        PresetDataParseHelper::ReadFromStream(preset, in);
        benchmark::DoNotOptimize(preset.mId.mName.size());
    }
}
BENCHMARK(ReadIdOnly);

void BoostWriteMaps(benchmark::State& state)
{
    const PresetData preset = BigPreset();
    for (auto _ : state)
        benchmark::DoNotOptimize(BoostArchive(preset).size());
    state.SetItemsProcessed(state.iterations() * kParameters);
}
BENCHMARK(BoostWriteMaps);

void BoostReadMaps(benchmark::State& state)
{
    const std::string text = BoostArchive(BigPreset());
    for (auto _ : state)
    {
        std::istringstream in(text);
        boost::archive::text_iarchive archive(in);
        PresetData::Parameters parameters;
        PresetData::StringParameters strings;
        archive >> parameters >> strings;
        benchmark::DoNotOptimize(parameters.size());
    }
    state.SetItemsProcessed(state.iterations() * kParameters);
}
BENCHMARK(BoostReadMaps);

} // namespace
