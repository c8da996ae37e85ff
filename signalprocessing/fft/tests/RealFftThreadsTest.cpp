// One record serves many transforms at once: the transforms only read it, so threads that share it,
// each with its own destination and work buffer, get the bits of a transform run alone.
#include "signalprocessing/SignalPrimitives.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::PairsFloats;
using Testing::RandomFloats;
using Testing::SameBits;

struct AlignedBytes
{
    explicit AlignedBytes(std::int32_t size) : block(AllocBytes(size > 0 ? size : 1)) {}
    ~AlignedBytes() { Free(block); }
    AlignedBytes(const AlignedBytes&) = delete;
    AlignedBytes& operator=(const AlignedBytes&) = delete;
    std::uint8_t* block;
};

TEST(RealFftThreads, ThreadsSharingOneRecordGetIdenticalBits)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 4;
    for (const int order : {6, 12})
    {
        const std::size_t n = std::size_t{1} << order;
        std::int32_t specSize = 0, initSize = 0, workSize = 0;
        ASSERT_EQ(0, GetRealFftSize(order, 2, 0, &specSize, &initSize, &workSize));
        AlignedBytes specMemory(specSize);
        AlignedBytes initBuffer(initSize);
        RealFftSpec* fftRecord = nullptr;
        ASSERT_EQ(0, InitRealFft(&fftRecord, order, 2, 0, specMemory.block, initBuffer.block));

        const std::vector<float> x = RandomFloats(n, 7);
        std::vector<float> expectedSpectrum(PairsFloats(n));
        std::vector<float> expectedSignal(n);
        AlignedBytes work(workSize);
        ASSERT_EQ(0, RealFftForward(x.data(), expectedSpectrum.data(), fftRecord, work.block));
        ASSERT_EQ(0, RealFftInverse(expectedSpectrum.data(), expectedSignal.data(), fftRecord, work.block));

        std::vector<int> mismatches(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(
                [&, t]
                {
                    AlignedBytes ownWork(workSize);
                    std::vector<float> spectrum(PairsFloats(n));
                    std::vector<float> signal(n);
                    for (int round = 0; round < kRounds; ++round)
                    {
                        std::vector<float> inPlace(PairsFloats(n));
                        std::copy(x.begin(), x.end(), inPlace.begin());
                        const bool ok =
                            RealFftForward(x.data(), spectrum.data(), fftRecord, ownWork.block) == 0 &&
                            RealFftForwardInPlace(inPlace.data(), fftRecord, ownWork.block) == 0 &&
                            RealFftInverse(spectrum.data(), signal.data(), fftRecord, ownWork.block) == 0;
                        if (!ok || !SameBits(spectrum.data(), expectedSpectrum.data(), spectrum.size()) ||
                            !SameBits(inPlace.data(), expectedSpectrum.data(), inPlace.size()) ||
                            !SameBits(signal.data(), expectedSignal.data(), n))
                            ++mismatches[t];
                    }
                });
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(0, mismatches[t]) << "order " << order << ", thread " << t;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
