#pragma once

#include "signalprocessing/SignalPrimitives.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// One processor level's implementations of the fifteen operations, in the dispatch table's row order,
// and the leaf kernels under the vector operations. The dispatch picks one level per process; tests and
// benchmarks reach every level the processor has through ForLevel.
struct LevelOperations
{
    using AddInPlaceFn = Status (*)(const float*, float*, std::int32_t);
    using GetConvolutionBufferSizeFn = Status (*)(std::int32_t, std::int32_t, ConvolutionDataType,
                                                  ConvolutionAlgorithm, std::int32_t*);
    using ConvolveFn = Status (*)(const float*, std::int32_t, const float*, std::int32_t, float*,
                                  ConvolutionAlgorithm, std::uint8_t*);
    using CopyFn = Status (*)(const float*, float*, std::int32_t);
    using RealFftForwardFn = Status (*)(const float*, float*, const RealFftSpec*, std::uint8_t*);
    using RealFftInPlaceFn = Status (*)(float*, const RealFftSpec*, std::uint8_t*);
    using GetRealFftSizeFn = Status (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t*,
                                        std::int32_t*, std::int32_t*);
    using InitRealFftFn = Status (*)(RealFftSpec**, std::int32_t, std::int32_t, std::int32_t, std::uint8_t*,
                                     std::uint8_t*);
    using RealFftInverseFn = Status (*)(const float*, float*, const RealFftSpec*, std::uint8_t*);
    using FreeFn = void (*)(void*);
    using AllocFloatsFn = float* (*)(std::int32_t);
    using AllocBytesFn = std::uint8_t* (*)(std::int32_t);
    using SetFn = Status (*)(float, float*, std::int32_t);
    using ZeroFn = Status (*)(float*, std::int32_t);

    using FillKernelFn = void* (*)(const std::uint32_t* pattern, void* dst, std::uint32_t count);
    using ClearKernelFn = void* (*)(void* dst, std::int64_t count);
    using CopyKernelFn = void* (*)(const void* src, void* dst, std::uint32_t count);
    using AddKernelFn = void (*)(const float* src, float* dst, std::int32_t count);

    int level;
    AddInPlaceFn addInPlace;
    GetConvolutionBufferSizeFn getConvolutionBufferSize;
    ConvolveFn convolve;
    CopyFn copy;
    RealFftForwardFn realFftForward;
    RealFftInPlaceFn realFftForwardInPlace;
    GetRealFftSizeFn getRealFftSize;
    InitRealFftFn initRealFft;
    RealFftInPlaceFn realFftInverseInPlace;
    RealFftInverseFn realFftInverse;
    FreeFn free;
    AllocFloatsFn allocFloats;
    AllocBytesFn allocBytes;
    SetFn set;
    ZeroFn zero;

    FillKernelFn fillPattern32;
    ClearKernelFn clearBytes;
    CopyKernelFn copyBytes;
    AddKernelFn addKernel32f;

    // Level 0 to 4; null when the processor lacks the level (ProcessorLevels::Has).
    static const LevelOperations* ForLevel(int level);
};

} // namespace Corvane::SignalPrimitives
