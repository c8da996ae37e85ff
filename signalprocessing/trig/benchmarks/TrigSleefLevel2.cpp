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
    FillFloats(a);
    return a;
}

} // namespace Corvane::SignalPrimitives
