// SLEEF's level-3 functions over arrays, compiled with the level's flags.
#define SL_TRIG_SLEEF_LEVEL_FILE
#include "signalprocessing/trig/benchmarks/TrigSleefArrays.h"

namespace Corvane::SignalPrimitives
{
namespace
{
SL_SLEEF_FLOATS(8, _mm256_loadu_ps, _mm256_storeu_ps, avx2)
SL_SLEEF_DOUBLES(4, _mm256_loadu_pd, _mm256_storeu_pd, avx2)
} // namespace

TrigSleefArrays TrigSleefLevel3()
{
    TrigSleefArrays a;
    a.f32[0][0] = SinMedium32f;
    a.f32[0][1] = SinHigh32f;
    a.f32[0][2] = SinLow32f;
    a.f32[1][0] = CosMedium32f;
    a.f32[1][1] = CosHigh32f;
    a.f32[1][2] = CosLow32f;
    a.f64[0][0] = SinMedium64f;
    a.f64[0][1] = SinHigh64f;
    a.f64[0][2] = SinLow64f;
    a.f64[1][0] = CosMedium64f;
    a.f64[1][1] = CosHigh64f;
    a.f64[1][2] = CosLow64f;
    return a;
}

} // namespace Corvane::SignalPrimitives
