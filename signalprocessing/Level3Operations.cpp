// Level 3 (AVX2, 256-bit registers): its own kernels under the vector operations. This file alone is built
// for the level and is reached only through the dispatch or a test that has found the level on the processor.
#include "signalprocessing/Levels.h"
#include "signalprocessing/OperationChecks.h"
#include "signalprocessing/VectorKernels.h"
#include "signalprocessing/VectorTraits.h"

namespace Corvane::SignalPrimitives
{

void* Level3::FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count)
{
    return VectorFill32<Avx256>(pattern, dst, count);
}

void Level3::AddKernel32f(const float* src, float* dst, std::int32_t count)
{
    VectorAdd<Avx256>(src, dst, count);
}

Status Level3::AddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    return CheckedAddInPlace<Level3::AddKernel32f>(src, srcDst, len);
}

Status Level3::Set(float value, float* dst, std::int32_t len)
{
    return CheckedSet<Level3::FillPattern32>(value, dst, len);
}

void* Level3::ClearBytes(void* dst, std::int64_t count)
{
    return VectorClear<Avx256>(dst, count);
}

void* Level3::CopyBytes(const void* src, void* dst, std::uint32_t count)
{
    return VectorCopy<Avx256>(src, dst, count);
}

Status Level3::Copy(const float* src, float* dst, std::int32_t len)
{
    return CheckedCopy<Level3::CopyBytes>(src, dst, len);
}

Status Level3::Zero(float* dst, std::int32_t len)
{
    return CheckedZero<Level3::ClearBytes>(dst, len);
}

} // namespace Corvane::SignalPrimitives
