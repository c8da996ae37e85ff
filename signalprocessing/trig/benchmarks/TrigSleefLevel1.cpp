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
    FillFloats(a);
    return a;
}

} // namespace Corvane::SignalPrimitives
