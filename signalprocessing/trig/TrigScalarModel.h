#pragma once

#include "signalprocessing/trig/TrigTables.h"

namespace Corvane::SignalPrimitives
{

// The sine and cosine kernel families.
enum class TrigFamily
{
    Sin32fMedium,
    Sin32fHigh,
    Sin32fLow,
    Cos32fMedium,
    Cos32fHigh,
    Cos32fLow,
    Sin64fMedium,
    Sin64fHigh,
    Sin64fLow,
    Cos64fMedium,
    Cos64fHigh,
    Cos64fLow,
};

// The oracle of every vector kernel: each family's arithmetic on one element in plain float and
// double, with std::fma exactly where the kernel rounds a multiply-add once. `level` (0 to 4)
// picks the member's arithmetic; the value is what the kernel writes for that element (NaN and
// infinity included). Runs on every processor.
class TrigScalarModel
{
public:
    static float Evaluate32f(TrigFamily family, int level, float x);
    static double Evaluate64f(TrigFamily family, int level, double x);

    // The shared large-argument path of the single-precision kernels.
    struct Reduction32f
    {
        int step;
        float rHi;
        float rLo;
    };
    static Reduction32f ReduceModTwoPi32f(float x, bool fma);
    static float EvaluateStep32f(const Reduction32f& r, const StepRow32f* table, bool fma);
    static float LargeArgument32f(float x, const StepRow32f* table, bool fma);

    // The wide reduction and step evaluation of the double-precision kernels.
    struct Reduction64f
    {
        int step;
        double rh;
        double rl;
    };
    static Reduction64f ReduceModTwoPi64f(double x);
    static double EvaluateSinStep64f(const Reduction64f& r, const StepRow64f* table);

    // The scalar lane routines of the low-accuracy double kernels: level 3 with multiply-adds,
    // level 4 without. Write the result and return 19 for an infinity, 0 otherwise.
    static int Sin64fLowLane(const double* arg, double* result, int level);
    static int Cos64fLowLane(const double* arg, double* result);
};

} // namespace Corvane::SignalPrimitives
