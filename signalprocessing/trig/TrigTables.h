#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The constant tables of the array sine and cosine kernels: windows of the binary expansion of
// 1/(2π) for the wide reductions, step tables of sine and cosine, and the tail masks; beside them the
// quarter-wave sine of the FFT set-up. The data is written by the table generator in tablegen/ (MPFR)
// and checked in; nothing computes it at run time.

// One step of the single-precision large-argument path: F and F′ at 2πj/256, each in two parts.
struct StepRow32f
{
    float derivLo;
    float valueHi;
    float valueLo;
    float derivPow2;
};

// One step of the double-precision wide path: sin or cos at jπ/256 and its derivative.
struct StepRow64f
{
    double derivLo;
    double derivPow2;
    double valueHi;
    double valueLo;
};

// One row of the π/32 stage of the scalar lane routines (note the field order).
struct LaneStepRow64f
{
    double derivLo;
    double valueHi;
    double valueLo;
    double derivPow2;
};

// Sines, cosines and packed corrections at kπ/16.
struct SinCosRows16
{
    double sk[16];
    double ck[16];
    std::uint64_t lk[16];
};

// Row e: ⌊2^(e−54)/(2π)⌋ mod 2^96, most significant word first.
extern const std::uint32_t InvTwoPiWindows[256][3];
extern const StepRow32f SinStepTable[256];
extern const StepRow32f CosStepTable[256];
// Row e: ⌊2^(e−883)/(2π)⌋ mod 2^192, most significant word first.
extern const std::uint64_t InvTwoPiWindows64f[2048][3];
extern const StepRow64f Sin64fTable512[512];
extern const StepRow64f Cos64fTable512[512];
extern const LaneStepRow64f Sin64fTable64[64];
extern const SinCosRows16 SinCos64fTable16;
extern const double FourOverPiPieces[50];
// Row k has its first k lanes all ones.
extern const std::uint32_t TailMask32f[9][8];
extern const std::uint64_t TailMask64f[5][4];

// The quarter wave that the FFT set-up reads its twiddles from up to order 10:
// sin(2πk/1024) for k = 0 … 256, correctly rounded.
extern const float SineTable1024[257];

} // namespace Corvane::SignalPrimitives
