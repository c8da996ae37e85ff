// The kernel table and the entry stubs: which kernel every slot holds, and the worked values of
// each class reached the way the system reaches them (the stubs for the high class, the table for
// the others).
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/tests/TrigKernelList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

std::uint32_t Bits(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

float Float(std::uint32_t u)
{
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::uint64_t Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

struct EntryInfo
{
    int level;
    bool cosine;
    bool doublePrecision;
};

// What each entry serves, in table order.
const EntryInfo kEntries[kTrigKernelEntries] = {
    {1, false, false}, {1, true, false}, {2, false, false}, {2, true, false},  {3, false, false},
    {3, false, true},  {3, true, true},  {3, true, false},  {0, false, false}, {0, true, false},
    {4, false, false}, {4, false, true}, {4, true, true},   {4, true, false},
};

TrigFamily FamilyOf(const EntryInfo& e, int slot)
{
    static const TrigFamily families[2][2][3] = {
        {{TrigFamily::Sin32fMedium, TrigFamily::Sin32fHigh, TrigFamily::Sin32fLow},
         {TrigFamily::Cos32fMedium, TrigFamily::Cos32fHigh, TrigFamily::Cos32fLow}},
        {{TrigFamily::Sin64fMedium, TrigFamily::Sin64fHigh, TrigFamily::Sin64fLow},
         {TrigFamily::Cos64fMedium, TrigFamily::Cos64fHigh, TrigFamily::Cos64fLow}},
    };
    // The level-4 double cosine has no low kernel: slot 2 holds the medium one.
    if (e.level == 4 && e.cosine && e.doublePrecision && slot == 2)
        return TrigFamily::Cos64fMedium;
    return families[e.doublePrecision][e.cosine][slot];
}

TEST(TrigKernelTable, HoldsThirtyEightDistinctKernelsInFortyTwoSlots)
{
    std::set<const void*> distinct;
    for (int e = 0; e < kTrigKernelEntries; ++e)
        for (const TrigKernelSlot& s : TrigKernelTable[e].slots)
        {
            EXPECT_EQ(s.kernel32f != nullptr, !kEntries[e].doublePrecision) << "entry " << e;
            EXPECT_EQ(s.kernel64f != nullptr, kEntries[e].doublePrecision) << "entry " << e;
            distinct.insert(s.kernel32f ? reinterpret_cast<const void*>(s.kernel32f)
                                        : reinterpret_cast<const void*>(s.kernel64f));
        }
    EXPECT_EQ(distinct.size(), 38u);
    EXPECT_EQ(TrigKernelTable[12].slots[0].kernel64f, TrigKernelTable[12].slots[2].kernel64f);
    EXPECT_EQ(TrigKernelTable[0].slots[1].kernel32f, TrigKernelTable[8].slots[1].kernel32f);
    EXPECT_EQ(TrigKernelTable[1].slots[0].kernel32f, TrigKernelTable[9].slots[0].kernel32f);
    EXPECT_EQ(TrigKernelTable[1].slots[1].kernel32f, TrigKernelTable[9].slots[1].kernel32f);
    EXPECT_NE(TrigKernelTable[0].slots[2].kernel32f, TrigKernelTable[8].slots[2].kernel32f);
    EXPECT_EQ(AllTrigKernels().size(), 38u);
}

// Arguments on which the classes, and the level groups of one class, give different bits.
TEST(TrigKernelTable, EverySlotRunsItsEntrysFunctionPrecisionLevelAndClass)
{
    const std::vector<float> probes32 = {1.0f,
                                         4.0f,
                                         1.663267731666565f,
                                         3.0f,
                                         Float(0x33800000),
                                         Float(0x40490fdb),
                                         7428.29638671875f,
                                         1e-20f,
                                         128025141248.0f};
    const std::vector<double> probes64 = {1.0,     0.5, 7.93266676093484, 0.5704014117014711, 16778748.0,
                                          0x1p-27, 1e22};
    for (int e = 0; e < kTrigKernelEntries; ++e)
    {
        const EntryInfo& info = kEntries[e];
        if (!ProcessorLevels::Has(info.level))
            continue;
        for (int slot = 0; slot < 3; ++slot)
        {
            const TrigFamily family = FamilyOf(info, slot);
            if (!info.doublePrecision)
            {
                std::vector<float> out(probes32.size());
                EXPECT_EQ(TrigKernelTable[e].slots[slot].kernel32f(probes32.data(), out.data(), 9), 0);
                for (std::size_t i = 0; i < probes32.size(); ++i)
                    EXPECT_EQ(Bits(out[i]),
                              Bits(TrigScalarModel::Evaluate32f(family, info.level, probes32[i])))
                        << "entry " << e << " slot " << slot << " x " << probes32[i];
            }
            else
            {
                std::vector<double> out(probes64.size());
                EXPECT_EQ(TrigKernelTable[e].slots[slot].kernel64f(probes64.data(), out.data(), 7), 0);
                for (std::size_t i = 0; i < probes64.size(); ++i)
                    EXPECT_EQ(Bits(out[i]),
                              Bits(TrigScalarModel::Evaluate64f(family, info.level, probes64[i])))
                        << "entry " << e << " slot " << slot << " x " << probes64[i];
            }
        }
    }
}

struct Stub32
{
    int level;
    TrigKernel32f sine;
    TrigKernel32f cosine;
};

const Stub32 kStubs32[] = {
    {0, Baseline::VecSin32f, Baseline::VecCos32f}, {1, Level1::VecSin32f, Level1::VecCos32f},
    {2, Level2::VecSin32f, Level2::VecCos32f},     {3, Level3::VecSin32f, Level3::VecCos32f},
    {4, Level4::VecSin32f, Level4::VecCos32f},
};

class TrigEntryStubs : public testing::TestWithParam<Stub32>
{
};

// Argument and result bits; `fma` is the result of levels 3 and 4 where it differs.
struct StubCase
{
    std::uint32_t x;
    std::uint32_t plain;
    std::uint32_t fma;
};

void CheckStub(TrigKernel32f stub, int level, const std::vector<StubCase>& cases)
{
    std::vector<float> buffer;
    for (const StubCase& c : cases)
        buffer.push_back(Float(c.x));
    // In place, as the FFT set-up calls them.
    EXPECT_EQ(stub(buffer.data(), buffer.data(), static_cast<int>(buffer.size())), 0);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const std::uint32_t expected = level >= 3 && cases[i].fma ? cases[i].fma : cases[i].plain;
        EXPECT_EQ(Bits(buffer[i]), expected) << "level " << level << " x " << std::hex << cases[i].x;
    }
}

TEST_P(TrigEntryStubs, SineAndCosineStubsGiveTheHighClassBits)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    CheckStub(GetParam().sine, GetParam().level,
              {
                  {0x3f800000, 0x3f576aa4, 0},
                  {0xbf000000, 0xbef57744, 0},
                  {0x40400000, 0x3e1081c3, 0},
                  {0x40800000, 0xbf41bdcf, 0},
                  {0x3fc90fdb, 0x3f800000, 0},
                  {0x45e8225f, 0x3f7ffffe, 0x3f7ffffd}, // 7428.29638671875
                  {0x461c4000, 0xbe9c797d, 0},          // 10000, direct path
                  {0x461c4001, 0xbe9cf359, 0},          // large-argument path
                  {0x7f7fffff, 0xbf0599b3, 0},
              });
    CheckStub(GetParam().cosine, GetParam().level,
              {
                  {0x3f800000, 0x3f0a5141, 0}, // not the correctly rounded ...40
                  {0x461c4400, 0xbe83bb01, 0}, // 10001: row 181
                  {0x00000000, 0x3f800000, 0},
                  {0x398c2f66, 0x3f800000, 0},
                  {0x398c2f67, 0x3f7fffff, 0},
              });
}

INSTANTIATE_TEST_SUITE_P(AllLevels, TrigEntryStubs, testing::ValuesIn(kStubs32),
                         [](const testing::TestParamInfo<Stub32>& info)
                         { return "Level" + std::to_string(info.param.level); });

// Medium and low single precision through slots 0 and 2 of the level's entries.
struct ClassCase
{
    bool cosine;
    int slot;
    std::uint32_t x;
    std::uint32_t plain;
    std::uint32_t fma;
};

TEST(TrigKernelTable, MediumAndLowSingleClassesGiveTheirWorkedBits)
{
    const ClassCase cases[] = {
        {false, 0, 0x3fd4e5f5, 0x3f7ee7fe, 0x3f7ee800}, // 1.663267731666565
        {false, 2, 0x1e3ce508, 0x1e3cdf7c, 0},          // 1e-20 gives C1·x
        {false, 2, 0x00800000, 0x007ffc3e, 0},          // 2^-126 gives a subnormal
        {true, 0, 0x33800000, 0x3f7fffff, 0x3f800000},  // 2^-24: set A, set B
        {true, 2, 0x33800000, 0x3f7fffd3, 0},           {true, 2, 0xb3800000, 0x3f7fffd3, 0},
        {true, 2, 0x40490fdb, 0xbf7fffd2, 0xbf7fffd3}, // π rounded
    };
    for (int e = 0; e < kTrigKernelEntries; ++e)
    {
        const EntryInfo& info = kEntries[e];
        if (info.doublePrecision || !ProcessorLevels::Has(info.level))
            continue;
        for (const ClassCase& c : cases)
        {
            if (c.cosine != info.cosine)
                continue;
            const float x = Float(c.x);
            float y = 0.0f;
            EXPECT_EQ(TrigKernelTable[e].slots[c.slot].kernel32f(&x, &y, 1), 0);
            EXPECT_EQ(Bits(y), info.level >= 3 && c.fma ? c.fma : c.plain)
                << "entry " << e << " slot " << c.slot << " x " << std::hex << c.x;
        }
    }
}

struct Case64
{
    int level;
    TrigKernel64f kernel;
    double x;
    double expected;
};

TEST(TrigKernelTable, DoubleKernelsGiveTheirWorkedValues)
{
    const Case64 cases[] = {
        {3, Level3::VecSin64f, 65536.0, 0.6920654538227232},   // fast path
        {3, Level3::VecSin64f, 65537.0, -0.23347843820694436}, // wide path
        {4, Level4::VecSin64f, 65537.0, -0.23347843820694436}, // fast path at level 4
        {3, Level3::VecSin64f, 7.93266676093484, 0.9969059222682325},
        {4, Level4::VecSin64f, 7.93266676093484, 0.9969059222682326},
        {3, Level3::VecCos64f, 1e22, 0.523214785395139},
        {4, Level4::VecCos64f, 1e22, 0.523214785395139},
        {3, Level3::VecCos64f, -1e300, -0.5753861119575491},
        {4, Level4::VecCos64f, -1e300, -0.5753861119575491},
        {3, Level3::Sin64fLow, 16778748.0,
         -0.9129308679732495}, // a contracted multiply-add would spoil these
        {4, Level4::Sin64fLow, 16778748.0, -0.9129308679732494},
        {3, Level3::Cos64fMedium, 1e22, 0.523214785395139},
        {4, Level4::Cos64fMedium, -1e300, -0.5753861119575491},
        {3, Level3::Cos64fLow, 1e22, 0.523214785395139},
    };
    for (const Case64& c : cases)
    {
        if (!ProcessorLevels::Has(c.level))
            continue;
        double y = 0.0;
        EXPECT_EQ(c.kernel(&c.x, &y, 1), 0);
        EXPECT_EQ(y, c.expected) << "level " << c.level << " x " << c.x;
    }
    const double big = 1e22;
    double y = 0.0;
    EXPECT_EQ(Level3::Sin64fLowLane(&big, &y), 0);
    EXPECT_EQ(Bits(y), 0xbfeb453ab76bf397u);
    EXPECT_EQ(Level4::Sin64fLowLane(&big, &y), 0);
    EXPECT_EQ(Bits(y), 0xbfeb453ab76bf397u);
}

} // namespace
} // namespace Corvane::SignalPrimitives
