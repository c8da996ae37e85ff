// SLEEF's level-4 functions over arrays, compiled with the level's flags.
#define SL_TRIG_SLEEF_LEVEL_FILE
#include "signalprocessing/trig/benchmarks/TrigSleefArrays.h"

namespace Corvane::SignalPrimitives
{
namespace
{
SL_SLEEF_FLOATS(16, _mm512_loadu_ps, _mm512_storeu_ps, avx512f)
SL_SLEEF_DOUBLES(8, _mm512_loadu_pd, _mm512_storeu_pd, avx512f)
} // namespace

TrigSleefArrays TrigSleefLevel4()
{
    TrigSleefArrays a;
    FillFloats(a);
    FillDoubles(a);
    return a;
}

} // namespace Corvane::SignalPrimitives
