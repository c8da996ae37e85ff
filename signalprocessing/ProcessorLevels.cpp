#include "signalprocessing/ProcessorLevels.h"

#include "signalprocessing/CpuFeatureBits.h"
#include "signalprocessing/ProcessorInfo.h"

namespace Corvane::SignalPrimitives
{

namespace
{

using namespace CpuFeatureBit;

struct NamedFeature
{
    int bit;
    const char* name;
};

// What the selection asks for each level, in the order of its test.
const NamedFeature kLevel1[] = {{kSse42, "SSE4.2"}};
const NamedFeature kLevel2[] = {{kAvx, "AVX"}, {kAvxStateSaved, "AVX state saved by the system"}};
const NamedFeature kLevel3[] = {{kAvx2FmaBmi, "AVX2, FMA, BMI1 and BMI2"},
                                {kAvxStateSaved, "AVX state saved by the system"}};
const NamedFeature kLevel3Alternative[] = {{kAvx512F, "AVX-512 F"},
                                           {kAvx512Cd, "AVX-512 CD"},
                                           {kAvx512Er, "AVX-512 ER"},
                                           {kAvx512Pf, "AVX-512 PF"},
                                           {kAvx512StateSaved, "AVX-512 state saved by the system"}};
const NamedFeature kLevel4[] = {
    {kAvx512F, "AVX-512 F"},   {kAvx512Cd, "AVX-512 CD"},
    {kAvx512Bw, "AVX-512 BW"}, {kAvx512Dq, "AVX-512 DQ"},
    {kAvx512Vl, "AVX-512 VL"}, {kAvx512StateSaved, "AVX-512 state saved by the system"}};

template <std::size_t N> bool All(const NamedFeature (&features)[N], std::uint64_t mask)
{
    for (const NamedFeature& f : features)
        if ((mask & FeatureBit(f.bit)) == 0)
            return false;
    return true;
}

template <std::size_t N> std::string Missing(const NamedFeature (&features)[N], std::uint64_t mask)
{
    std::string names;
    for (const NamedFeature& f : features)
        if ((mask & FeatureBit(f.bit)) == 0)
            names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

// Features that the processor reports but the system does not let run are dropped first.
std::uint64_t Usable(std::uint64_t mask)
{
    if ((mask & FeatureBit(kAvxStateSaved)) == 0)
        mask &= ~(FeatureBit(kAvx) | FeatureBit(kAvx2FmaBmi));
    if ((mask & FeatureBit(kAvx512StateSaved)) == 0)
    {
        for (int bit = kAvx512F; bit <= kAvx512Vbmi; ++bit)
            mask &= ~FeatureBit(bit);
        mask &= ~(FeatureBit(kAvx5124Fmaps) | FeatureBit(kAvx5124Vnniw));
    }
    return mask;
}

std::uint64_t HardwareMask()
{
    std::uint64_t mask = 0;
    GetCpuFeatures(&mask);
    return mask;
}

} // namespace

std::int32_t SelectVariant(std::uint64_t mask)
{
    mask = Usable(mask);
    const auto has = [mask](int bit) { return (mask & FeatureBit(bit)) != 0; };
    if (has(kAvx512F) && has(kAvx512Cd) && has(kAvx512Bw) && has(kAvx512Dq) && has(kAvx512Vl))
        return 4;
    if ((has(kAvx512F) && has(kAvx512Cd) && has(kAvx512Er) && has(kAvx512Pf)) || has(kAvx2FmaBmi))
        return 3;
    if (has(kAvx))
        return 2;
    if (has(kSse42))
        return 1;
    return 0;
}

bool ProcessorLevels::Has(int level)
{
    return Has(level, HardwareMask());
}

bool ProcessorLevels::Has(int level, std::uint64_t mask)
{
    return level >= kLowest && level <= kHighest && MissingFeatures(level, mask).empty();
}

std::string ProcessorLevels::MissingFeatures(int level)
{
    return MissingFeatures(level, HardwareMask());
}

std::string ProcessorLevels::MissingFeatures(int level, std::uint64_t mask)
{
    // The AVX and AVX-512 bits stay in the names even when only the saved state is missing.
    switch (level)
    {
    case 0:
        return {};
    case 1:
        return Missing(kLevel1, mask);
    case 2:
        return Missing(kLevel2, mask);
    case 3:
        return All(kLevel3Alternative, mask) ? std::string() : Missing(kLevel3, mask);
    case 4:
        return Missing(kLevel4, mask);
    default:
        return "processor level " + std::to_string(level) + " (there are levels 0 to 4)";
    }
}

} // namespace Corvane::SignalPrimitives
