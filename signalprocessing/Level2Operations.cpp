// Level 2 (AVX, 256-bit registers): its own kernels under the vector operations. This file alone is built for
// the level and is reached only through the dispatch or a test that has found the level on the processor.
#include "signalprocessing/Levels.h"
#include "signalprocessing/OperationChecks.h"
#include "signalprocessing/VectorKernels.h"
#include "signalprocessing/VectorTraits.h"

namespace Corvane::SignalPrimitives
{

void* Level2::FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count)
{
    return VectorFill32<Avx256>(pattern, dst, count);
}

void Level2::AddKernel32f(const float* src, float* dst, std::int32_t count)
{
    VectorAdd<Avx256>(src, dst, count);
}

Status Level2::AddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    return CheckedAddInPlace<Level2::AddKernel32f>(src, srcDst, len);
}

Status Level2::Set(float value, float* dst, std::int32_t len)
{
    return CheckedSet<Level2::FillPattern32>(value, dst, len);
}

} // namespace Corvane::SignalPrimitives
