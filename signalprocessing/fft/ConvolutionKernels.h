#pragma once

// The kernels beneath the linear convolution: the direct kernels that add a full convolution into an
// output in a fixed order of additions, the product of packed real spectra, and the size query of a
// double-precision real FFT that the convolution's buffer-size query answers with.

#include "signalprocessing/Status.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

namespace Baseline
{
// y[i + k] += x[i] * h[k] for i < n and k < L, every product and sum rounded on its own. The order in
// which one output sample takes its products is fixed by n, L and the 16-byte alignment of y (and of
// x for floats), so a given placement of the arrays always gives the same bits. Checks nothing.
void ConvolveAccumulate32f(const float* x, std::int64_t n, const float* h, std::int64_t L, float* y);
void ConvolveAccumulate64f(const double* x, std::int64_t n, const double* h, std::int64_t L, double* y);
} // namespace Baseline

// srcDst = src * srcDst as packed real spectra of length floats (elements 0 and, for even lengths, 1
// real; then complex pairs). The destination must be the second source itself. -8, -6 or 0.
Status MultiplyPackedSpectra(const float* src1, float* src2, float* dst, std::int32_t length);
Status MultiplyPackedSpectraInPlace(const float* src, float* srcDst, std::int32_t length);
// srcDst[k] = src[k] * srcDst[k] for count interleaved complex values, four products rounded apart.
void MultiplyComplexPairsInPlace(const float* src, float* srcDst, std::uint32_t count);

// The record, initialisation-buffer and work-buffer sizes of a double-precision real FFT of
// the order (0 to 28), with the checks of the single-precision query; the hint is not read.
Status GetRealFftSizeDouble(std::int32_t order, std::int32_t flag, std::int32_t hint, std::int32_t* specSize,
                            std::int32_t* initSize, std::int32_t* workSize);

} // namespace Corvane::SignalPrimitives
