// The sizes a double-precision real FFT would need, for the convolution's buffer-size query: the shape
// of the single-precision rule with 16-byte complex values, its own split table and block orders of at
// most 16.
#include "signalprocessing/fft/ConvolutionKernels.h"

#include <algorithm>

namespace Corvane::SignalPrimitives
{
namespace
{

int SplitBits(int complexOrder)
{
    return complexOrder <= 19 ? 6 : complexOrder == 20 ? 7 : 8;
}

int ScratchBits(int complexOrder)
{
    return complexOrder <= 19 ? 10 : complexOrder == 20 ? 11 : 13;
}

std::int64_t Pow2(int order)
{
    return std::int64_t{1} << order;
}

} // namespace

Status GetRealFftSizeDouble(std::int32_t order, std::int32_t flag, std::int32_t, std::int32_t* specSize,
                            std::int32_t* initSize, std::int32_t* workSize)
{
    if (order < 0 || order > 30)
        return kStatusBadOrder;
    if (specSize == nullptr || initSize == nullptr || workSize == nullptr)
        return kStatusNullPointer;
    if (flag != 1 && flag != 2 && flag != 4 && flag != 8)
        return kStatusBadScalingFlag;
    if (order > 28)
        return kStatusBadOrder;
    const std::int64_t n = Pow2(order);
    std::int64_t fftRecord = 0, init = 0, work = 0;
    if (order <= 5)
        fftRecord = 208;
    else if (order == 6)
        fftRecord = 8 * n + 256;
    else if (order <= 16)
    {
        fftRecord = 33 * n / 2 + 384;
        init = order <= 10 ? 0 : 2 * n + 128;
        work = 8 * n + 64;
    }
    else if (order == 17)
    {
        fftRecord = 17 * n / 2 + n / 64 + 16768;
        init = 2 * n + 128;
        work = 8 * n + 64;
    }
    else
    {
        // The complex transform of 2^k points splits level by level down to a block order of 16.
        const int k = order - 1;
        int level = k;
        std::int64_t tables = 0;
        std::int64_t scratch = k >= 18 ? 32768 : 0;
        while (level > 16)
        {
            tables += 8 * Pow2(level);
            scratch = std::max(scratch, 16 * Pow2(ScratchBits(level)));
            level -= SplitBits(level);
        }
        const std::int64_t rest = k == 17 ? Pow2(k) + 64 : 4 * Pow2(k - 10) + 1088;
        tables += 16 * Pow2(level) + 64 + rest;
        scratch = std::max(scratch, 16 * Pow2(level));
        fftRecord = 256 + 2 * (n / 128 + 8192) + tables;
        init = 2 * n + 128;
        work = scratch + 64;
    }
    *specSize = static_cast<std::int32_t>(fftRecord);
    *initSize = static_cast<std::int32_t>(init);
    *workSize = static_cast<std::int32_t>(work);
    return kStatusOk;
}

} // namespace Corvane::SignalPrimitives
