#pragma once

#include <cstddef>

namespace Corvane::MappingTools
{

// The block forms of the mapping curves, four values at a time. One table of entry points per
// processor level, chosen once at run time; the scalar model computes the same formulas lane by lane
// on every processor. Each entry maps `groups` groups of four floats in place.
struct PotardBlockKernels
{
    void (*reverse)(float* values, std::size_t groups);
    void (*polynomial)(float* values, std::size_t groups, float p);
    void (*invPolynomial)(float* values, std::size_t groups, float p);
    void (*exponential)(float* values, std::size_t groups, float k, float s);
    void (*bipolarExp)(float* values, std::size_t groups, float k, float s);
    void (*bipolarVariableRizoviInvPow)(float* values, std::size_t groups, float p, float c);
    void (*harmonic)(float* values, std::size_t groups, float n);

    // The best table this processor runs.
    static const PotardBlockKernels& Active();
    static const PotardBlockKernels& ScalarModel();
    // Null when the processor (or the build's architecture) lacks the level.
    static const PotardBlockKernels* Sse2();
    // Two groups at once, with the semantics of groups of four.
    static const PotardBlockKernels* Avx2();

    // The shared polynomial approximations of ln and exp, one lane; exposed for the vector forms'
    // tests and benchmarks.
    static float Log(float v);
    static float Exp(float v);
};

} // namespace Corvane::MappingTools
