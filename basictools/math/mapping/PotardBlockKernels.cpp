#include "basictools/math/mapping/PotardBlockKernels.h"

#include "basictools/math/mapping/PotardBlockConstants.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace Corvane::MappingTools
{

#if defined(__x86_64__) || defined(__i386__)
// Defined in the file compiled for that level.
const PotardBlockKernels& PotardBlockKernelsSse2Table();
const PotardBlockKernels& PotardBlockKernelsAvx2Table();
#endif

namespace
{
using namespace PotardBlockConstants;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t BitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float FloatOf(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// The vector min/max instructions return their second operand when either is not a number; the
// model keeps that, so a lane gives the same bits in both forms.
float MinLane(float a, float b)
{
    return a < b ? a : b;
}

float MaxLane(float a, float b)
{
    return a > b ? a : b;
}

float Reciprocal(float d)
{
    const float r = 1.0f / d;
    return r * (2.0f - d * r);
}

// ln for the power curves: accurate enough for them at half the work of Log.
float LogForPower(float v)
{
    const bool invalid = !(v > 0.0f);
    const float x = MaxLane(v, kMinNormal);
    std::uint32_t bits = BitsOf(x);
    const int exponent = static_cast<int>(bits >> 23) - 0x7f;
    bits = (bits & ~0x7f800000u) | BitsOf(0.5f);
    float m = FloatOf(bits);
    float e = static_cast<float>(exponent) + 1.0f;
    if (m < kSqrtHalf)
    {
        m = m + m;
        e = e - 1.0f;
    }
    const float s = (m - 1.0f) / (m + 1.0f);
    const float z = s * s;
    float y = kAtanhP0;
    y = y * z + kAtanhP1;
    y = y * z + kAtanhP2;
    y = y * z + 2.0f;
    float r = y * s;
    r = r + e * kLn2;
    return invalid ? kNaN : r;
}

float Power(float v, float p)
{
    return PotardBlockKernels::Exp(p * LogForPower(v));
}

void Reverse(float* v, std::size_t groups)
{
    for (std::size_t i = 0; i < groups * 4; ++i)
        v[i] = 1.0f - v[i];
}

void Polynomial(float* v, std::size_t groups, float p)
{
    for (std::size_t i = 0; i < groups * 4; ++i)
        v[i] = v[i] == 0.0f ? 0.0f : Power(v[i], p);
}

void InvPolynomial(float* v, std::size_t groups, float p)
{
    for (std::size_t i = 0; i < groups * 4; ++i)
    {
        const float base = 1.0f - v[i];
        v[i] = base == 0.0f ? 1.0f : 1.0f - Power(base, p);
    }
}

void Exponential(float* v, std::size_t groups, float k, float s)
{
    for (std::size_t i = 0; i < groups * 4; ++i)
        v[i] = (PotardBlockKernels::Exp(k * v[i]) - 1.0f) * s;
}

void BipolarExp(float* v, std::size_t groups, float k, float s)
{
    const float halfScale = 0.5f * s;
    for (std::size_t i = 0; i < groups * 4; ++i)
    {
        const bool upper = v[i] > 0.5f;
        const float twice = 2.0f * v[i];
        const float e = PotardBlockKernels::Exp(k * (upper ? twice - 1.0f : 1.0f - twice));
        v[i] = upper ? 0.5f + halfScale * (e - 1.0f) : 0.5f + halfScale * (1.0f - e);
    }
}

void BipolarVariableRizoviInvPow(float* v, std::size_t groups, float p, float c)
{
    const float inverseUpper = Reciprocal(1.0f - c);
    for (std::size_t i = 0; i < groups * 4; ++i)
    {
        if (v[i] <= c)
        {
            const float base = v[i] / c;
            v[i] = base == 0.0f ? 0.0f : c * Power(base, p);
        }
        else
        {
            const float base = 1.0f - (v[i] - c) * inverseUpper;
            v[i] = base == 0.0f ? 1.0f : c + (1.0f - c) * (1.0f - Power(base, p));
        }
    }
}

void Harmonic(float* v, std::size_t groups, float n)
{
    for (std::size_t i = 0; i < groups * 4; ++i)
    {
        const float twice = 2.0f * v[i];
        if (v[i] < 0.5f)
            v[i] = Reciprocal(n + twice * (1.0f - n));
        else if (v[i] > 0.5f)
            v[i] = (n - 1.0f) * (twice - 1.0f) + 1.0f;
        else
            v[i] = 1.0f;
    }
}

const PotardBlockKernels kScalarModel = {
    Reverse, Polynomial, InvPolynomial, Exponential, BipolarExp, BipolarVariableRizoviInvPow, Harmonic};

} // namespace

float PotardBlockKernels::Log(float v)
{
    const bool invalid = !(v > 0.0f);
    const float x = MaxLane(v, kMinNormal);
    std::uint32_t bits = BitsOf(x);
    const int exponent = static_cast<int>(bits >> 23) - 0x7f;
    bits = (bits & ~0x7f800000u) | BitsOf(0.5f);
    const float mantissa = FloatOf(bits);
    float e = static_cast<float>(exponent) + 1.0f;
    float t = mantissa - 1.0f;
    // Below sqrt(1/2) the mantissa is doubled so that t stays in -0.29..0.41.
    if (mantissa < kSqrtHalf)
    {
        e = e - 1.0f;
        t = t + mantissa;
    }
    const float z = t * t;
    float y = kLogP0;
    y = y * t + kLogP1;
    y = y * t + kLogP2;
    y = y * t + kLogP3;
    y = y * t + kLogP4;
    y = y * t + kLogP5;
    y = y * t + kLogP6;
    y = y * t + kLogP7;
    y = y * t + kLogP8;
    y = y * t;
    y = y * z;
    y = y - z * 0.5f;
    float r = t + y;
    r = r + e * kLn2;
    return invalid ? kNaN : r;
}

float PotardBlockKernels::Exp(float v)
{
    float x = MinLane(v, kExpLimit);
    x = MaxLane(x, -kExpLimit);
    float fx = x * kLog2e + 0.5f;
    const float truncated = static_cast<float>(static_cast<std::int32_t>(fx));
    fx = truncated > fx ? truncated - 1.0f : truncated;
    x = x - fx * kLn2;
    const float z = x * x;
    float y = kExpP0;
    y = y * x + kExpP1;
    y = y * x + kExpP2;
    y = y * x + kExpP3;
    y = y * x + kExpP4;
    y = y * x + kExpP5;
    y = y * z;
    y = y + x;
    y = y + 1.0f;
    const std::int32_t n = static_cast<std::int32_t>(fx) + 0x7f;
    const float scale = FloatOf(static_cast<std::uint32_t>(n) << 23);
    return v != v ? kNaN : y * scale;
}

const PotardBlockKernels& PotardBlockKernels::ScalarModel()
{
    return kScalarModel;
}

const PotardBlockKernels* PotardBlockKernels::Sse2()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = []
    {
        __builtin_cpu_init(); // may run before the library's own start-up code
        return __builtin_cpu_supports("sse2") != 0;
    }();
    return supported ? &PotardBlockKernelsSse2Table() : nullptr;
#else
    return nullptr;
#endif
}

const PotardBlockKernels* PotardBlockKernels::Avx2()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? &PotardBlockKernelsAvx2Table() : nullptr;
#else
    return nullptr;
#endif
}

const PotardBlockKernels& PotardBlockKernels::Active()
{
    static const PotardBlockKernels* const active = Avx2() ? Avx2() : Sse2() ? Sse2() : &ScalarModel();
    return *active;
}

} // namespace Corvane::MappingTools
