// SLEEF's level-2 functions over arrays, compiled with the level's flags.
#define SL_TRIG_SLEEF_LEVEL_FILE
#include "signalprocessing/trig/benchmarks/TrigSleefArrays.h"

namespace Corvane::SignalPrimitives
{
namespace
{
SL_SLEEF_FLOATS(8, _mm256_loadu_ps, _mm256_storeu_ps, avx)
} // namespace

TrigSleefArrays TrigSleefLevel2()
{
    TrigSleefArrays a;
    a.f32[0][0] = SinMedium32f;
    a.f32[0][1] = SinHigh32f;
    a.f32[0][2] = SinLow32f;
    a.f32[1][0] = CosMedium32f;
    a.f32[1][1] = CosHigh32f;
    a.f32[1][2] = CosLow32f;
    return a;
}

} // namespace Corvane::SignalPrimitives
