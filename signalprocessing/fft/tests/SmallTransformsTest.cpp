// The small-order kernels: the worked values, bit-for-bit agreement with the scalar model in place and
// out of place at every alignment, the scaled twins, the inverse as the conjugate of the forward, the
// bounds of what they write, and the table that the drivers select them from.
#include "signalprocessing/fft/SmallTransforms.h"
#include "signalprocessing/fft/FftScalarModel.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::BitsOf;
using Testing::FirstDifference;
using Testing::GuardedBuffer;
using Testing::RandomFloats;
using Testing::SameBits;

TEST(SmallTransforms, GiveTheWorkedValues)
{
    float x4[4] = {1, 2, 3, 4};
    SmallRealFft4Forward(x4, x4, 0.0f);
    EXPECT_EQ(std::vector<float>(x4, x4 + 4), (std::vector<float>{10, -2, -2, 2}));
    float y4[4];
    SmallRealFft4Inverse(x4, y4, 0.0f);
    EXPECT_EQ(std::vector<float>(y4, y4 + 4), (std::vector<float>{4, 8, 12, 16}));
    SmallRealFft4InverseScaled(x4, y4, 0.25f);
    EXPECT_EQ(std::vector<float>(y4, y4 + 4), (std::vector<float>{1, 2, 3, 4}));

    const float x8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    float X8[8];
    SmallRealFft8Forward(x8, X8, 0.0f);
    EXPECT_EQ(std::vector<float>(X8, X8 + 8),
              (std::vector<float>{36, -4, -4, 9.65685463f, -4, 4, -4, 1.65685415f}));
    float y8[8];
    SmallRealFft8InverseScaled(X8, y8, 0.125f);
    EXPECT_EQ(std::vector<float>(y8, y8 + 8), std::vector<float>(x8, x8 + 8));

    float x16[16];
    for (int i = 0; i < 16; ++i)
        x16[i] = static_cast<float>(i);
    float X16[16], y16[16];
    SmallRealFft16Forward(x16, X16, 0.0f);
    SmallRealFft16Inverse(X16, y16, 0.0f);
    EXPECT_EQ(y16[3], 48.0000038f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(y16[i], 16.0f * i, 1e-4f) << i;

    const float two[2] = {3, 5};
    float out[2];
    SmallRealFft2(two, out, 0.0f);
    EXPECT_EQ(std::vector<float>(out, out + 2), (std::vector<float>{8, -2}));
    SmallRealFft1Scaled(two, out, 0.5f);
    EXPECT_EQ(out[0], 1.5f);
}

struct KernelCase
{
    const char* name;
    SmallTransformKernel kernel;
    SmallTransformKernel unscaledTwin;
    int floats;
    bool complex;
    bool inverse;
    bool scaled;
    int order; // real kernels: log2 N; complex ones: log2 M
};

const KernelCase kKernels[] = {
    {"Real1", SmallRealFft1, SmallRealFft1, 1, false, false, false, 0},
    {"Real1Scaled", SmallRealFft1Scaled, SmallRealFft1, 1, false, false, true, 0},
    {"Real2", SmallRealFft2, SmallRealFft2, 2, false, false, false, 1},
    {"Real2Scaled", SmallRealFft2Scaled, SmallRealFft2, 2, false, false, true, 1},
    {"Real4Forward", SmallRealFft4Forward, SmallRealFft4Forward, 4, false, false, false, 2},
    {"Real4ForwardScaled", SmallRealFft4ForwardScaled, SmallRealFft4Forward, 4, false, false, true, 2},
    {"Real8Forward", SmallRealFft8Forward, SmallRealFft8Forward, 8, false, false, false, 3},
    {"Real8ForwardScaled", SmallRealFft8ForwardScaled, SmallRealFft8Forward, 8, false, false, true, 3},
    {"Real16Forward", SmallRealFft16Forward, SmallRealFft16Forward, 16, false, false, false, 4},
    {"Real16ForwardScaled", SmallRealFft16ForwardScaled, SmallRealFft16Forward, 16, false, false, true, 4},
    {"Real4Inverse", SmallRealFft4Inverse, SmallRealFft4Inverse, 4, false, true, false, 2},
    {"Real4InverseScaled", SmallRealFft4InverseScaled, SmallRealFft4Inverse, 4, false, true, true, 2},
    {"Real8Inverse", SmallRealFft8Inverse, SmallRealFft8Inverse, 8, false, true, false, 3},
    {"Real8InverseScaled", SmallRealFft8InverseScaled, SmallRealFft8Inverse, 8, false, true, true, 3},
    {"Real16Inverse", SmallRealFft16Inverse, SmallRealFft16Inverse, 16, false, true, false, 4},
    {"Real16InverseScaled", SmallRealFft16InverseScaled, SmallRealFft16Inverse, 16, false, true, true, 4},
    {"Complex16Forward", SmallComplexFft16Forward, SmallComplexFft16Forward, 32, true, false, false, 4},
    {"Complex16ForwardScaled", SmallComplexFft16ForwardScaled, SmallComplexFft16Forward, 32, true, false,
     true, 4},
    {"Complex32Forward", SmallComplexFft32Forward, SmallComplexFft32Forward, 64, true, false, false, 5},
    {"Complex32ForwardScaled", SmallComplexFft32ForwardScaled, SmallComplexFft32Forward, 64, true, false,
     true, 5},
    {"Complex16Inverse", SmallComplexFft16Inverse, SmallComplexFft16Inverse, 32, true, true, false, 4},
    {"Complex16InverseScaled", SmallComplexFft16InverseScaled, SmallComplexFft16Inverse, 32, true, true, true,
     4},
    {"Complex32Inverse", SmallComplexFft32Inverse, SmallComplexFft32Inverse, 64, true, true, false, 5},
    {"Complex32InverseScaled", SmallComplexFft32InverseScaled, SmallComplexFft32Inverse, 64, true, true, true,
     5},
};

void Model(const KernelCase& k, const float* src, float* dst, float scale)
{
    const float* s = k.scaled ? &scale : nullptr;
    if (k.complex)
        ScalarModel::SmallComplexFft(k.order, k.inverse, src, dst, s);
    else if (k.inverse)
        ScalarModel::SmallRealFftInverse(k.order, src, dst, s);
    else
        ScalarModel::SmallRealFftForward(k.order, src, dst, s);
}

class SmallKernel : public testing::TestWithParam<KernelCase>
{
};

// Out of place and in place, source and destination at 0, 4, 8 and 12 bytes past 16-byte boundaries,
// guard bytes around both: the model's bits, and nothing written outside the output.
TEST_P(SmallKernel, MatchesTheScalarModelAtEveryAlignment)
{
    const KernelCase& k = GetParam();
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(k.floats);
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
    {
        const std::vector<float> input = RandomFloats(static_cast<std::size_t>(k.floats), seed);
        const float scale = 0.25f + 0.125f * static_cast<float>(seed);
        std::vector<float> expected(static_cast<std::size_t>(k.floats));
        Model(k, input.data(), expected.data(), scale);
        for (std::size_t srcOffset = 0; srcOffset < 16; srcOffset += 4)
            for (std::size_t dstOffset = 0; dstOffset < 16; dstOffset += 4)
            {
                GuardedBuffer src(bytes, srcOffset);
                GuardedBuffer dst(bytes, dstOffset);
                std::copy(input.begin(), input.end(), src.Floats());
                k.kernel(src.Floats(), dst.Floats(), scale);
                ASSERT_TRUE(SameBits(dst.Floats(), expected.data(), expected.size()))
                    << k.name << " float " << FirstDifference(dst.Floats(), expected.data(), expected.size());
                ASSERT_TRUE(SameBits(src.Floats(), input.data(), input.size())) << k.name;
                ASSERT_TRUE(dst.GuardsIntact() && src.GuardsIntact()) << k.name;
                if (srcOffset == 0)
                {
                    GuardedBuffer inPlace(bytes, dstOffset);
                    std::copy(input.begin(), input.end(), inPlace.Floats());
                    k.kernel(inPlace.Floats(), inPlace.Floats(), scale);
                    ASSERT_TRUE(SameBits(inPlace.Floats(), expected.data(), expected.size())) << k.name;
                    ASSERT_TRUE(inPlace.GuardsIntact()) << k.name;
                }
            }
    }
}

TEST_P(SmallKernel, WithScaleOneGivesItsUnscaledTwinsBits)
{
    const KernelCase& k = GetParam();
    const std::vector<float> input = RandomFloats(static_cast<std::size_t>(k.floats), 7);
    std::vector<float> scaled(input.size()), unscaled(input.size());
    k.kernel(input.data(), scaled.data(), 1.0f);
    k.unscaledTwin(input.data(), unscaled.data(), 0.0f);
    EXPECT_TRUE(SameBits(scaled.data(), unscaled.data(), input.size())) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Kernels, SmallKernel, testing::ValuesIn(kKernels),
                         [](const testing::TestParamInfo<KernelCase>& info) { return info.param.name; });

// The model itself against a double-precision DFT, so that the bits the kernels reproduce are a
// transform's bits.
TEST(SmallTransformModel, ComputesTheDiscreteFourierTransform)
{
    for (const KernelCase& k : kKernels)
    {
        const int n = k.complex ? k.floats / 2 : k.floats;
        const std::vector<float> input = RandomFloats(static_cast<std::size_t>(k.floats), 3);
        std::vector<float> out(input.size());
        Model(k, input.data(), out.data(), 0.5f);
        const double factor = k.scaled ? 0.5 : 1.0;
        const double sign = k.inverse ? 1.0 : -1.0;
        // Complex data, the real signal or the hermitian spectrum as complex values.
        std::vector<double> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            if (k.complex)
                re[i] = input[2 * i], im[i] = input[2 * i + 1];
            else if (!k.inverse)
                re[i] = input[i], im[i] = 0;
        }
        if (!k.complex && k.inverse)
        {
            // Packed: R0, R(N/2), R1, I1, …
            for (int b = 0; b <= n / 2; ++b)
            {
                double r = 0, i = 0;
                if (b == 0)
                    r = input[0];
                else if (2 * b == n)
                    r = input[1];
                else
                    r = input[2 * b], i = input[2 * b + 1];
                re[b] = r, im[b] = i;
                if (b != 0 && 2 * b != n)
                    re[n - b] = r, im[n - b] = -i;
            }
        }
        for (int q = 0; q < n; ++q)
        {
            double sr = 0, si = 0;
            for (int p = 0; p < n; ++p)
            {
                const double a = sign * 2 * 3.14159265358979323846 * p * q / n;
                sr += re[p] * std::cos(a) - im[p] * std::sin(a);
                si += re[p] * std::sin(a) + im[p] * std::cos(a);
            }
            sr *= factor, si *= factor;
            if (k.complex)
            {
                EXPECT_NEAR(out[2 * q], sr, 1e-5) << k.name << " " << q;
                EXPECT_NEAR(out[2 * q + 1], si, 1e-5) << k.name << " " << q;
            }
            else if (k.inverse)
                EXPECT_NEAR(out[q], sr, 1e-5) << k.name << " " << q;
            else if (q == 0)
                EXPECT_NEAR(out[0], sr, 1e-5) << k.name;
            else if (2 * q == n)
                EXPECT_NEAR(out[1], sr, 1e-5) << k.name;
            else if (2 * q < n)
            {
                EXPECT_NEAR(out[2 * q], sr, 1e-5) << k.name << " " << q;
                EXPECT_NEAR(out[2 * q + 1], si, 1e-5) << k.name << " " << q;
            }
        }
    }
}

TEST(SmallTransforms, ComplexInverseIsTheConjugateOfTheForwardOnTheConjugatedInput)
{
    const struct
    {
        SmallTransformKernel forward;
        SmallTransformKernel inverse;
        int pairs;
    } rows[] = {
        {SmallComplexFft16Forward, SmallComplexFft16Inverse, 16},
        {SmallComplexFft16ForwardScaled, SmallComplexFft16InverseScaled, 16},
        {SmallComplexFft32Forward, SmallComplexFft32Inverse, 32},
        {SmallComplexFft32ForwardScaled, SmallComplexFft32InverseScaled, 32},
    };
    for (const auto& r : rows)
    {
        std::vector<float> x = RandomFloats(2 * static_cast<std::size_t>(r.pairs), 11);
        std::vector<float> inverse(x.size()), forward(x.size());
        r.inverse(x.data(), inverse.data(), 0.375f);
        for (std::size_t i = 1; i < x.size(); i += 2)
            x[i] = -x[i];
        r.forward(x.data(), forward.data(), 0.375f);
        for (std::size_t i = 1; i < x.size(); i += 2)
            forward[i] = -forward[i];
        EXPECT_TRUE(SameBits(inverse.data(), forward.data(), x.size())) << r.pairs;
    }
}

TEST(SmallTransformTable, SelectsEachDriversKernelsByRowAndColumn)
{
    const SmallTransformKernel forward[4][6] = {
        {SmallRealFft1Scaled, SmallRealFft2Scaled, SmallRealFft4ForwardScaled, SmallRealFft8ForwardScaled,
         SmallRealFft16ForwardScaled, nullptr},
        {SmallRealFft1, SmallRealFft2, SmallRealFft4Forward, SmallRealFft8Forward, SmallRealFft16Forward,
         nullptr},
        {nullptr, nullptr, nullptr, nullptr, SmallComplexFft16ForwardScaled, SmallComplexFft32ForwardScaled},
        {nullptr, nullptr, nullptr, nullptr, SmallComplexFft16Forward, SmallComplexFft32Forward},
    };
    const SmallTransformKernel inverse[4][6] = {
        {SmallRealFft1Scaled, SmallRealFft2Scaled, SmallRealFft4InverseScaled, SmallRealFft8InverseScaled,
         SmallRealFft16InverseScaled, nullptr},
        {SmallRealFft1, SmallRealFft2, SmallRealFft4Inverse, SmallRealFft8Inverse, SmallRealFft16Inverse,
         nullptr},
        {nullptr, nullptr, nullptr, nullptr, SmallComplexFft16InverseScaled, SmallComplexFft32InverseScaled},
        {nullptr, nullptr, nullptr, nullptr, SmallComplexFft16Inverse, SmallComplexFft32Inverse},
    };
    for (int block = 0; block < 4; ++block)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 6; ++column)
                EXPECT_EQ(SmallTransformTable[SmallTransformIndex(block, row, column)],
                          (block < 2 ? forward : inverse)[row][column])
                    << block << " " << row << " " << column;
}

} // namespace
} // namespace Corvane::SignalPrimitives
