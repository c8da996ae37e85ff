#pragma once

// The record through which a real FFT is prepared and run: InitRealFft builds it in caller memory
// with the tables it points to, and the transforms only read it. Also the split table of the large
// orders, whose plan the size query, the set-up and the large-order passes share.

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// kind of a record whose initialisation accepted its scaling flag.
constexpr std::int32_t kRealFftSpecKind = 6;

// The fixed part of the record: 144 bytes, cleared before any field is set. The tables follow it in
// the same fftRecord memory and are reached through the absolute pointers below, so a record cannot be
// moved or copied; it has to be initialised again at the new address.
struct RealFftSpec
{
    std::int32_t kind;
    std::int32_t order;
    std::int32_t scaleForward;
    std::int32_t scaleInverse;
    float scale;
    std::int32_t hint;
    // Bytes of work buffer a transform needs, counted from its first 64-byte aligned address.
    std::int32_t workSize;
    std::int32_t unused0;
    std::int32_t* bitReverseTable;
    float* complexTwiddles;
    float* splitTwiddles;
    float* mergeTwiddles;
    float* passTwiddles[2];
    std::uint8_t unused1[64];
};
static_assert(sizeof(RealFftSpec) == 144, "the fixed part of the record is 144 bytes");

// Outer bits and block bits of one large complex order.
struct FftSplitRow
{
    std::int32_t outerBits;
    std::int32_t blockBits;
};

constexpr int kFftSplitFirstOrder = 18;
constexpr int kFftSplitLastOrder = 28;
// Rows for the complex orders 18 to 28.
extern const FftSplitRow FftSplitTable[kFftSplitLastOrder - kFftSplitFirstOrder + 1];

// The split plan of a complex order m of 18 or more: m_0 = m, m_(i+1) = m_i − outer bits(m_i) while
// m_i ≥ 18. Writes m_0 … m_K (the last is the innermost block order, 17 or less) and returns K + 1.
int FftSplitPlan(int m, int plan[4]);

} // namespace Corvane::SignalPrimitives
