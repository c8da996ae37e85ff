// Every kernel at every level the processor has gives the scalar model's bits, on arguments from
// every binade, zeros, subnormals, infinities, NaN payloads, the range limits and arguments next
// to multiples of π/2.
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/tests/TrigKernelList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

float Float(std::uint32_t u)
{
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::uint32_t Bits(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

double Double(std::uint64_t u)
{
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::uint64_t Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

std::vector<float> Arguments32f()
{
    std::mt19937 random(49);
    std::vector<float> args;
    for (std::uint32_t e = 0; e < 255; ++e)
        for (int i = 0; i < 12; ++i)
        {
            const std::uint32_t bits = (e << 23) | (random() & 0x7fffffu);
            args.push_back(Float(bits));
            args.push_back(-Float(bits));
        }
    for (const std::uint32_t bits :
         {0x00000000u, 0x80000000u, 0x00000001u, 0x807fffffu, 0x7f800000u, 0xff800000u, 0x7f800001u,
          0xffc12345u, 0x7fc00000u, 0x461c4000u, 0x461c4001u, 0xc61c4001u, 0x33800000u, 0x337fffffu,
          0x7f7fffffu, 0xff7fffffu})
        args.push_back(Float(bits));
    // Next to multiples of π/2, where the reductions lose the most.
    for (int k = 1; k < 6400; k += 7)
    {
        const std::uint32_t centre = Bits(static_cast<float>(k * 1.5707963267948966));
        for (const int d : {-1, 0, 1})
            args.push_back(Float(centre + d));
    }
    for (double k = 7e3; k < 1e30; k *= 1.7)
        args.push_back(static_cast<float>(std::nearbyint(k) * 1.5707963267948966));
    return args;
}

std::vector<double> Arguments64f()
{
    std::mt19937_64 random(49);
    std::vector<double> args;
    for (std::uint64_t e = 0; e < 2047; ++e)
        for (int i = 0; i < 3; ++i)
        {
            const std::uint64_t bits = (e << 52) | (random() & 0x000fffffffffffffu);
            args.push_back(Double(bits));
            args.push_back(-Double(bits));
        }
    for (const double v : {0.0,
                           -0.0,
                           5e-324,
                           -5e-324,
                           0x1p-53,
                           0x1p-27,
                           1e-8,
                           65536.00349206588,
                           65536.0034920658,
                           65536.00349206589,
                           16777216.0,
                           16777217.0,
                           8388609.57,
                           8388609.58,
                           26353586.0,
                           26353586.125,
                           26353587.0,
                           1e22,
                           -1e300,
                           1.7976931348623157e308})
        args.push_back(v);
    for (const std::uint64_t bits : {0x7ff0000000000000u, 0xfff0000000000000u, 0x7ff0000000000001u,
                                     0xfff8000000012345u, 0x7ff8000000000000u})
        args.push_back(Double(bits));
    for (int k = 1; k < 60000; k += 97)
    {
        const std::uint64_t centre = Bits(k * 1.5707963267948966);
        for (const int d : {-1, 0, 1})
            args.push_back(Double(centre + d));
    }
    for (double k = 1e4; k < 1e300; k *= 3.1)
        args.push_back(std::nearbyint(k) * 1.5707963267948966);
    return args;
}

class TrigKernelAgreement : public testing::TestWithParam<TrigKernelInfo>
{
};

TEST_P(TrigKernelAgreement, GivesTheScalarModelsBits)
{
    const TrigKernelInfo& k = GetParam();
    SP_SKIP_WITHOUT_LEVEL(k.level);
    if (k.kernel32f)
    {
        const std::vector<float> args = Arguments32f();
        std::vector<float> out(args.size());
        k.kernel32f(args.data(), out.data(), static_cast<int>(args.size()));
        int reported = 0;
        for (std::size_t i = 0; i < args.size() && reported < 10; ++i)
        {
            const std::uint32_t expected = Bits(TrigScalarModel::Evaluate32f(k.family, k.level, args[i]));
            if (Bits(out[i]) != expected)
            {
                ++reported;
                ADD_FAILURE() << k.name << " x " << std::hex << Bits(args[i]) << " gives " << Bits(out[i])
                              << ", model " << expected;
            }
        }
    }
    else
    {
        const std::vector<double> args = Arguments64f();
        std::vector<double> out(args.size());
        k.kernel64f(args.data(), out.data(), static_cast<int>(args.size()));
        int reported = 0;
        for (std::size_t i = 0; i < args.size() && reported < 10; ++i)
        {
            const std::uint64_t expected = Bits(TrigScalarModel::Evaluate64f(k.family, k.level, args[i]));
            if (Bits(out[i]) != expected)
            {
                ++reported;
                ADD_FAILURE() << k.name << " x " << args[i] << " (" << std::hex << Bits(args[i]) << ") gives "
                              << Bits(out[i]) << ", model " << expected;
            }
        }
    }
}

// The blocks of ordinary arguments take a shorter path than a block holding any other lane: each
// argument at the edge of the ordinary ones, alone among them at a few places, leaves both the
// lone lane and its neighbours with the model's bits.
TEST_P(TrigKernelAgreement, LoneEdgeArgumentsAmongOrdinaryOnesGiveTheModelsBits)
{
    const TrigKernelInfo& k = GetParam();
    SP_SKIP_WITHOUT_LEVEL(k.level);
    if (!k.kernel32f)
        GTEST_SKIP() << "single precision only";
    for (const std::uint32_t edge :
         {0x00000000u, 0x80000000u, 0x00000001u, 0x007fffffu, 0x00800000u, 0x807fffffu, 0x337fffffu,
          0x33800000u, 0xb37fffffu, 0x461c4000u, 0x461c4001u, 0xc61c4001u, 0x7f800000u, 0x7fc00000u})
        for (const int at : {0, 5, 18, 47})
        {
            std::vector<float> args(64, 0.5f);
            args[at] = Float(edge);
            std::vector<float> out(args.size());
            k.kernel32f(args.data(), out.data(), static_cast<int>(args.size()));
            for (std::size_t i = 0; i < args.size(); ++i)
                ASSERT_EQ(Bits(out[i]), Bits(TrigScalarModel::Evaluate32f(k.family, k.level, args[i])))
                    << k.name << " x " << std::hex << edge << " at " << std::dec << at << ", element " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(AllKernels, TrigKernelAgreement, testing::ValuesIn(AllTrigKernels()),
                         [](const testing::TestParamInfo<TrigKernelInfo>& info)
                         { return TrigTestName(info.param.name); });

} // namespace
} // namespace Corvane::SignalPrimitives
