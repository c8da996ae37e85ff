#include "signalprocessing/Dispatch.h"

#include "signalprocessing/Baseline.h"
#include "signalprocessing/Levels.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/fft/RealFftLevels.h"

namespace Corvane::SignalPrimitives
{

std::atomic<std::int32_t> ProcessorLevel{-1};

void InitDispatch()
{
    std::uint64_t mask = 0;
    if (GetCpuFeatures(&mask) != kStatusOk)
    {
        ProcessorLevel.store(0, std::memory_order_release);
        return;
    }
    ProcessorLevel.store(SelectVariant(mask), std::memory_order_release);
}

void DetectCpu()
{
    InitDispatch();
}

// The first-call paths: detect, then call the entry again with the same arguments.
Status ResolveAddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    DetectCpu();
    return AddInPlace(src, srcDst, len);
}

Status ResolveGetConvolutionBufferSize(std::int32_t len1, std::int32_t len2, ConvolutionDataType dataType,
                                       ConvolutionAlgorithm algorithm, std::int32_t* bufferSize)
{
    DetectCpu();
    return GetConvolutionBufferSize(len1, len2, dataType, algorithm, bufferSize);
}

Status ResolveConvolve(const float* src1, std::int32_t len1, const float* src2, std::int32_t len2, float* dst,
                       ConvolutionAlgorithm algorithm, std::uint8_t* buffer)
{
    DetectCpu();
    return Convolve(src1, len1, src2, len2, dst, algorithm, buffer);
}

Status ResolveCopy(const float* src, float* dst, std::int32_t len)
{
    DetectCpu();
    return Copy(src, dst, len);
}

Status ResolveRealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord,
                             std::uint8_t* workBuffer)
{
    DetectCpu();
    return RealFftForward(src, dst, fftRecord, workBuffer);
}

Status ResolveRealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    DetectCpu();
    return RealFftForwardInPlace(srcDst, fftRecord, workBuffer);
}

Status ResolveGetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t hint, std::int32_t* specSize,
                             std::int32_t* initSize, std::int32_t* workSize)
{
    DetectCpu();
    return GetRealFftSize(order, flag, hint, specSize, initSize, workSize);
}

Status ResolveInitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                          std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    DetectCpu();
    return InitRealFft(fftRecord, order, flag, hint, specMemory, initBuffer);
}

Status ResolveRealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    DetectCpu();
    return RealFftInverseInPlace(srcDst, fftRecord, workBuffer);
}

Status ResolveRealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord,
                             std::uint8_t* workBuffer)
{
    DetectCpu();
    return RealFftInverse(src, dst, fftRecord, workBuffer);
}

void ResolveFree(void* block)
{
    DetectCpu();
    Free(block);
}

float* ResolveAllocFloats(std::int32_t count)
{
    DetectCpu();
    return AllocFloats(count);
}

std::uint8_t* ResolveAllocBytes(std::int32_t count)
{
    DetectCpu();
    return AllocBytes(count);
}

Status ResolveSet(float value, float* dst, std::int32_t len)
{
    DetectCpu();
    return Set(value, dst, len);
}

Status ResolveZero(float* dst, std::int32_t len)
{
    DetectCpu();
    return Zero(dst, len);
}

namespace
{

// Level 0 and the operations that no wider level does better: level 1 throughout but for the FFT
// record's sine table, the convolution and the memory operations at every level.
constexpr LevelOperations kBaseline = {0,
                                       Baseline::AddInPlace,
                                       Baseline::GetConvolutionBufferSize,
                                       Baseline::Convolve,
                                       Baseline::Copy,
                                       Baseline::RealFftForward,
                                       Baseline::RealFftForwardInPlace,
                                       Baseline::GetRealFftSize,
                                       Baseline::InitRealFft,
                                       Baseline::RealFftInverseInPlace,
                                       Baseline::RealFftInverse,
                                       Baseline::Free,
                                       Baseline::AllocFloats,
                                       Baseline::AllocBytes,
                                       Baseline::Set,
                                       Baseline::Zero,
                                       FillPattern32,
                                       ClearBytes,
                                       Baseline::BulkCopy,
                                       AddKernel32f};

constexpr LevelOperations WithLevel(LevelOperations operations, int level)
{
    operations.level = level;
    return operations;
}

constexpr LevelOperations Level1Operations()
{
    LevelOperations operations = WithLevel(kBaseline, 1);
    operations.initRealFft = Level1::InitRealFft;
    return operations;
}

constexpr LevelOperations Level2Operations()
{
    LevelOperations operations = WithLevel(kBaseline, 2);
    operations.initRealFft = Level2::InitRealFft;
    operations.addInPlace = Level2::AddInPlace;
    operations.set = Level2::Set;
    operations.fillPattern32 = Level2::FillPattern32;
    operations.addKernel32f = Level2::AddKernel32f;
    return operations;
}

constexpr LevelOperations Level3Operations()
{
    LevelOperations operations = WithLevel(kBaseline, 3);
    operations.initRealFft = Level3::InitRealFft;
    operations.realFftForward = Level3::RealFftForward;
    operations.realFftForwardInPlace = Level3::RealFftForwardInPlace;
    operations.realFftInverse = Level3::RealFftInverse;
    operations.realFftInverseInPlace = Level3::RealFftInverseInPlace;
    operations.addInPlace = Level3::AddInPlace;
    operations.copy = Level3::Copy;
    operations.set = Level3::Set;
    operations.zero = Level3::Zero;
    operations.fillPattern32 = Level3::FillPattern32;
    operations.clearBytes = Level3::ClearBytes;
    operations.copyBytes = Level3::CopyBytes;
    operations.addKernel32f = Level3::AddKernel32f;
    return operations;
}

constexpr LevelOperations Level4Operations()
{
    LevelOperations operations = WithLevel(kBaseline, 4);
    operations.initRealFft = Level4::InitRealFft;
    operations.realFftForward = Level4::RealFftForward;
    operations.realFftForwardInPlace = Level4::RealFftForwardInPlace;
    operations.realFftInverse = Level4::RealFftInverse;
    operations.realFftInverseInPlace = Level4::RealFftInverseInPlace;
    operations.addInPlace = Level4::AddInPlace;
    operations.copy = Level4::Copy;
    operations.set = Level4::Set;
    operations.zero = Level4::Zero;
    operations.fillPattern32 = Level4::FillPattern32;
    operations.clearBytes = Level4::ClearBytes;
    operations.copyBytes = Level4::CopyBytes;
    operations.addKernel32f = Level4::AddKernel32f;
    return operations;
}

constexpr LevelOperations kLevels[5] = {kBaseline, Level1Operations(), Level2Operations(), Level3Operations(),
                                        Level4Operations()};

} // namespace

#define SP_DISPATCH_ROW(resolve, member)                                                                     \
    {                                                                                                        \
        resolve, kLevels[0].member, kLevels[1].member, kLevels[2].member, kLevels[3].member,                 \
            kLevels[4].member                                                                                \
    }

constexpr DispatchRows DispatchTable = {
    SP_DISPATCH_ROW(ResolveAddInPlace, addInPlace),
    SP_DISPATCH_ROW(ResolveGetConvolutionBufferSize, getConvolutionBufferSize),
    SP_DISPATCH_ROW(ResolveConvolve, convolve),
    SP_DISPATCH_ROW(ResolveCopy, copy),
    SP_DISPATCH_ROW(ResolveRealFftForward, realFftForward),
    SP_DISPATCH_ROW(ResolveRealFftForwardInPlace, realFftForwardInPlace),
    SP_DISPATCH_ROW(ResolveGetRealFftSize, getRealFftSize),
    SP_DISPATCH_ROW(ResolveInitRealFft, initRealFft),
    SP_DISPATCH_ROW(ResolveRealFftInverseInPlace, realFftInverseInPlace),
    SP_DISPATCH_ROW(ResolveRealFftInverse, realFftInverse),
    SP_DISPATCH_ROW(ResolveFree, free),
    SP_DISPATCH_ROW(ResolveAllocFloats, allocFloats),
    SP_DISPATCH_ROW(ResolveAllocBytes, allocBytes),
    SP_DISPATCH_ROW(ResolveSet, set),
    SP_DISPATCH_ROW(ResolveZero, zero),
};

#undef SP_DISPATCH_ROW

const LevelOperations* LevelOperations::ForLevel(int level)
{
    if (!ProcessorLevels::Has(level))
        return nullptr;
    return &kLevels[level];
}

// The entries: one load of the level, one indirect call (a jump, as the compiler makes it a tail call).
namespace
{
inline int Slot()
{
    return ProcessorLevel.load(std::memory_order_acquire) + 1;
}
} // namespace

Status AddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    return DispatchTable.addInPlace[Slot()](src, srcDst, len);
}

Status GetConvolutionBufferSize(std::int32_t len1, std::int32_t len2, ConvolutionDataType dataType,
                                ConvolutionAlgorithm algorithm, std::int32_t* bufferSize)
{
    return DispatchTable.getConvolutionBufferSize[Slot()](len1, len2, dataType, algorithm, bufferSize);
}

Status Convolve(const float* src1, std::int32_t len1, const float* src2, std::int32_t len2, float* dst,
                ConvolutionAlgorithm algorithm, std::uint8_t* buffer)
{
    return DispatchTable.convolve[Slot()](src1, len1, src2, len2, dst, algorithm, buffer);
}

Status Copy(const float* src, float* dst, std::int32_t len)
{
    return DispatchTable.copy[Slot()](src, dst, len);
}

Status RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return DispatchTable.realFftForward[Slot()](src, dst, fftRecord, workBuffer);
}

Status RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return DispatchTable.realFftForwardInPlace[Slot()](srcDst, fftRecord, workBuffer);
}

Status GetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t hint, std::int32_t* specSize,
                      std::int32_t* initSize, std::int32_t* workSize)
{
    return DispatchTable.getRealFftSize[Slot()](order, flag, hint, specSize, initSize, workSize);
}

Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return DispatchTable.initRealFft[Slot()](fftRecord, order, flag, hint, specMemory, initBuffer);
}

Status RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return DispatchTable.realFftInverseInPlace[Slot()](srcDst, fftRecord, workBuffer);
}

Status RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return DispatchTable.realFftInverse[Slot()](src, dst, fftRecord, workBuffer);
}

void Free(void* block)
{
    DispatchTable.free[Slot()](block);
}

float* AllocFloats(std::int32_t count)
{
    return DispatchTable.allocFloats[Slot()](count);
}

std::uint8_t* AllocBytes(std::int32_t count)
{
    return DispatchTable.allocBytes[Slot()](count);
}

Status Set(float value, float* dst, std::int32_t len)
{
    return DispatchTable.set[Slot()](value, dst, len);
}

Status Zero(float* dst, std::int32_t len)
{
    return DispatchTable.zero[Slot()](dst, len);
}

} // namespace Corvane::SignalPrimitives
