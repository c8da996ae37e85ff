// SLEEF's level-1 functions over arrays, compiled with the level's flags.
#define SL_TRIG_SLEEF_LEVEL_FILE
#include "signalprocessing/trig/benchmarks/TrigSleefArrays.h"

namespace Corvane::SignalPrimitives
{
namespace
{
SL_SLEEF_FLOATS(4, _mm_loadu_ps, _mm_storeu_ps, sse4)
} // namespace

TrigSleefArrays TrigSleefLevel1()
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
