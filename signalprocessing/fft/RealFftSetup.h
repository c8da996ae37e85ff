#pragma once

// The size query and the initialisation of the real FFT's record, shared by every processor level:
// a level differs only in the sine and cosine kernels that evaluate the quarter-wave table of the
// orders from 11 and in the layout of the tables its transforms read.

#include "signalprocessing/Status.h"
#include "signalprocessing/fft/RealFftSpec.h"
#include "signalprocessing/trig/TrigKernels.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The largest order the set-up builds records for.
constexpr int kRealFftTopOrder = 29;

// How one level fills the record: its sine and cosine kernels and the builders of its twiddle tables.
struct RealFftTableSet
{
    TrigKernel32f sine;
    TrigKernel32f cosine;
    std::uint8_t* (*complexTwiddles)(int n, const float* sine, int s, float* destination);
    std::uint8_t* (*splitTwiddles)(int order, const float* sine, int s, float* destination);
    std::uint8_t* (*mergeTwiddles)(int order, const float* sine, int s, float* destination);
};

Status InitRealFftWith(const RealFftTableSet& tables, RealFftSpec** fftRecord, std::int32_t order,
                       std::int32_t flag, std::int32_t hint, std::uint8_t* specMemory,
                       std::uint8_t* initBuffer);

} // namespace Corvane::SignalPrimitives
