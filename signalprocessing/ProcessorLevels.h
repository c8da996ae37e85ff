#pragma once

#include <cstdint>
#include <string>

namespace Corvane::SignalPrimitives
{

// The level (0, the SSE2 baseline, to 4, AVX-512) that a feature mask selects.
std::int32_t SelectVariant(std::uint64_t mask);

// Which processor levels the running processor can execute. The dispatch picks the highest; tests
// and benchmarks run every level the processor has and skip the others, naming what is missing.
class ProcessorLevels
{
public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 4;

    // Whether the processor (and the system's saved register state) allow level's code.
    static bool Has(int level);
    static bool Has(int level, std::uint64_t mask);

    // The features that keep the processor from a level, for example "AVX2, FMA"; empty when it has it.
    static std::string MissingFeatures(int level);
    static std::string MissingFeatures(int level, std::uint64_t mask);
};

} // namespace Corvane::SignalPrimitives
