#pragma once

// The steps between the spectrum of N/2 complex points and the spectrum of N real points: the split
// after a forward complex FFT and the merge before an inverse one, each taking bin k together with
// its mirror N/2 − k.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// Turns the m complex spectrum pairs (m ≥ 16) in data into the packed real spectrum of 2m points,
// in place, with the record's split factors.
void SplitRealSpectrum(float* data, std::int64_t m, const float* splitTwiddles);

// Turns the real spectrum of 2m points (the packed layout, or the pairs layout whose last pair holds
// bin m) into twice the complex spectrum of the inverse; src may equal dst.
void MergeRealSpectrum(const float* src, float* dst, std::int64_t m, const float* mergeTwiddles, bool packed);

} // namespace Corvane::SignalPrimitives::Baseline
