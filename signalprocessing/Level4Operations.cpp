// Level 4 (AVX-512, 512-bit registers): its own kernels under the vector operations. This file alone is built
// for the level and is reached only through the dispatch or a test that has found the level on the processor.
#include "signalprocessing/Levels.h"
#include "signalprocessing/OperationChecks.h"
#include "signalprocessing/VectorKernels.h"
#include "signalprocessing/VectorTraits.h"

namespace Corvane::SignalPrimitives
{

void* Level4::FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count)
{
    return VectorFill32<Avx512>(pattern, dst, count);
}

void Level4::AddKernel32f(const float* src, float* dst, std::int32_t count)
{
    VectorAdd<Avx512>(src, dst, count);
}

Status Level4::AddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    return CheckedAddInPlace<Level4::AddKernel32f>(src, srcDst, len);
}

Status Level4::Set(float value, float* dst, std::int32_t len)
{
    return CheckedSet<Level4::FillPattern32>(value, dst, len);
}

void* Level4::ClearBytes(void* dst, std::int64_t count)
{
    return VectorClear<Avx512>(dst, count);
}

void* Level4::CopyBytes(const void* src, void* dst, std::uint32_t count)
{
    return VectorCopy<Avx512>(src, dst, count);
}

Status Level4::Copy(const float* src, float* dst, std::int32_t len)
{
    return CheckedCopy<Level4::CopyBytes>(src, dst, len);
}

Status Level4::Zero(float* dst, std::int32_t len)
{
    return CheckedZero<Level4::ClearBytes>(dst, len);
}

} // namespace Corvane::SignalPrimitives
