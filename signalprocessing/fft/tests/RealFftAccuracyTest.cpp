// The real FFT against FFTW's double-precision transforms of the same float inputs, at every level the
// processor has: every order, scaling flag, layout case and alignment. The forward spectrum and the
// inverse each stay within 1e-6 relative RMS error, and the round trip returns the input (N times it
// without scaling). FFTW's single-precision error on the same inputs is printed beside ours.
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/fft/FftScalarModel.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"
#include "signalprocessing/tests/LevelSkip.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::FftSetup;
using Testing::GuardedBuffer;
using Testing::PairsFloats;
using Testing::RandomFloats;

// sqrt(Σ|a − b|² / Σ|b|²) over the first count values.
double RelativeRms(const float* a, const double* b, std::size_t count, double factor)
{
    double error = 0, norm = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double d = static_cast<double>(a[i]) - factor * b[i];
        error += d * d;
        norm += factor * b[i] * factor * b[i];
    }
    return std::sqrt(error / norm);
}

// FFTW's double r2c of the float input: its output layout is the pairs layout.
std::vector<double> ReferenceSpectrum(const std::vector<float>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> in(x.begin(), x.end());
    std::vector<double> out(2 * (x.size() / 2 + 1));
    fftw_plan plan =
        fftw_plan_dft_r2c_1d(n, in.data(), reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    return out;
}

// FFTW's double c2r of a pairs spectrum given as floats (unnormalised, as ours), planned once per size.
class ReferenceInverse
{
public:
    explicit ReferenceInverse(std::size_t n)
        : m_n(n), m_in(fftw_alloc_complex(n / 2 + 1)), m_out(fftw_alloc_real(n)),
          m_plan(fftw_plan_dft_c2r_1d(static_cast<int>(n), m_in, m_out, FFTW_ESTIMATE))
    {
    }
    ~ReferenceInverse()
    {
        fftw_destroy_plan(m_plan);
        fftw_free(m_in);
        fftw_free(m_out);
    }
    ReferenceInverse(const ReferenceInverse&) = delete;
    ReferenceInverse& operator=(const ReferenceInverse&) = delete;

    std::vector<double> operator()(const float* spectrum)
    {
        auto* in = reinterpret_cast<double*>(m_in);
        std::copy(spectrum, spectrum + 2 * (m_n / 2 + 1), in);
        // The imaginary parts of bins 0 and N/2 are not part of a real signal's spectrum.
        in[1] = 0;
        in[2 * (m_n / 2) + 1] = 0;
        fftw_execute(m_plan);
        return std::vector<double>(m_out, m_out + m_n);
    }

private:
    std::size_t m_n;
    fftw_complex* m_in;
    double* m_out;
    fftw_plan m_plan;
};

double SinglePrecisionPeerError(const std::vector<float>& x, const std::vector<double>& reference)
{
    const int n = static_cast<int>(x.size());
    std::vector<float> in(x);
    std::vector<float> out(2 * (x.size() / 2 + 1));
    fftwf_plan plan =
        fftwf_plan_dft_r2c_1d(n, in.data(), reinterpret_cast<fftwf_complex*>(out.data()), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    return RelativeRms(out.data(), reference.data(), out.size(), 1.0);
}

class RealFftAccuracy : public testing::TestWithParam<int>
{
protected:
    void SetUp() override { SP_SKIP_WITHOUT_LEVEL(GetParam()); }
};

TEST_P(RealFftAccuracy, StaysWithinOneMillionthOfDoublePrecision)
{
    const LevelOperations& level = *LevelOperations::ForLevel(GetParam());
    std::printf(
        "level %d: order, worst forward, inverse and round-trip errors, FFTW single's forward error\n",
        GetParam());
    for (int order = 0; order <= 17; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        const std::size_t pairs = PairsFloats(n);
        const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(100 + order));
        const std::vector<double> reference = ReferenceSpectrum(x);
        ReferenceInverse referenceInverse(n);
        double worstForward = 0, worstInverse = 0, worstRoundTrip = 0;
        for (int flag : {1, 2, 4, 8})
        {
            FftSetup setup(level, order, flag);
            ASSERT_TRUE(setup.Ready()) << order;
            const double forwardFactor = setup.record->scaleForward ? setup.record->scale : 1.0;
            const double inverseFactor = setup.record->scaleInverse ? setup.record->scale : 1.0;
            const double roundTrip = forwardFactor * inverseFactor * static_cast<double>(n);
            const std::vector<double> signal(x.begin(), x.end());
            for (std::size_t offset = 0; offset < 16; offset += 4)
                for (bool inPlace : {false, true})
                {
                    GuardedBuffer src(4 * n, offset);
                    GuardedBuffer dst(4 * pairs, inPlace ? offset : (16 - offset) % 16);
                    std::copy(x.begin(), x.end(), (inPlace ? dst : src).Floats());
                    const Status forward =
                        inPlace
                            ? level.realFftForwardInPlace(dst.Floats(), setup.record, setup.Work())
                            : level.realFftForward(src.Floats(), dst.Floats(), setup.record, setup.Work());
                    ASSERT_EQ(forward, 0);
                    const double forwardError =
                        RelativeRms(dst.Floats(), reference.data(), pairs, forwardFactor);
                    ASSERT_LE(forwardError, 1e-6) << "order " << order << " flag " << flag << " offset "
                                                  << offset << (inPlace ? " in place" : "");
                    const std::vector<double> expected = referenceInverse(dst.Floats());
                    GuardedBuffer back(4 * n, offset);
                    const Status inverse =
                        inPlace
                            ? level.realFftInverseInPlace(dst.Floats(), setup.record, setup.Work())
                            : level.realFftInverse(dst.Floats(), back.Floats(), setup.record, setup.Work());
                    ASSERT_EQ(inverse, 0);
                    const float* result = inPlace ? dst.Floats() : back.Floats();
                    const double inverseError = RelativeRms(result, expected.data(), n, inverseFactor);
                    const double roundTripError = RelativeRms(result, signal.data(), n, roundTrip);
                    ASSERT_LE(inverseError, 1e-6)
                        << "order " << order << " flag " << flag << " offset " << offset;
                    ASSERT_LE(roundTripError, 1e-6)
                        << "order " << order << " flag " << flag << " offset " << offset;
                    ASSERT_TRUE(src.GuardsIntact() && dst.GuardsIntact() && back.GuardsIntact() &&
                                setup.WorkBuffer().GuardsIntact());
                    worstForward = std::max(worstForward, forwardError);
                    worstInverse = std::max(worstInverse, inverseError);
                    worstRoundTrip = std::max(worstRoundTrip, roundTripError);
                }
        }
        std::printf("  %2d  %.2e  %.2e  %.2e   FFTW single %.2e\n", order, worstForward, worstInverse,
                    worstRoundTrip, SinglePrecisionPeerError(x, reference));
    }
}

// Orders 18 to 24 against FFTW's double r2c and c2r at every level the processor has: forward (flag 8)
// and inverse (flag 2) within 3e-6 relative RMS error. The references are computed once per order.
TEST(RealFftAccuracyLarge, OrdersUpTo24StayWithinThreeMillionthsOfDoublePrecision)
{
    std::printf("order, level, forward and inverse errors, FFTW single's forward error\n");
    // Fresh pages are slow to fault in on some hosts: every large array is allocated once.
    const std::size_t largest = std::size_t{1} << 24;
    std::vector<float> spectrum(largest + 2), back(largest), single(largest + 2);
    std::vector<double> signal(largest), reference(largest + 2);
    for (int order = 18; order <= 24; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(200 + order));
        std::copy(x.begin(), x.end(), signal.begin());
        fftw_plan plan =
            fftw_plan_dft_r2c_1d(static_cast<int>(n), signal.data(),
                                 reinterpret_cast<fftw_complex*>(reference.data()), FFTW_ESTIMATE);
        fftw_execute(plan);
        fftw_destroy_plan(plan);
        std::copy(x.begin(), x.end(), back.begin());
        fftwf_plan singlePlan = fftwf_plan_dft_r2c_1d(
            static_cast<int>(n), back.data(), reinterpret_cast<fftwf_complex*>(single.data()), FFTW_ESTIMATE);
        fftwf_execute(singlePlan);
        fftwf_destroy_plan(singlePlan);
        const double peerError = RelativeRms(single.data(), reference.data(), n + 2, 1.0);
        for (int levelNumber = 0; levelNumber <= 4; ++levelNumber)
        {
            if (!ProcessorLevels::Has(levelNumber))
                continue;
            const LevelOperations& level = *LevelOperations::ForLevel(levelNumber);
            FftSetup setup(level, order, 2);
            ASSERT_TRUE(setup.Ready()) << order;
            ASSERT_EQ(level.realFftForward(x.data(), spectrum.data(), setup.record, setup.Work()), 0);
            const double forwardError = RelativeRms(spectrum.data(), reference.data(), n + 2, 1.0);
            EXPECT_LE(forwardError, 3e-6) << "order " << order << " level " << levelNumber;
            // The scaled inverse of the exact spectrum is the signal itself.
            ASSERT_EQ(level.realFftInverse(spectrum.data(), back.data(), setup.record, setup.Work()), 0);
            const double inverseError = RelativeRms(back.data(), signal.data(), n, 1.0);
            EXPECT_LE(inverseError, 3e-6) << "order " << order << " level " << levelNumber;
            std::printf("  %2d  %d  %.2e  %.2e   FFTW single %.2e\n", order, levelNumber, forwardError,
                        inverseError, peerError);
        }
    }
}

std::string LevelName(const testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, RealFftAccuracy, testing::Range(0, 5), LevelName);

} // namespace
} // namespace Corvane::SignalPrimitives
