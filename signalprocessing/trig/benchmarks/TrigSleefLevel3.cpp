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
    FillFloats(a);
    FillDoubles(a);
    return a;
}

} // namespace Corvane::SignalPrimitives
