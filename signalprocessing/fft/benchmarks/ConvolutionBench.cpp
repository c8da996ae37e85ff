// The linear convolution with the automatic and each forced method, on lengths across the thresholds
// (results of 511 and 512 samples, short inputs of 63 and 64, a ratio of 3, long inputs of 4096 and
// more), beside a convolution through FFTW's single-precision r2c and c2r of the same transform length
// (planned once with FFTW_MEASURE outside the timing).
#include "signalprocessing/SignalPrimitives.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <complex>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

std::vector<float> Signal(std::size_t n, std::uint32_t seed)
{
    std::vector<float> x(n);
    for (float& f : x)
    {
        seed = seed * 1664525u + 1013904223u;
        f = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}

void ConvolveRow(benchmark::State& state)
{
    const auto len1 = static_cast<std::int32_t>(state.range(0));
    const auto len2 = static_cast<std::int32_t>(state.range(1));
    const auto method = static_cast<ConvolutionAlgorithm>(state.range(2));
    std::int32_t size = 0;
    if (GetConvolutionBufferSize(len1, len2, 13, method, &size) != 0)
    {
        state.SkipWithError("no buffer size");
        return;
    }
    std::uint8_t* buffer = AllocBytes(size);
    const std::vector<float> a = Signal(static_cast<std::size_t>(len1), 1);
    const std::vector<float> b = Signal(static_cast<std::size_t>(len2), 2);
    std::vector<float> out(static_cast<std::size_t>(len1 + len2 - 1));
    for (auto _ : state)
    {
        Convolve(a.data(), len1, b.data(), len2, out.data(), method, buffer);
        benchmark::DoNotOptimize(out.data());
    }
    Free(buffer);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

// One transform of the whole result, as the convolution's FFT method does for inputs within a
// ratio of 3: both forward, the product, one inverse.
void FftwConvolveRow(benchmark::State& state)
{
    const auto len1 = static_cast<std::size_t>(state.range(0));
    const auto len2 = static_cast<std::size_t>(state.range(1));
    const std::size_t total = len1 + len2 - 1;
    std::size_t n = 1;
    while (n < total)
        n *= 2;
    float* a = fftwf_alloc_real(n);
    float* b = fftwf_alloc_real(n);
    fftwf_complex* fa = fftwf_alloc_complex(n / 2 + 1);
    fftwf_complex* fb = fftwf_alloc_complex(n / 2 + 1);
    const int size = static_cast<int>(n);
    fftwf_plan forwardA = fftwf_plan_dft_r2c_1d(size, a, fa, FFTW_MEASURE);
    fftwf_plan forwardB = fftwf_plan_dft_r2c_1d(size, b, fb, FFTW_MEASURE);
    fftwf_plan inverse = fftwf_plan_dft_c2r_1d(size, fb, b, FFTW_MEASURE);
    const std::vector<float> x = Signal(len1, 1), h = Signal(len2, 2);
    std::vector<float> out(total);
    const float scale = 1.0f / static_cast<float>(n);
    for (auto _ : state)
    {
        std::copy(x.begin(), x.end(), a);
        std::fill(a + len1, a + n, 0.0f);
        std::copy(h.begin(), h.end(), b);
        std::fill(b + len2, b + n, 0.0f);
        fftwf_execute(forwardA);
        fftwf_execute(forwardB);
        for (std::size_t k = 0; k <= n / 2; ++k)
        {
            const float re = fa[k][0] * fb[k][0] - fa[k][1] * fb[k][1];
            const float im = fa[k][1] * fb[k][0] + fa[k][0] * fb[k][1];
            fb[k][0] = re;
            fb[k][1] = im;
        }
        fftwf_execute(inverse);
        for (std::size_t j = 0; j < total; ++j)
            out[j] = b[j] * scale;
        benchmark::DoNotOptimize(out.data());
    }
    fftwf_destroy_plan(forwardA);
    fftwf_destroy_plan(forwardB);
    fftwf_destroy_plan(inverse);
    fftwf_free(a);
    fftwf_free(b);
    fftwf_free(fa);
    fftwf_free(fb);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(total));
}

void Lengths(benchmark::internal::Benchmark* b)
{
    const std::int64_t pairs[][2] = {{256, 256},   {256, 257},   {63, 1000},  {64, 1000},
                                     {64, 192},    {64, 191},    {100, 4096}, {63, 5000},
                                     {1024, 8192}, {4096, 4096}, {512, 65536}};
    for (const auto& p : pairs)
        for (std::int64_t method : {0, 1, 2})
            b->Args({p[0], p[1], method});
    b->ArgNames({"len1", "len2", "method"});
}

void FftwLengths(benchmark::internal::Benchmark* b)
{
    const std::int64_t pairs[][2] = {{256, 257}, {64, 1000}, {64, 191}, {1024, 8192}, {4096, 4096}};
    for (const auto& p : pairs)
        b->Args({p[0], p[1]});
    b->ArgNames({"len1", "len2"});
}

BENCHMARK(ConvolveRow)->Apply(Lengths);
BENCHMARK(FftwConvolveRow)->Apply(FftwLengths);

} // namespace
} // namespace Corvane::SignalPrimitives
