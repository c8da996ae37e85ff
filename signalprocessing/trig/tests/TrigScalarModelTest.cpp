// The scalar model against the worked values of each family: the oracle of the vector kernels
// must itself be right, on every processor.
#include "signalprocessing/trig/TrigScalarModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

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

// Argument and result bit patterns; `fma` is the result of levels 3 and 4 (same as `plain` when 0).
struct Case32
{
    TrigFamily family;
    std::uint32_t x;
    std::uint32_t plain;
    std::uint32_t fma;
};

constexpr auto S32H = TrigFamily::Sin32fHigh;
constexpr auto C32H = TrigFamily::Cos32fHigh;
constexpr auto S32M = TrigFamily::Sin32fMedium;
constexpr auto C32M = TrigFamily::Cos32fMedium;
constexpr auto S32L = TrigFamily::Sin32fLow;
constexpr auto C32L = TrigFamily::Cos32fLow;

const Case32 kCases32[] = {
    // High sine: direct path, both sides of the 10000 limit, the large path, the level groups.
    {S32H, 0x3f800000, 0x3f576aa4, 0},
    {S32H, 0xbf000000, 0xbef57744, 0},
    {S32H, 0x40400000, 0x3e1081c3, 0},
    {S32H, 0x40800000, 0xbf41bdcf, 0},
    {S32H, 0x3fc90fdb, 0x3f800000, 0},
    {S32H, 0x40490fdb, 0xb3bbbd2e, 0},
    {S32H, 0x43d0181e, 0x3f7f534f, 0},
    {S32H, 0x461c4000, 0xbe9c797d, 0},
    {S32H, 0x461c4001, 0xbe9cf359, 0},
    {S32H, 0x7149f2ca, 0xbf4a89b0, 0},
    {S32H, 0xf149f2ca, 0x3f4a89b0, 0},
    {S32H, 0x7f7fffff, 0xbf0599b3, 0},
    {S32H, 0x45e8225f, 0x3f7ffffe, 0x3f7ffffd},
    {S32H, 0x51ee7725, 0xbf55cab6, 0xbf55cab7},
    {S32H, 0x53ef65c5, 0xbf412e0c, 0xbf412e0b},
    {S32H, 0x1e3ce508, 0x1e3ce508, 0},
    {S32H, 0x00000001, 0x00000001, 0},
    {S32H, 0x39e8976a, 0x39e8976a, 0},
    {S32H, 0x39e8976b, 0x39e8976a, 0},
    {S32H, 0x00000000, 0x00000000, 0},
    {S32H, 0x80000000, 0x80000000, 0},
    {S32H, 0x7f800000, 0xffc00000, 0},
    {S32H, 0xff800000, 0xffc00000, 0},
    {S32H, 0x7f800001, 0x7fc00001, 0},
    {S32H, 0xffc12345, 0xffc12345, 0},
    // High cosine: 1.0 is 0.51 ulp off (not the correctly rounded ...40), the tiny boundary.
    {C32H, 0x3f000000, 0x3f60a940, 0},
    {C32H, 0x3f800000, 0x3f0a5141, 0},
    {C32H, 0xbf800000, 0x3f0a5141, 0},
    {C32H, 0x40000000, 0xbed51133, 0},
    {C32H, 0x40400000, 0xbf7d7026, 0},
    {C32H, 0x3fc90fdb, 0xb33bbd2e, 0},
    {C32H, 0x40490fdb, 0xbf800000, 0},
    {C32H, 0x4096cbe4, 0x324cde2e, 0},
    {C32H, 0x461c4000, 0xbf73c074, 0},
    {C32H, 0x461c4001, 0xbf73acdd, 0},
    {C32H, 0x461c4400, 0xbe83bb01, 0},
    {C32H, 0x47800000, 0xbf38ca2a, 0},
    {C32H, 0x49742400, 0x3f6fcefd, 0},
    {C32H, 0x7f7fffff, 0x3f5a5f96, 0},
    {C32H, 0xff7fffff, 0x3f5a5f96, 0},
    {C32H, 0x398c2f66, 0x3f800000, 0},
    {C32H, 0x398c2f67, 0x3f7fffff, 0},
    {C32H, 0x00000000, 0x3f800000, 0},
    {C32H, 0x80000001, 0x3f800000, 0},
    {C32H, 0x7f800000, 0xffc00000, 0},
    {C32H, 0x7f800001, 0x7fc00001, 0},
    // Medium sine.
    {S32M, 0x1e3ce508, 0x1e3ce508, 0},
    {S32M, 0x00000001, 0x00000001, 0},
    {S32M, 0x3f800000, 0x3f576aa4, 0},
    {S32M, 0xbf000000, 0xbef57744, 0},
    {S32M, 0x40400000, 0x3e1081c3, 0},
    {S32M, 0x3fc90fdb, 0x3f7fffff, 0},
    {S32M, 0x40490fdb, 0xb3bbbd2e, 0},
    {S32M, 0x40800000, 0xbf41bdce, 0xbf41bdcf},
    {S32M, 0x46064d96, 0xba852626, 0xba852627},
    {S32M, 0x3fd4e5f5, 0x3f7ee7fe, 0x3f7ee800},
    {S32M, 0x461c4000, 0xbe9c797d, 0},
    {S32M, 0x461c4001, 0xbe9cf359, 0},
    {S32M, 0x7149f2ca, 0xbf4a89b0, 0},
    {S32M, 0xf149f2ca, 0x3f4a89b0, 0},
    {S32M, 0x7f7fffff, 0xbf0599b3, 0},
    {S32M, 0x80000000, 0x80000000, 0},
    // Low sine: C1 is not 1, subnormal results stay unflushed.
    {S32L, 0x1e3ce508, 0x1e3cdf7c, 0},
    {S32L, 0x00000001, 0x00000001, 0},
    {S32L, 0x00800000, 0x007ffc3e, 0},
    {S32L, 0x3f800000, 0x3f576f3a, 0},
    {S32L, 0x3fc90fdb, 0x3f7fffe2, 0},
    {S32L, 0x40490fdb, 0xb3bbb7ab, 0},
    {S32L, 0xbf000000, 0xbef57912, 0},
    {S32L, 0x40400000, 0x3e107e0c, 0},
    {S32L, 0x461c4000, 0xbe9c7778, 0},
    {S32L, 0x461c4001, 0xbe9cf359, 0},
    {S32L, 0x80000000, 0x80000000, 0},
    // Medium cosine: set A (levels 0 to 2) and set B (3 and 4).
    {C32M, 0x33800000, 0x3f7fffff, 0x3f800000},
    {C32M, 0x3f800000, 0x3f0a5140, 0},
    {C32M, 0x3f000000, 0x3f60a940, 0},
    {C32M, 0x40000000, 0xbed51132, 0},
    {C32M, 0x40400000, 0xbf7d7026, 0xbf7d7025},
    {C32M, 0x461c4000, 0xbf73c074, 0},
    {C32M, 0x3fc90fdb, 0xb33bbd2e, 0},
    {C32M, 0x461c4001, 0xbf73acdd, 0},
    {C32M, 0x461c4400, 0xbe83bb01, 0},
    {C32M, 0x47800000, 0xbf38ca2a, 0},
    {C32M, 0x49742400, 0x3f6fcefd, 0},
    {C32M, 0xff7fffff, 0x3f5a5f96, 0},
    {C32M, 0x337fffff, 0x3f800000, 0},
    {C32M, 0x80000001, 0x3f800000, 0},
    // Low cosine.
    {C32L, 0x00000000, 0x3f800000, 0},
    {C32L, 0x80000000, 0x3f800000, 0},
    {C32L, 0x00000001, 0x3f800000, 0},
    {C32L, 0x337fffff, 0x3f800000, 0},
    {C32L, 0x33800000, 0x3f7fffd3, 0},
    {C32L, 0xb3800000, 0x3f7fffd3, 0},
    {C32L, 0x3fc90fdb, 0xb33bb7ab, 0},
    {C32L, 0x40490fdb, 0xbf7fffd2, 0xbf7fffd3},
    {C32L, 0x3f800000, 0x3f0a534c, 0},
    {C32L, 0x461c4000, 0xbf73bb58, 0},
    {C32L, 0xc61c4000, 0xbf73bb58, 0},
    {C32L, 0x461c4001, 0xbf73acdd, 0},
    {C32L, 0x7f7fffff, 0x3f5a5f96, 0},
    {C32L, 0xff800000, 0xffc00000, 0},
    {C32L, 0x7f800001, 0x7fc00001, 0},
    {C32L, 0xffc00123, 0xffc00123, 0},
};

TEST(TrigScalarModel, SinglePrecisionFamiliesGiveTheirWorkedBits)
{
    for (const Case32& c : kCases32)
    {
        for (const int level : {0, 3})
        {
            const std::uint32_t expected = level == 3 && c.fma != 0 ? c.fma : c.plain;
            const float x = Float(c.x);
            EXPECT_EQ(Bits(TrigScalarModel::Evaluate32f(c.family, level, x)), expected)
                << "family " << static_cast<int>(c.family) << " x " << std::hex << c.x << " level " << level;
        }
    }
}

TEST(TrigScalarModel, LargeArgumentPathReducesTenThousandAndOneToRow181)
{
    for (const bool fma : {false, true})
    {
        const auto r = TrigScalarModel::ReduceModTwoPi32f(10001.0f, fma);
        EXPECT_EQ(r.step, 181);
        if (!fma)
        {
            EXPECT_EQ(Bits(r.rHi), 0x3c20099bu);
            EXPECT_EQ(Bits(r.rLo), 0x2ff14800u);
        }
        EXPECT_EQ(Bits(TrigScalarModel::EvaluateStep32f(r, CosStepTable, fma)), 0xbe83bb01u);
    }
    // Half a step before a whole turn: step 0 with a negative remainder, mirrored for −x.
    const float nearTurn = 6.2831f;
    const auto r = TrigScalarModel::ReduceModTwoPi32f(nearTurn, false);
    EXPECT_EQ(r.step, 0);
    EXPECT_LT(r.rHi, 0.0f);
    const auto m = TrigScalarModel::ReduceModTwoPi32f(-nearTurn, false);
    EXPECT_EQ(m.step, 0);
    EXPECT_EQ(Bits(m.rHi), Bits(-r.rHi));
}

struct Case64
{
    TrigFamily family;
    double x;
    double level3;
    double level4;
};

constexpr auto S64H = TrigFamily::Sin64fHigh;
constexpr auto C64H = TrigFamily::Cos64fHigh;
constexpr auto S64M = TrigFamily::Sin64fMedium;
constexpr auto C64M = TrigFamily::Cos64fMedium;
constexpr auto S64L = TrigFamily::Sin64fLow;
constexpr auto C64L = TrigFamily::Cos64fLow;
constexpr double kSame = std::numeric_limits<double>::quiet_NaN();

const Case64 kCases64[] = {
    {S64H, 1.0, 0.8414709848078965, kSame},
    {S64H, 0.5, 0.479425538604203, kSame},
    {S64H, -2.0, -0.9092974268256817, kSame},
    {S64H, 3.141592653589793, 1.2246467991473532e-16, kSame},
    {S64H, 65536.0, 0.6920654538227232, kSame},
    {S64H, 65537.0, -0.23347843820694436, kSame},
    {S64H, 16777216.0, -0.7795636732177778, kSame},
    {S64H, 16777217.0, 0.10583256734754364, kSame},
    {S64H, 1e22, -0.8522008497671888, kSame},
    {S64H, 7.93266676093484, 0.9969059222682325, 0.9969059222682326},
    {S64H, -0.0, -0.0, kSame},
    {S64H, 0.0, 0.0, kSame},
    {S64H, 5e-324, 5e-324, kSame},
    {C64H, 0.0, 1.0, kSame},
    {C64H, -5e-324, 1.0, kSame},
    {C64H, 65536.00349206588, -0.724247082947683, kSame},
    {C64H, 16777216.0, 0.6263229832915329, kSame},
    {C64H, 1e22, 0.523214785395139, kSame},
    {C64H, -1e300, -0.5753861119575491, kSame},
    {C64H, 10.0, -0.8390715290764524, kSame},
    {C64H, 1.0, 0.5403023058681398, kSame},
    {C64H, 0.5, 0.8775825618903728, kSame},
    {C64H, 3.0, -0.9899924966004454, kSame},
    {S64M, 1.0, 0.8414709848078965, kSame},
    {S64M, 0.5, 0.47942553860420295, kSame},
    {S64M, -2.0, -0.9092974268256816, kSame},
    {S64M, 3.141592653589793, 1.2246467991473532e-16, kSame},
    {S64M, 65537.0, -0.2334784382069444, kSame},
    {S64M, 16777216.0, -0.7795636732177779, kSame},
    {S64M, 16777217.0, 0.10583256734754364, kSame},
    {S64M, 1e22, -0.8522008497671888, kSame},
    {S64M, 0.5704014117014711, 0.5399699541519827, 0.5399699541519828},
    {S64M, -0.0, -0.0, kSame},
    {S64M, 5e-324, 5e-324, kSame},
    {S64L, 1.0, 0.8414709796697977, kSame},
    {S64L, 0.5, 0.4794255417342622, kSame},
    {S64L, -2.0, -0.9092974272056163, kSame},
    {S64L, 3.141592653589793, 1.224646799147353e-16, kSame},
    {S64L, 65537.0, -0.2334784390359584, kSame},
    {S64L, 16777216.0, -0.7795636681736432, kSame},
    {S64L, 16777217.0, 0.10583256734754364, kSame},
    {S64L, 1e22, -0.8522008497671888, kSame},
    {S64L, 16778748.0, -0.9129308679732495, -0.9129308679732494},
    {S64L, -0.0, -0.0, kSame},
    {S64L, 5e-324, 5e-324, kSame},
    {C64M, 1e22, 0.523214785395139, kSame},
    {C64M, -1e300, -0.5753861119575491, kSame},
    {C64M, 1.0, 0.5403023058681397, kSame},
    {C64M, 0.5, 0.8775825618903725, kSame},
    {C64M, 3.0, -0.9899924966004454, kSame},
    {C64M, 0x1p-53, 1.0, kSame},
    {C64M, 0x1p-27, 0.9999999999999999, 0.9999999999999999},
    {C64M, 1e-8, 0.9999999999999999, 0.9999999999999999},
    {C64M, 0x1.fffffffffffffp-28, 0.9999999999999999, 1.0},
    {C64M, 5e-324, 1.0, kSame},
};

// Level 3 only: the low-accuracy double cosine exists there alone.
const Case64 kCosLow64[] = {
    {C64L, 1.0, 0.5403023086701383, kSame},
    {C64L, 0.5, 0.8775825588021344, kSame},
    {C64L, 3.0, -0.9899924961361636, kSame},
    {C64L, 1e-8, 0.9999999999999952, kSame},
    {C64L, 0x1p-53, 1.0, kSame},
    {C64L, 1e22, 0.523214785395139, kSame},
    {C64L, -1e300, -0.5753861119575491, kSame},
};

TEST(TrigScalarModel, DoublePrecisionFamiliesGiveTheirWorkedValues)
{
    for (const Case64& c : kCases64)
    {
        for (const int level : {3, 4})
        {
            const double expected = level == 4 && c.level4 == c.level4 ? c.level4 : c.level3;
            EXPECT_EQ(Bits(TrigScalarModel::Evaluate64f(c.family, level, c.x)), Bits(expected))
                << "family " << static_cast<int>(c.family) << " x " << c.x << " level " << level;
        }
    }
    for (const Case64& c : kCosLow64)
        EXPECT_EQ(Bits(TrigScalarModel::Evaluate64f(c.family, 3, c.x)), Bits(c.level3)) << c.x;
}

TEST(TrigScalarModel, WideReductionFindsTheStepOfHugeArguments)
{
    const struct
    {
        double x;
        int step;
        double sine;
    } cases[] = {
        {1.7976931348623157e+308, 256, 0.004961954789184062},
        {16777217.0, 9, 0.10583256734754364},
        {1e22, 429, -0.8522008497671888},
    };
    for (const auto& c : cases)
    {
        const auto r = TrigScalarModel::ReduceModTwoPi64f(c.x);
        EXPECT_EQ(r.step, c.step) << c.x;
        EXPECT_EQ(TrigScalarModel::EvaluateSinStep64f(r, Sin64fTable512), c.sine) << c.x;
    }
    const auto r = TrigScalarModel::ReduceModTwoPi64f(1e22);
    EXPECT_EQ(r.rh, -0.0016141494030211965);
    EXPECT_EQ(r.rl, -2.3915724230093565e-19);
    const auto m = TrigScalarModel::ReduceModTwoPi64f(-1e22);
    EXPECT_EQ(m.step, 83);
    EXPECT_EQ(m.rh, -r.rh);
    EXPECT_EQ(m.rl, -r.rl);
}

TEST(TrigScalarModel, LaneRoutinesCoverBothQuarterTurnReductions)
{
    const struct
    {
        double x;
        double sine;
    } cases[] = {
        {16777217.0, 0.10583256734754364},   {1073741823.0, -0.9955341030193974},
        {1073741824.0, -0.6173264150460421}, {1e22, -0.8522008497671888},
        {-1e22, 0.8522008497671888},         {1e300, -0.8178819121159085},
    };
    for (const auto& c : cases)
    {
        for (const int level : {3, 4})
        {
            double r = 0.0;
            EXPECT_EQ(TrigScalarModel::Sin64fLowLane(&c.x, &r, level), 0);
            EXPECT_EQ(r, c.sine) << c.x << " level " << level;
        }
    }
    double r = 0.0;
    const double big = 1e22;
    TrigScalarModel::Sin64fLowLane(&big, &r, 3);
    EXPECT_EQ(Bits(r), 0xbfeb453ab76bf397u);
    TrigScalarModel::Cos64fLowLane(&big, &r);
    EXPECT_EQ(r, 0.523214785395139);
    const double largest = 1.7976931348623157e+308;
    TrigScalarModel::Cos64fLowLane(&largest, &r);
    EXPECT_EQ(r, -0.9999876894265599);

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TrigScalarModel::Sin64fLowLane(&inf, &r, 3), 19);
    EXPECT_TRUE(r != r);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TrigScalarModel::Cos64fLowLane(&nan, &r), 0);
    EXPECT_EQ(Bits(r), Bits(nan));
}

} // namespace
} // namespace Corvane::SignalPrimitives
