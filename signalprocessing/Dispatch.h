#pragma once

// The processor dispatch: the process-wide level and, for each operation, a row of its first-call
// path and its five level implementations. An entry calls slot level + 1 of its row, so until the
// level is known every call lands on the first-call path, which detects the processor and calls again.

#include "signalprocessing/LevelOperations.h"

#include <atomic>
#include <cstdint>

namespace Corvane::SignalPrimitives
{

// -1 until the first call of any operation, then 0 to 4 for the rest of the process.
extern std::atomic<std::int32_t> ProcessorLevel;

// Reads the processor's features and stores the level they select. Several threads may run it at
// once: each stores the same level.
void InitDispatch();
void DetectCpu();

struct DispatchRows
{
    LevelOperations::AddInPlaceFn addInPlace[6];
    LevelOperations::GetConvolutionBufferSizeFn getConvolutionBufferSize[6];
    LevelOperations::ConvolveFn convolve[6];
    LevelOperations::CopyFn copy[6];
    LevelOperations::RealFftForwardFn realFftForward[6];
    LevelOperations::RealFftInPlaceFn realFftForwardInPlace[6];
    LevelOperations::GetRealFftSizeFn getRealFftSize[6];
    LevelOperations::InitRealFftFn initRealFft[6];
    LevelOperations::RealFftInPlaceFn realFftInverseInPlace[6];
    LevelOperations::RealFftInverseFn realFftInverse[6];
    LevelOperations::FreeFn free[6];
    LevelOperations::AllocFloatsFn allocFloats[6];
    LevelOperations::AllocBytesFn allocBytes[6];
    LevelOperations::SetFn set[6];
    LevelOperations::ZeroFn zero[6];
};

extern const DispatchRows DispatchTable;

} // namespace Corvane::SignalPrimitives
