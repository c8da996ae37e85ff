#include "signalprocessing/fft/RealFftSpec.h"

namespace Corvane::SignalPrimitives
{

const FftSplitRow FftSplitTable[kFftSplitLastOrder - kFftSplitFirstOrder + 1] = {
    {4, 10}, {4, 10}, {8, 14}, {8, 14}, {8, 14}, {8, 14}, {8, 14}, {8, 14}, {8, 14}, {8, 14}, {8, 14},
};

int FftSplitPlan(int m, int plan[4])
{
    int count = 0;
    plan[count++] = m;
    while (m >= kFftSplitFirstOrder)
    {
        m -= FftSplitTable[m - kFftSplitFirstOrder].outerBits;
        plan[count++] = m;
    }
    return count;
}

} // namespace Corvane::SignalPrimitives
