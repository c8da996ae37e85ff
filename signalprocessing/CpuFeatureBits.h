#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// Bit numbers of the processor feature mask (bits 12 and 34 to 63 are never set).
namespace CpuFeatureBit
{
constexpr int kMmx = 0;
constexpr int kSse = 1;
constexpr int kSse2 = 2;
constexpr int kSse3 = 3;
constexpr int kSsse3 = 4;
constexpr int kMovbe = 5;
constexpr int kSse41 = 6;
constexpr int kSse42 = 7;
constexpr int kAvx = 8;
constexpr int kAvxStateSaved = 9;
constexpr int kAes = 10;
constexpr int kPclmulqdq = 11;
constexpr int kRdrand = 13;
constexpr int kF16c = 14;
constexpr int kAvx2FmaBmi = 15;
constexpr int kAdx = 16;
constexpr int kRdseed = 17;
constexpr int kPrefetchw = 18;
constexpr int kSha = 19;
constexpr int kAvx512F = 20;
constexpr int kAvx512Cd = 21;
constexpr int kAvx512Er = 22;
constexpr int kAvx512Pf = 23;
constexpr int kAvx512Bw = 24;
constexpr int kAvx512Dq = 25;
constexpr int kAvx512Vl = 26;
constexpr int kAvx512Vbmi = 27;
constexpr int kMpx = 28;
constexpr int kAvx5124Fmaps = 29;
constexpr int kAvx5124Vnniw = 30;
constexpr int kSignatureB1 = 31;
constexpr int kAvx512Ifma = 32;
constexpr int kAvx512StateSaved = 33;
} // namespace CpuFeatureBit

constexpr std::uint64_t FeatureBit(int bit)
{
    return std::uint64_t{1} << bit;
}

} // namespace Corvane::SignalPrimitives
