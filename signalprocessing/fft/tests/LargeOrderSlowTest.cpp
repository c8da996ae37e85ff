// The real FFT of orders 25 to 29, which need up to 6 GB: skipped with the reason when the memory
// cannot be had. For each order a sample of bins against a double-precision direct sum, each output
// scaled exactly once (also through the recursion of orders 27 to 29), and the round trip. The signal
// is a function of the index, so no copy of it is kept.
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <memory>
#include <new>
#include <string>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::FftSetup;

// Uniform in [−1, 1): a hash of the index.
float Signal(std::uint64_t i)
{
    std::uint64_t x = (i + 1) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<float>(static_cast<double>(x >> 40) / 8388608.0 - 1.0);
}

std::uint64_t AvailableBytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit)
        if (key == "MemAvailable:")
            return kib * 1024;
    return 0;
}

// Σ x_t·e^(−2πi·k·t/N) in double precision, the rotation recomputed exactly every 4096 terms.
std::complex<double> DirectBin(std::uint64_t n, std::uint64_t k)
{
    const double step = -2.0 * M_PI / static_cast<double>(n);
    std::complex<double> sum = 0;
    for (std::uint64_t start = 0; start < n; start += 4096)
    {
        const double angle = step * static_cast<double>((k * start) % n);
        std::complex<double> w = std::polar(1.0, angle);
        const std::complex<double> rotation = std::polar(1.0, step * static_cast<double>(k % n));
        for (std::uint64_t t = start; t < start + 4096; ++t, w *= rotation)
            sum += static_cast<double>(Signal(t)) * w;
    }
    return sum;
}

struct FloatsDeleter
{
    void operator()(float* p) const { ::operator delete(p); }
};
using Floats = std::unique_ptr<float, FloatsDeleter>;

Floats TryAllocate(std::size_t count)
{
    return Floats(static_cast<float*>(::operator new(count * sizeof(float), std::nothrow)));
}

TEST(LargeOrderRealFft, OrdersFrom25To29)
{
    const LevelOperations& level = *LevelOperations::ForLevel(0);
    for (int order = 25; order <= 29; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        std::int32_t specSize = 0, initSize = 0, workSize = 0;
        ASSERT_EQ(level.getRealFftSize(order, 8, 0, &specSize, &initSize, &workSize), 0);
        const std::uint64_t need = 2 * 4 * (n + 2) + static_cast<std::uint64_t>(specSize) + initSize + workSize;
        if (need + need / 4 > AvailableBytes())
            GTEST_SKIP() << "order " << order << " needs " << need / 1048576 << " MiB; "
                         << AvailableBytes() / 1048576 << " MiB are available";
        Floats plain = TryAllocate(n + 2), scaled = TryAllocate(n + 2);
        if (!plain || !scaled)
            GTEST_SKIP() << "order " << order << ": " << 8 * (n + 2) / 1048576 << " MiB cannot be had";
        FftSetup setup(level, order, 8);
        ASSERT_TRUE(setup.Ready()) << order;
        RealFftSpec& record = *setup.record;
        EXPECT_EQ(record.passTwiddles[1] != nullptr, order >= 27) << order;
        for (std::size_t i = 0; i < n; ++i)
            plain.get()[i] = scaled.get()[i] = Signal(i);

        ASSERT_EQ(level.realFftForwardInPlace(plain.get(), &record, setup.Work()), 0);
        double energy = 0;
        for (std::size_t i = 0; i < n; ++i)
            energy += static_cast<double>(Signal(i)) * Signal(i);
        // A random signal's bins have the magnitude sqrt(energy); single precision stays far within 1e-5 of it.
        for (const std::uint64_t k : {std::uint64_t{1}, std::uint64_t{n / 3}, std::uint64_t{n / 2 - 7}})
        {
            const std::complex<double> expected = DirectBin(n, k);
            const std::complex<double> actual(plain.get()[2 * k], plain.get()[2 * k + 1]);
            EXPECT_LT(std::abs(actual - expected), 1e-5 * std::sqrt(energy)) << "order " << order << " bin " << k;
        }

        // The record's tables depend on the order alone: the flags of forward scaling by 1/N.
        record.scaleForward = 1;
        record.scale = 1.0f / static_cast<float>(n);
        ASSERT_EQ(level.realFftForwardInPlace(scaled.get(), &record, setup.Work()), 0);
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < n + 2; ++i)
            mismatches += scaled.get()[i] != plain.get()[i] * record.scale;
        EXPECT_EQ(mismatches, 0u) << "order " << order;
        scaled.reset();

        record.scaleForward = 0;
        record.scaleInverse = 1;
        ASSERT_EQ(level.realFftInverseInPlace(plain.get(), &record, setup.Work()), 0);
        double error = 0;
        for (std::size_t i = 0; i < n; ++i)
            error += (plain.get()[i] - Signal(i)) * (plain.get()[i] - Signal(i));
        EXPECT_LT(std::sqrt(error / energy), 1e-6) << "order " << order;
        std::printf("order %d done\n", order);
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
