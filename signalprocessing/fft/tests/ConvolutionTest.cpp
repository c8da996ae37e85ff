// The linear convolution: the method, order and sections each pair of lengths gets, the buffer sizes
// for single and double precision and their 32-bit limits, the spectrum product, and results against a
// double-precision direct sum on every path.
#include "signalprocessing/Baseline.h"
#include "signalprocessing/SignalPrimitives.h"
#include "signalprocessing/fft/ConvolutionKernels.h"
#include "signalprocessing/fft/ConvolutionPlan.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::GuardedBuffer;
using Testing::RandomFloats;
using Method = ConvolutionPlan::Method;

TEST(ConvolutionPlan, ChoosesMethodOrderAndSections)
{
    struct Case
    {
        std::int32_t len1, len2;
        ConvolutionAlgorithm algorithm;
        Method method;
        int order;           // FFT methods only
        std::int64_t starts; // sections: the output sample where the last one starts
    };
    const Case cases[] = {
        {1, 1, 0, Method::DirectOnePass, 0, 0},     {1, 1, 2, Method::FftWhole, 0, 0},
        {1, 5, 2, Method::FftSections, 2, 4},       {256, 256, 0, Method::DirectOnePass, 0, 0},
        {256, 257, 0, Method::FftWhole, 9, 0},      {64, 449, 0, Method::FftSections, 8, 386},
        {64, 191, 2, Method::FftWhole, 8, 0},       {64, 192, 2, Method::FftSections, 8, 0},
        {63, 5000, 0, Method::DirectChunked, 0, 0}, {63, 4095, 0, Method::DirectOnePass, 0, 0},
        {63, 5000, 1, Method::DirectOnePass, 0, 0}, {5000, 5000, 1, Method::DirectOnePass, 0, 0},
    };
    for (const Case& c : cases)
    {
        const ConvolutionPlan plan(c.len1, c.len2, c.algorithm);
        const std::string name = std::to_string(c.len1) + " " + std::to_string(c.len2);
        EXPECT_EQ(c.method, plan.Kind()) << name;
        EXPECT_EQ(c.len1 >= c.len2, plan.FirstIsLong()) << name;
        if (plan.UsesFft())
        {
            EXPECT_EQ(c.order, plan.Order()) << name;
        }
        if (c.starts != 0)
        {
            EXPECT_EQ(c.starts, (plan.SectionCount() - 1) * plan.SectionLength()) << name;
        }
    }
    // 64 and 449: sections of 193 samples at 0, 193 and 386, the last copying 126.
    const ConvolutionPlan sections(64, 449, 0);
    EXPECT_EQ(193, sections.SectionLength());
    EXPECT_EQ(3, sections.SectionCount());
    EXPECT_EQ(126, sections.ResultLength() - 2 * sections.SectionLength());
}

TEST(GetConvolutionBufferSize, ReportsSizesAndChecksInOrder)
{
    struct Case
    {
        std::int32_t len1, len2, type;
        ConvolutionAlgorithm algorithm;
        Status status;
        std::int32_t size; // -1: left as it was
    };
    const Case cases[] = {
        {256, 257, 13, 0, 0, 11008},
        {64, 449, 13, 0, 0, 5760},
        {1, 1, 13, 2, 0, 384},
        {1, 1, 13, 0, 0, 64},
        {256, 256, 13, 0, 0, 64},
        {100000, 3000, 13, 1, 0, 64},
        {63, 5000, 19, 0, 0, 64},
        {1, 1, 14, 0, -59, 0},
        {4, 4, 14, 3, -228, -1},
        {0, 0, 13, 3, -6, -1},
        {-1, 4, 13, 0, -6, -1},
        // Double precision: the same order 9 with 16-byte samples and the double FFT's sizes.
        {256, 257, 19, 0, 0, 8832 + 4160 + 8192 + 64},
        // A result past 2^31 - 1 samples, and FFT buffers past 2^31 - 1 bytes (double order 27).
        {0x7fffffff, 2, 13, 1, -6, 0},
        {(1 << 26) + 1, 1 << 26, 19, 2, -17, 0},
    };
    for (const Case& c : cases)
    {
        std::int32_t size = 12345;
        EXPECT_EQ(c.status, GetConvolutionBufferSize(c.len1, c.len2, c.type, c.algorithm, &size))
            << c.len1 << " " << c.len2 << " " << c.type;
        EXPECT_EQ(c.size == -1 ? 12345 : c.size, size) << c.len1 << " " << c.len2 << " " << c.type;
    }
    EXPECT_EQ(-8, GetConvolutionBufferSize(0, 0, 13, 0, nullptr));
    // Double order 26 still fits in 32 bits.
    std::int32_t size = 0;
    EXPECT_EQ(0, GetConvolutionBufferSize((1 << 25) + 1, 1 << 25, 19, 2, &size));
    EXPECT_GT(size, 16 << 26);
}

TEST(GetRealFftSizeDouble, SizesAndChecks)
{
    struct Case
    {
        std::int32_t order;
        std::int32_t fftRecord, init, work;
    };
    const Case cases[] = {{0, 208, 0, 0},
                          {5, 208, 0, 0},
                          {6, 768, 0, 0},
                          {7, 2496, 0, 1088},
                          {11, 34176, 4224, 16448},
                          {17, 17 * 65536 + 2048 + 16768, 262272, 1048640},
                          // 18: complex order 17 splits to 11: (16·2^11 + 64) + 8·2^17 + 2^17 + 64.
                          {18, 256 + 2 * (2048 + 8192) + 32832 + 1048576 + 131136, 524416, 32768 + 64}};
    for (const Case& c : cases)
    {
        std::int32_t fftRecord = 0, init = 0, work = 0;
        EXPECT_EQ(0, GetRealFftSizeDouble(c.order, 2, 7, &fftRecord, &init, &work)) << c.order;
        EXPECT_EQ(c.fftRecord, fftRecord) << c.order;
        EXPECT_EQ(c.init, init) << c.order;
        EXPECT_EQ(c.work, work) << c.order;
    }
    std::int32_t a = 1, b = 1, c = 1;
    EXPECT_EQ(-17, GetRealFftSizeDouble(31, 2, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(-8, GetRealFftSizeDouble(30, 2, 0, &a, nullptr, &c));
    EXPECT_EQ(-18, GetRealFftSizeDouble(30, 3, 0, &a, &b, &c));
    EXPECT_EQ(-17, GetRealFftSizeDouble(29, 8, 0, &a, &b, &c));
    EXPECT_EQ(0, GetRealFftSizeDouble(28, 8, 0, &a, &b, &c));
    EXPECT_GT(a, 1 << 30);
}

TEST(MultiplyPackedSpectra, RealElementsPairsAndChecks)
{
    float a[] = {1, 2}, b[] = {3, 4};
    MultiplyComplexPairsInPlace(a, b, 1);
    EXPECT_EQ(-5.0f, b[0]);
    EXPECT_EQ(10.0f, b[1]);

    // L = 1, 2, 3 and 4: which elements are real and which form pairs.
    const float src[] = {2, 3, 5, 7};
    const float expected[][4] = {{2, 1, 1, 1}, {2, 3, 1, 1}, {2, 3 - 5, 3 + 5, 1}, {2, 3, 5 - 7, 7 + 5}};
    for (int length = 1; length <= 4; ++length)
    {
        float d[] = {1, 1, 1, 1};
        EXPECT_EQ(0, MultiplyPackedSpectra(src, d, d, length));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(expected[length - 1][i], d[i]) << length << " " << i;
    }
    float d[] = {1, 1};
    EXPECT_EQ(-8, MultiplyPackedSpectra(nullptr, d, d, 0));
    EXPECT_EQ(-6, MultiplyPackedSpectraInPlace(src, d, 0));
    EXPECT_EQ(1.0f, d[0]);
}

TEST(MultiplyPackedSpectra, VectorStepsAndScalarTailGiveTheFormulaAtAnyFloatAlignment)
{
    // N = 16: two reals and seven pairs, one step of four and three alone.
    const std::vector<float> a = RandomFloats(16, 1), b = RandomFloats(16, 2);
    std::vector<float> expected = b;
    expected[0] = a[0] * b[0];
    expected[1] = a[1] * b[1];
    for (int k = 2; k < 16; k += 2)
    {
        expected[k] = a[k] * b[k] - a[k + 1] * b[k + 1];
        expected[k + 1] = a[k + 1] * b[k] + a[k] * b[k + 1];
    }
    for (std::size_t offset : {0, 4, 8, 12})
    {
        GuardedBuffer sa(64, offset), sb(64, 16 - offset);
        std::memcpy(sa.Data(), a.data(), 64);
        std::memcpy(sb.Data(), b.data(), 64);
        EXPECT_EQ(0, MultiplyPackedSpectra(sa.Floats(), sb.Floats(), sb.Floats(), 16));
        EXPECT_TRUE(Testing::SameBits(expected.data(), sb.Floats(), 16)) << offset;
        EXPECT_TRUE(sb.GuardsIntact());
    }
    // The same array twice squares it.
    std::vector<float> s = {3, -2, 1, 2, 0, 1};
    MultiplyPackedSpectraInPlace(s.data(), s.data(), 6);
    EXPECT_EQ((std::vector<float>{9, 4, -3, 4, -1, 0}), s);
}

// The convolution in double precision, and the sum of the magnitudes of each sample's products.
void ReferenceConvolution(const std::vector<float>& x, const std::vector<float>& h, std::vector<double>& sum,
                          std::vector<double>& magnitude)
{
    sum.assign(x.size() + h.size() - 1, 0.0);
    magnitude.assign(sum.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t k = 0; k < h.size(); ++k)
        {
            const double p = static_cast<double>(x[i]) * h[k];
            sum[i + k] += p;
            magnitude[i + k] += std::fabs(p);
        }
}

TEST(Convolve, SmallestWorkedCase)
{
    const float a[] = {1, 2}, b[] = {3};
    float out[2] = {};
    std::uint8_t work[64];
    EXPECT_EQ(0, Convolve(a, 2, b, 1, out, 0, work));
    EXPECT_EQ(3.0f, out[0]);
    EXPECT_EQ(6.0f, out[1]);
}

TEST(Convolve, EveryPathStaysWithinSinglePrecisionRounding)
{
    struct Case
    {
        std::int32_t len1, len2;
        ConvolutionAlgorithm algorithm;
    };
    const Case cases[] = {{1, 1, 0},     {1, 1, 2},     {1, 5, 2},      {256, 256, 0}, {256, 257, 0},
                          {449, 64, 0},  {64, 449, 0},  {64, 191, 2},   {64, 192, 2},  {63, 5000, 0},
                          {5000, 63, 1}, {4095, 63, 0}, {300, 2000, 2}, {20, 17, 2},   {9000, 700, 0}};
    for (const Case& c : cases)
    {
        const std::string name =
            std::to_string(c.len1) + " " + std::to_string(c.len2) + " method " + std::to_string(c.algorithm);
        const std::vector<float> x = RandomFloats(static_cast<std::size_t>(c.len1), 3);
        const std::vector<float> h = RandomFloats(static_cast<std::size_t>(c.len2), 4);
        std::int32_t size = 0;
        ASSERT_EQ(0, GetConvolutionBufferSize(c.len1, c.len2, 13, c.algorithm, &size)) << name;
        // The work buffer one byte past a 64-byte boundary: the skipped 63 bytes are part of the size.
        GuardedBuffer work(static_cast<std::size_t>(size), 1);
        const std::size_t total = static_cast<std::size_t>(c.len1 + c.len2 - 1);
        GuardedBuffer out(total * sizeof(float), 0);
        ASSERT_EQ(0, Convolve(x.data(), c.len1, h.data(), c.len2, out.Floats(), c.algorithm, work.Data()))
            << name;
        EXPECT_TRUE(work.GuardsIntact()) << name;
        EXPECT_TRUE(out.GuardsIntact()) << name;

        std::vector<double> sum, magnitude;
        ReferenceConvolution(x, h, sum, magnitude);
        const ConvolutionPlan plan(c.len1, c.len2, c.algorithm);
        if (plan.UsesFft())
        {
            double error = 0, energy = 0;
            for (std::size_t j = 0; j < total; ++j)
            {
                error += (out.Floats()[j] - sum[j]) * (out.Floats()[j] - sum[j]);
                energy += sum[j] * sum[j];
            }
            EXPECT_LT(std::sqrt(error / energy), 1e-5) << name;
        }
        else
        {
            const double unit = static_cast<double>(plan.ShortLength()) * std::ldexp(1.0, -23);
            for (std::size_t j = 0; j < total; ++j)
                ASSERT_LE(std::fabs(out.Floats()[j] - sum[j]), unit * magnitude[j])
                    << name << " sample " << j;
        }
    }
}

TEST(Convolve, ChecksComeBeforeAnyWriteAndOversizedResultsAreRejected)
{
    float a[4] = {1, 2, 3, 4};
    float out[4] = {9, 9, 9, 9};
    std::uint8_t work[64];
    EXPECT_EQ(-8, Convolve(a, 0, a, 1, out, 3, nullptr));
    EXPECT_EQ(-6, Convolve(a, 0, a, 1, out, 3, work));
    EXPECT_EQ(-228, Convolve(a, 2, a, 2, out, 3, work));
    // A result of 2^31 samples cannot be counted in 32 bits: rejected before the output is touched.
    EXPECT_EQ(-6, Convolve(a, 0x7fffffff, a, 2, out, 1, work));
    for (float f : out)
        EXPECT_EQ(9.0f, f);
}

} // namespace
} // namespace Corvane::SignalPrimitives
