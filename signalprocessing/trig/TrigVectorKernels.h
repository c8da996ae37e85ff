#pragma once

// The sine and cosine families written once over GCC vector types of N lanes, and the kernel frame
// that walks an array in blocks and a masked tail. Included only by the per-level sources, each
// compiled with its level's flags: everything here has internal linkage, so that no code built for
// one level is shared with another.

#include "signalprocessing/trig/TrigConstants.h"
#include "signalprocessing/trig/TrigKernelFrame.h"
#include "signalprocessing/trig/TrigKernels.h"
#include "signalprocessing/trig/TrigTables.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// GCC 12 warns about the deliberately undefined first operands inside its own AVX-512 intrinsics.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
// Vectors wider than the level's registers only pass between functions of internal linkage.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Corvane::SignalPrimitives
{
namespace
{
using namespace TrigConstants;

template <int N> struct Lanes32
{
    typedef float F __attribute__((vector_size(N * 4)));
    typedef std::uint32_t U __attribute__((vector_size(N * 4)));
    typedef std::int32_t I __attribute__((vector_size(N * 4)));
    typedef double D __attribute__((vector_size(N * 8)));
};

template <int M> struct Lanes64
{
    typedef double D __attribute__((vector_size(M * 8)));
    typedef std::uint64_t U __attribute__((vector_size(M * 8)));
    typedef std::int64_t I __attribute__((vector_size(M * 8)));
};

template <class V> using Elem = std::remove_cv_t<std::remove_reference_t<decltype(V{}[0])>>;

template <class V> constexpr int kLaneCount = sizeof(V) / sizeof(Elem<V>);

template <class V, class E> inline V Splat(E c)
{
    V v;
#pragma GCC unroll 16
    for (int i = 0; i < kLaneCount<V>; ++i)
        v[i] = static_cast<Elem<V>>(c);
    return v;
}

template <class V, class E> inline V LoadVector(const E* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V, class E> inline void StoreVector(E* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

#if defined(__AVX512F__)
typedef float NativeFloats __attribute__((vector_size(64)));
typedef double NativeDoubles __attribute__((vector_size(64)));
inline NativeFloats FusedNative(NativeFloats a, NativeFloats b, NativeFloats c)
{
    return reinterpret_cast<NativeFloats>(_mm512_fmadd_ps(
        reinterpret_cast<__m512>(a), reinterpret_cast<__m512>(b), reinterpret_cast<__m512>(c)));
}
inline NativeDoubles FusedNative(NativeDoubles a, NativeDoubles b, NativeDoubles c)
{
    return reinterpret_cast<NativeDoubles>(_mm512_fmadd_pd(
        reinterpret_cast<__m512d>(a), reinterpret_cast<__m512d>(b), reinterpret_cast<__m512d>(c)));
}
#elif defined(__FMA__)
typedef float NativeFloats __attribute__((vector_size(32)));
typedef double NativeDoubles __attribute__((vector_size(32)));
inline NativeFloats FusedNative(NativeFloats a, NativeFloats b, NativeFloats c)
{
    return reinterpret_cast<NativeFloats>(_mm256_fmadd_ps(
        reinterpret_cast<__m256>(a), reinterpret_cast<__m256>(b), reinterpret_cast<__m256>(c)));
}
inline NativeDoubles FusedNative(NativeDoubles a, NativeDoubles b, NativeDoubles c)
{
    return reinterpret_cast<NativeDoubles>(_mm256_fmadd_pd(
        reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b), reinterpret_cast<__m256d>(c)));
}
#else
typedef float NativeFloats __attribute__((vector_size(16)));
typedef double NativeDoubles __attribute__((vector_size(16)));
#endif

// a·b + c rounded once, on the widest FMA registers of the level; a vector of the registers' width is
// cast rather than passed through a union, so that the constants of a loop stay in registers.
template <class V> inline V Fused(V a, V b, V c)
{
    using E = Elem<V>;
#if defined(__AVX512F__)
    constexpr int kNative = 64;
#elif defined(__FMA__)
    constexpr int kNative = 32;
#else
    constexpr int kNative = 0;
#endif
    if constexpr (kNative == 0 || sizeof(V) % (kNative ? kNative : 1) != 0)
    {
        V r;
        for (int i = 0; i < kLaneCount<V>; ++i)
            r[i] = __builtin_fma(a[i], b[i], c[i]);
        return r;
    }
    else if constexpr (sizeof(V) == kNative)
    {
        using Native = std::conditional_t<std::is_same_v<E, float>, NativeFloats, NativeDoubles>;
        return reinterpret_cast<V>(FusedNative(reinterpret_cast<Native>(a), reinterpret_cast<Native>(b),
                                               reinterpret_cast<Native>(c)));
    }
    else
    {
        constexpr int kChunks = sizeof(V) / (kNative ? kNative : 1);
        if constexpr (std::is_same_v<E, float>)
        {
            union Split
            {
                V v;
                NativeFloats n[kChunks];
            };
            Split x{a}, y{b}, z{c}, r{};
            for (int i = 0; i < kChunks; ++i)
                r.n[i] = FusedNative(x.n[i], y.n[i], z.n[i]);
            return r.v;
        }
        else
        {
            union Split
            {
                V v;
                NativeDoubles n[kChunks];
            };
            Split x{a}, y{b}, z{c}, r{};
            for (int i = 0; i < kChunks; ++i)
                r.n[i] = FusedNative(x.n[i], y.n[i], z.n[i]);
            return r.v;
        }
    }
}

template <bool kFma, class V> inline V MulAdd(V a, V b, V c)
{
    if constexpr (kFma)
        return Fused(a, b, c);
    else
        return a * b + c;
}

// One bit per lane of a comparison result, lane 0 lowest.
template <class M> inline unsigned MaskBits(M m)
{
    constexpr int kElem = sizeof(m[0]);
    if constexpr (sizeof(M) == 16)
    {
        if constexpr (kElem == 4)
            return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
        else
            return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(m)));
    }
#if defined(__AVX__)
    else if constexpr (sizeof(M) == 32)
    {
        if constexpr (kElem == 4)
            return static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(m)));
        else
            return static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<__m256d>(m)));
    }
#endif
#if defined(__AVX512F__)
    else if constexpr (sizeof(M) == 64)
    {
        const __m512i v = reinterpret_cast<__m512i>(m);
        if constexpr (kElem == 4)
            return _mm512_cmplt_epi32_mask(v, _mm512_setzero_si512());
        else
            return _mm512_cmplt_epi64_mask(v, _mm512_setzero_si512());
    }
#endif
    else
    {
        unsigned bits = 0;
        for (int i = 0; i < kLaneCount<M>; ++i)
            bits |= (m[i] < 0 ? 1u : 0u) << i;
        return bits;
    }
}

// ---- Table reads, lane by lane or with the level's gathers. ----

template <class U> inline U GatherWords32(const std::uint32_t* base, U index, int stride, int field)
{
    U r;
    for (int i = 0; i < kLaneCount<U>; ++i)
        r[i] = base[index[i] * stride + field];
    return r;
}

template <class F, class U> inline F GatherFloats(const float* base, U index, int stride, int field)
{
#if defined(__AVX512F__)
    if constexpr (sizeof(F) == 64)
    {
        const __m512i i = reinterpret_cast<__m512i>(index * static_cast<std::uint32_t>(stride));
        return reinterpret_cast<F>(_mm512_i32gather_ps(i, base + field, 4));
    }
#endif
#if defined(__AVX2__)
    if constexpr (sizeof(F) == 32)
    {
        const __m256i i = reinterpret_cast<__m256i>(index * static_cast<std::uint32_t>(stride));
        return reinterpret_cast<F>(_mm256_i32gather_ps(base + field, i, 4));
    }
#endif
    F r;
    for (int i = 0; i < kLaneCount<F>; ++i)
        r[i] = base[index[i] * stride + field];
    return r;
}

template <class D, class U> inline D GatherDoubles(const double* base, U index, int stride, int field)
{
#if defined(__AVX512F__)
    if constexpr (sizeof(D) == 64)
    {
        const __m512i i = reinterpret_cast<__m512i>(index * static_cast<std::uint64_t>(stride));
        return reinterpret_cast<D>(_mm512_i64gather_pd(i, base + field, 8));
    }
#endif
#if defined(__AVX2__)
    if constexpr (sizeof(D) == 32)
    {
        const __m256i i = reinterpret_cast<__m256i>(index * static_cast<std::uint64_t>(stride));
        return reinterpret_cast<D>(_mm256_i64gather_pd(base + field, i, 8));
    }
#endif
    D r;
    for (int i = 0; i < kLaneCount<D>; ++i)
        r[i] = base[index[i] * stride + field];
    return r;
}

template <class U> inline U GatherWords64(const std::uint64_t* base, U index, int stride, int field)
{
#if defined(__AVX512F__)
    if constexpr (sizeof(U) == 64)
    {
        const __m512i i = reinterpret_cast<__m512i>(index * static_cast<std::uint64_t>(stride));
        return reinterpret_cast<U>(
            _mm512_i64gather_epi64(i, reinterpret_cast<const long long*>(base + field), 8));
    }
#endif
#if defined(__AVX2__)
    if constexpr (sizeof(U) == 32)
    {
        const __m256i i = reinterpret_cast<__m256i>(index * static_cast<std::uint64_t>(stride));
        return reinterpret_cast<U>(
            _mm256_i64gather_epi64(reinterpret_cast<const long long*>(base + field), i, 8));
    }
#endif
    U r;
    for (int i = 0; i < kLaneCount<U>; ++i)
        r[i] = base[index[i] * stride + field];
    return r;
}

// Products of 64-bit lanes whose operands are below 2^32.
template <class U> inline U MulLow32(U a, U b)
{
#if defined(__AVX512F__)
    if constexpr (sizeof(U) == 64)
        return reinterpret_cast<U>(
            _mm512_mul_epu32(reinterpret_cast<__m512i>(a), reinterpret_cast<__m512i>(b)));
#endif
#if defined(__AVX2__)
    if constexpr (sizeof(U) == 32)
        return reinterpret_cast<U>(
            _mm256_mul_epu32(reinterpret_cast<__m256i>(a), reinterpret_cast<__m256i>(b)));
#endif
    return a * b;
}

// ---- The large-argument path of the single-precision kernels. ----

template <int N, bool kFma>
typename Lanes32<N>::F LargeArgument32f(typename Lanes32<N>::F x, const StepRow32f* table)
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    const U u = reinterpret_cast<U>(x);
    const U e = (u >> 23) & 0xffu;
    const U m = (u & 0x007fffffu) + 0x00800000u;
    const U w0 = GatherWords32(&InvTwoPiWindows[0][0], e, 3, 0);
    const U w1 = GatherWords32(&InvTwoPiWindows[0][0], e, 3, 1);
    const U w2 = GatherWords32(&InvTwoPiWindows[0][0], e, 3, 2);
    const U mh = m >> 16;
    const U ml = m & 0xffffu;
    const U a1 = w0 >> 16, a0 = w0 & 0xffffu;
    const U b1 = w1 >> 16, b0 = w1 & 0xffffu;
    const U c1 = w2 >> 16, c0 = w2 & 0xffffu;
    const U x0 = ((ml * b0) & 0xffffu) + mh * c1 + ((ml * c1) >> 16);
    const U y0 = ((mh * c0) >> 16) + x0;
    const U x1 = ((ml * b1) & 0xffffu) + mh * b0 + ((ml * b0) >> 16);
    const U y1 = (y0 >> 16) + x1;
    const U x2 = ((ml * a0) & 0xffffu) + mh * b1 + ((ml * b1) >> 16);
    const U y2 = (y1 >> 16) + x2;
    const U x3 = ((ml * a1) & 0xffffu) + mh * a0 + ((ml * a0) >> 16);
    const U y3 = (y2 >> 16) + x3;
    const U fHi = (y3 << 16) + (y2 & 0xffffu);
    const U fLo = (y1 << 16) + (y0 & 0xffffu);

    const U sigma = u & 0x80000000u;
    const F top = reinterpret_cast<F>((0x3f800000u ^ sigma) | (fHi >> 9));
    const U midBase = 0x34000000u ^ sigma;
    const F mid =
        reinterpret_cast<F>(midBase | ((fHi & 0x1ffu) << 14) | (fLo >> 18)) - reinterpret_cast<F>(midBase);
    const U lowBase = 0x28800000u ^ sigma;
    const F low = reinterpret_cast<F>(lowBase | ((fLo & 0x3ffffu) << 5)) - reinterpret_cast<F>(lowBase);

    const F bias = Splat<F>(kStepBias);
    const F t = bias + top;
    const U j = reinterpret_cast<U>(t) & 0xffu;
    const F d = top - (t - bias);
    const F s = d + mid;
    const F e1 = mid + (d - s);
    const F tail = low + e1;
    F rHi;
    F rLo;
    if constexpr (kFma)
    {
        const F twoPi = Splat<F>(kTwoPi);
        const F p = s * twoPi;
        const F perr = Fused(s, twoPi, -p);
        const F q = Fused(s, Splat<F>(kTwoPiFmaLow), perr);
        rHi = p;
        rLo = Fused(tail, twoPi, q);
    }
    else
    {
        const F sHi = reinterpret_cast<F>(reinterpret_cast<U>(s) & 0xfffff000u);
        const F sLo = s - sHi;
        const F p = sHi * kTwoPiHigh12;
        const F rest = (sLo * kTwoPiHigh12 + sHi * kTwoPiSplitLow) + (tail * kTwoPi + sLo * kTwoPiSplitLow);
        rHi = rest + p;
        rLo = rest + (p - rHi);
    }

    const float* rows = &table[0].derivLo;
    const F dLo = GatherFloats<F>(rows, j, 4, 0);
    const F vHi = GatherFloats<F>(rows, j, 4, 1);
    const F vLo = GatherFloats<F>(rows, j, 4, 2);
    const F dP2 = GatherFloats<F>(rows, j, 4, 3);
    const F r = rHi;
    const F z = r * r;
    const F ps = (MulAdd<kFma>(Splat<F>(kStepSinR5), z, Splat<F>(kStepSinR3)) * z) * r;
    const F pc = z * MulAdd<kFma>(Splat<F>(kStepCosR4), z, Splat<F>(kStepCosR2));
    if constexpr (kFma)
    {
        const F a1s = Fused(dP2, r, vHi);
        const F sum = Fused(r, dLo, a1s);
        const F errA = Fused(dP2, r, vHi - a1s);
        const F errB = Fused(r, dLo, a1s - sum);
        const F dp = Fused(-vHi, r, dLo + dP2);
        const F first = Fused(pc, vHi, Fused(dp, rLo, vLo));
        const F second = Fused(ps, dp, errA + errB);
        return sum + (first + second);
    }
    else
    {
        const F a1s = vHi + r * dP2;
        const F errA = r * dP2 + (vHi - a1s);
        const F sum = a1s + r * dLo;
        const F errB = r * dLo + (a1s - sum);
        const F dp = (dLo + dP2) - r * vHi;
        const F lo = ((vLo + rLo * dp) + vHi * pc) + ((errA + errB) + ps * dp);
        return sum + lo;
    }
}

// ---- Single-precision fast paths, one struct per family. ----

// Below 2^−24, |x| + π/2 rounds to π/2 and the cosine families give exactly 1; from 2^−24 on, their
// Common alone gives the result, so the blocks' loop leaves the few smaller lanes to Direct.
constexpr std::uint32_t kCosineCommonFloor = 0x33800000u;
static_assert(kHalfPi + F32(kCosineCommonFloor) != kHalfPi &&
                  kHalfPi + F32(kCosineCommonFloor - 1) == kHalfPi,
              "the cosines' common path starts where |x| + pi/2 leaves pi/2");

template <int N>
inline typename Lanes32<N>::F CosineDirect(typename Lanes32<N>::F x, typename Lanes32<N>::F common)
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    const F a = reinterpret_cast<F>(reinterpret_cast<U>(x) & 0x7fffffffu);
    return (a + kHalfPi == kHalfPi) ? Splat<F>(1.0f) : common;
}

template <int N, bool kFma> struct Sin32fHighOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    using D = typename Lanes32<N>::D;
    static const StepRow32f* Table() { return SinStepTable; }

    static F Direct(F x)
    {
        const U u = reinterpret_cast<U>(x);
        const F a = reinterpret_cast<F>(u & 0x7fffffffu);
        const F y = MulAdd<kFma>(a, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U sigma = reinterpret_cast<U>(y) << 31;
        const F n = y - kShifter;
        const F v = __builtin_convertvector(HighSine<N, kFma>(a, n), F);
        return reinterpret_cast<F>(reinterpret_cast<U>(v) ^ sigma ^ (u & 0x80000000u));
    }

    template <int L, bool kF> static D HighSine(F a, F n)
    {
        const D ad = __builtin_convertvector(a, D);
        const D nd = __builtin_convertvector(n, D);
        D r;
        if constexpr (kF)
            r = Fused(-nd, Splat<D>(kPiLo35), Fused(-nd, Splat<D>(kPiHi35), ad));
        else
            r = (ad - nd * kPiHi35) - nd * kPiLo35;
        const D z = r * r;
        const D p =
            MulAdd<kF>(MulAdd<kF>(MulAdd<kF>(Splat<D>(kHighC9), z, Splat<D>(kHighC7)), z, Splat<D>(kHighC5)),
                       z, Splat<D>(kHighC3));
        const D q = z * p;
        return MulAdd<kF>(q, r, r);
    }
};

template <int N, bool kFma> struct Cos32fHighOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    static const StepRow32f* Table() { return CosStepTable; }

    static F Direct(F x)
    {
        const F a = reinterpret_cast<F>(reinterpret_cast<U>(x) & 0x7fffffffu);
        const F t = a + kHalfPi;
        const F y = MulAdd<kFma>(t, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U sigma = reinterpret_cast<U>(y) << 31;
        const F n = (y - kShifter) - kHalf;
        const F v = __builtin_convertvector((Sin32fHighOps<N, kFma>::template HighSine<N, kFma>(a, n)), F);
        return reinterpret_cast<F>(reinterpret_cast<U>(v) ^ sigma);
    }
};

template <int N, bool kFma> struct Sin32fMediumOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    static const StepRow32f* Table() { return SinStepTable; }

    static F Direct(F x)
    {
        const U u = reinterpret_cast<U>(x);
        const F a = reinterpret_cast<F>(u & 0x7fffffffu);
        const F t = MulAdd<kFma>(a, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U parity = reinterpret_cast<U>(t) << 31;
        const F n = t - kShifter;
        F r;
        if constexpr (kFma)
        {
            r = Fused(-n, Splat<F>(kPi3High), a);
            r = Fused(-n, Splat<F>(kPi3Mid), r);
            r = Fused(-n, Splat<F>(kPi3Low), r);
        }
        else
        {
            r = a - n * kPi4Part1;
            r = r - n * kPi4Part2;
            r = r - n * kPi4Part3;
            r = r - n * kPi4Part4;
        }
        const F z = r * r;
        const F rr = reinterpret_cast<F>(reinterpret_cast<U>(r) ^ parity);
        const F p = MulAdd<kFma>(
            MulAdd<kFma>(MulAdd<kFma>(Splat<F>(kSinMedC9), z, Splat<F>(kSinMedC7)), z, Splat<F>(kSinMedC5)),
            z, Splat<F>(kSinMedC3));
        const F q = z * p;
        const F y = MulAdd<kFma>(q, rr, rr);
        return reinterpret_cast<F>(reinterpret_cast<U>(y) ^ (u & 0x80000000u));
    }
};

template <int N, bool kFma> struct Cos32fMediumOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    static const StepRow32f* Table() { return CosStepTable; }

    static constexpr std::uint32_t kCommonFloor = kCosineCommonFloor;

    static F Direct(F x) { return CosineDirect<N>(x, Common(x)); }

    static F Common(F x)
    {
        const F a = reinterpret_cast<F>(reinterpret_cast<U>(x) & 0x7fffffffu);
        const F t = a + kHalfPi;
        const F y = MulAdd<kFma>(t, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U sigma = reinterpret_cast<U>(y) << 31;
        const F n = (y - kShifter) - kHalf;
        F r;
        F q;
        if constexpr (kFma)
        {
            r = Fused(-n, Splat<F>(kPi3High), a);
            r = Fused(-n, Splat<F>(kPi3Mid), r);
            r = Fused(-n, Splat<F>(kPi3Low), r);
        }
        else
        {
            r = a - n * kPi4Part1;
            r = r - n * kPi4Part2;
            r = r - n * kPi4Part3;
            r = r - n * kPi4Part4;
        }
        const F s = r * r;
        const F rho = reinterpret_cast<F>(reinterpret_cast<U>(r) ^ sigma);
        if constexpr (kFma)
            q = Fused(Fused(Fused(Splat<F>(kCosMedBS9), s, Splat<F>(kCosMedBS7)), s, Splat<F>(kCosMedBS5)), s,
                      Splat<F>(kSinMedC3));
        else
            q = ((kSinMedC9 * s + kSinMedC7) * s + kSinMedC5) * s + kSinMedC3;
        const F u = s * rho;
        return MulAdd<kFma>(q, u, rho);
    }
};

template <int N, bool kFma> struct Sin32fLowOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    static const StepRow32f* Table() { return SinStepTable; }

    static F Direct(F x)
    {
        const U u = reinterpret_cast<U>(x);
        const F a = reinterpret_cast<F>(u & 0x7fffffffu);
        return reinterpret_cast<F>(reinterpret_cast<U>(Common(a)) ^ (u & 0x80000000u));
    }

    // Common works on x itself rather than on |x| with the sign put back at the end: every step is
    // odd in x (products by constants, sums with the shifter rounded to even, the parity) and round
    // to nearest is symmetric, so a negative x gives the negated result of |x|. Zeros are the
    // exception (the closing sum of two zeros is +0 either way), so the blocks' loop leaves them,
    // and the subnormals with them, to Direct.
    static constexpr std::uint32_t kCommonFloor = 0x00800000u;

    static F Common(F x)
    {
        const F t = MulAdd<kFma>(x, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U parity = reinterpret_cast<U>(t) << 31;
        const F n = t - kShifter;
        F r;
        if constexpr (kFma)
            r = Fused(-n, Splat<F>(kPi3Mid), Fused(-n, Splat<F>(kPi3High), x));
        else
            r = ((x - n * kPi4Part1) - n * kPi4Part2) - n * kPi3Part3Low;
        const F z = r * r;
        const F rr = reinterpret_cast<F>(reinterpret_cast<U>(r) ^ parity);
        const F q = z * MulAdd<kFma>(Splat<F>(kLowC5), z, Splat<F>(kSinLowC3));
        if constexpr (kFma)
            return Fused(rr, q, kLowC1 * rr);
        else
            return kLowC1 * rr + rr * q;
    }
};

template <int N, bool kFma> struct Cos32fLowOps
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    static const StepRow32f* Table() { return CosStepTable; }

    static constexpr std::uint32_t kCommonFloor = kCosineCommonFloor;

    static F Direct(F x) { return CosineDirect<N>(x, Common(x)); }

    static F Common(F x)
    {
        const F a = reinterpret_cast<F>(reinterpret_cast<U>(x) & 0x7fffffffu);
        const F t = a + kHalfPi;
        const F y = MulAdd<kFma>(t, Splat<F>(kInvPi), Splat<F>(kShifter));
        const U sigma = reinterpret_cast<U>(y) << 31;
        const F h = (y - kShifter) - kHalf;
        F r;
        if constexpr (kFma)
            r = Fused(-h, Splat<F>(kPi3Mid), Fused(-h, Splat<F>(kPi3High), a));
        else
            r = ((a - h * kPi4Part1) - h * kPi4Part2) - h * kPi3Part3Low;
        const F z = r * r;
        const F s = reinterpret_cast<F>(reinterpret_cast<U>(r) ^ sigma);
        if constexpr (kFma)
        {
            const F q = Fused(Splat<F>(kLowC5), z, Splat<F>(kCosLowC3));
            const F p = s * kLowC1;
            const F w = s * z;
            return Fused(q, w, p);
        }
        else
        {
            const F p = kLowC1 * s;
            const F q = kLowC5 * z + kCosLowC3;
            const F w = s * z;
            return p + q * w;
        }
    }
};

// ---- Double precision: wide reduction and step evaluation. ----

template <int M> struct Wide64
{
    using D = typename Lanes64<M>::D;
    using U = typename Lanes64<M>::U;

    struct Reduction
    {
        U step;
        D rh;
        D rl;
    };

    static Reduction Reduce(D x)
    {
        const U u = reinterpret_cast<U>(x);
        const U e = (u >> 52) & 0x7ffu;
        const U m = (u & 0x000fffffffffffffu) + 0x0010000000000000u;
        const U w0 = GatherWords64(&InvTwoPiWindows64f[0][0], e, 3, 0);
        const U w1 = GatherWords64(&InvTwoPiWindows64f[0][0], e, 3, 1);
        const U w2 = GatherWords64(&InvTwoPiWindows64f[0][0], e, 3, 2);
        constexpr std::uint64_t kLo = 0xffffffffu;
        const U a0 = w2 & kLo, a1 = w2 >> 32, a2 = w1 & kLo, a3 = w1 >> 32, a4 = w0 & kLo, a5 = w0 >> 32;
        const U mh = m >> 32;
        const U ml = m & kLo;
        const U c2 =
            (MulLow32(ml, a2) & kLo) + MulLow32(mh, a1) + (MulLow32(ml, a1) >> 32) + (MulLow32(mh, a0) >> 32);
        const U c3 = (MulLow32(ml, a3) & kLo) + MulLow32(mh, a2) + (MulLow32(ml, a2) >> 32) + (c2 >> 32);
        const U c4 = (MulLow32(ml, a4) & kLo) + MulLow32(mh, a3) + (MulLow32(ml, a3) >> 32) + (c3 >> 32);
        const U c5 = (MulLow32(ml, a5) & kLo) + MulLow32(mh, a4) + (MulLow32(ml, a4) >> 32) + (c4 >> 32);
        const U p1 = ((c5 & kLo) << 32) | (c4 & kLo);
        const U p0 = ((c3 & kLo) << 32) | (c2 & kLo);

        const U sigma = u & 0x8000000000000000u;
        const D u1 = reinterpret_cast<D>((0x3ff0000000000000u ^ sigma) | (p1 >> 12));
        const U base2 = 0x3cb0000000000000u ^ sigma;
        const D u2 =
            reinterpret_cast<D>(base2 | (((p1 & 0xfffu) << 40) + (p0 >> 24))) - reinterpret_cast<D>(base2);
        const U base3 = 0x3970000000000000u ^ sigma;
        const D u3 = reinterpret_cast<D>(base3 | ((p0 & 0xffffffu) << 28)) - reinterpret_cast<D>(base3);

        const D t = u1 + kShifter43;
        Reduction r;
        r.step = reinterpret_cast<U>(t) & 0x1ffu;
        const D k = t - kShifter43;
        const D d = u1 - k;
        const D hi = d + u2;
        const D lo = u3 + (u2 + (d - hi));
        const D twoPiHigh = Splat<D>(kTwoPiHigh);
        r.rh = hi * kTwoPiHigh;
        r.rl = Fused(lo, twoPiHigh, Fused(hi, Splat<D>(kTwoPiLow), Fused(twoPiHigh, hi, -r.rh)));
        return r;
    }

    // The four fields of each lane's row. Four lanes load their rows whole and transpose them, which
    // is quicker than four gathers.
    static void LoadRows(const StepRow64f* table, U step, D& dl, D& dp, D& vh, D& vl)
    {
        const double* rows = &table[0].derivLo;
#if defined(__AVX2__)
        if constexpr (sizeof(D) == 32)
        {
            const __m256d r0 = _mm256_loadu_pd(rows + 4 * step[0]), r1 = _mm256_loadu_pd(rows + 4 * step[1]);
            const __m256d r2 = _mm256_loadu_pd(rows + 4 * step[2]), r3 = _mm256_loadu_pd(rows + 4 * step[3]);
            const __m256d t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
            const __m256d t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
            dl = reinterpret_cast<D>(_mm256_permute2f128_pd(t0, t2, 0x20));
            dp = reinterpret_cast<D>(_mm256_permute2f128_pd(t1, t3, 0x20));
            vh = reinterpret_cast<D>(_mm256_permute2f128_pd(t0, t2, 0x31));
            vl = reinterpret_cast<D>(_mm256_permute2f128_pd(t1, t3, 0x31));
            return;
        }
#endif
        dl = GatherDoubles<D>(rows, step, 4, 0);
        dp = GatherDoubles<D>(rows, step, 4, 1);
        vh = GatherDoubles<D>(rows, step, 4, 2);
        vl = GatherDoubles<D>(rows, step, 4, 3);
    }

    static D Evaluate(U step, D rh, D rl, const StepRow64f* table)
    {
        D dl, dp, vh, vl;
        LoadRows(table, step, dl, dp, vh, vl);
        const D s = Fused(dp, rh, vh);
        const D bigS = Fused(dl, rh, s);
        const D l = Fused(dp, rh, vh - s) + Fused(rh, dl, s - bigS);
        const D z = rh * rh;
        const D c = dl + dp;
        const D ps = rh * (z * Fused(Splat<D>(kStepS5), z, Splat<D>(kStepS3)));
        const D pc = z * Fused(Fused(Splat<D>(kStepC6), z, Splat<D>(kStepC4)), z, Splat<D>(kStepC2));
        const D p = Fused(pc, vh, Fused(ps, c, l));
        const D dd = Fused(-vh, rh, c);
        const D q = Fused(rl, dd, vl);
        return (p + q) + bigS;
    }

    static D Abs(D x)
    {
        return reinterpret_cast<D>(reinterpret_cast<U>(x) & 0x7fffffffffffffffu);
    }
    static U Sign(D x)
    {
        return reinterpret_cast<U>(x) & 0x8000000000000000u;
    }

    // sin of |x| given the sign of x.
    static D Sine(D x)
    {
        const Reduction r = Reduce(Abs(x));
        return reinterpret_cast<D>(reinterpret_cast<U>(Evaluate(r.step, r.rh, r.rl, Sin64fTable512)) ^
                                   Sign(x));
    }

    static D Cosine(D x)
    {
        const Reduction r = Reduce(x);
        return Evaluate(r.step, r.rh, r.rl, Cos64fTable512);
    }

    static auto AllOnesExponent(D x)
    {
        return (reinterpret_cast<U>(x) & 0x7ff0000000000000u) == 0x7ff0000000000000u;
    }

    // Unordered or greater: NaN lanes are always selected.
    static auto Above(D a, double limit)
    {
        return ~(a <= limit);
    }
};

// The sixteen-step table of the level-4 high-accuracy kernels.
template <int M> struct Sixteenth64
{
    using D = typename Lanes64<M>::D;
    using U = typename Lanes64<M>::U;
    D r, rl, z, pc, ps, s, c, lc, ls;
    U flip;

    explicit Sixteenth64(D x)
    {
        const D t = Fused(x, Splat<D>(k16OverPi), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        const U k = reinterpret_cast<U>(t) & 0xfu;
        flip = (reinterpret_cast<U>(t) & 0x10u) << 59;
        const D a = Fused(-n, Splat<D>(kPi16Q1), x);
        const D b = Fused(-n, Splat<D>(kPi16Q2), a);
        r = Fused(-n, Splat<D>(kPi16Q3), b);
        rl = Fused(Splat<D>(-kPi16Q2), n, a - b) - Fused(n, Splat<D>(kPi16Q3), r - b);
        z = r * r;
        pc = Fused(Fused(Fused(Splat<D>(kB8), z, Splat<D>(kB6)), z, Splat<D>(kB4)), z, Splat<D>(kB2));
        ps = Fused(Fused(Fused(Splat<D>(kA9), z, Splat<D>(kA7)), z, Splat<D>(kA5)), z, Splat<D>(kA3));
        s = Lookup(SinCos64fTable16.sk, k);
        c = Lookup(SinCos64fTable16.ck, k);
        const U word = reinterpret_cast<U>(Lookup(reinterpret_cast<const double*>(SinCos64fTable16.lk), k));
        lc = reinterpret_cast<D>(word);
        ls = reinterpret_cast<D>(word << 32);
    }

    static D Lookup(const double* table, U k)
    {
#if defined(__AVX512F__)
        if constexpr (sizeof(D) == 64)
            return reinterpret_cast<D>(_mm512_permutex2var_pd(
                _mm512_loadu_pd(table), reinterpret_cast<__m512i>(k), _mm512_loadu_pd(table + 8)));
#endif
        return GatherDoubles<D>(table, k, 1, 0);
    }
};

// ---- Double-precision families: fast path, which lanes take the wide path, which go per lane. ----

template <int M> struct Sin64fHighL3Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const D ax = W::Abs(x);
        const D t = Fused(ax, Splat<D>(k256OverPi), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        const U j = reinterpret_cast<U>(t) & 0x1ffu;
        const D a = Fused(Splat<D>(-kPi256P1), n, ax);
        const D rh = Fused(-n, Splat<D>(kPi256P2), a);
        const D rl = Fused(-n, Splat<D>(kPi256P3), Fused(Splat<D>(-kPi256P2), n, a - rh));
        return reinterpret_cast<D>(reinterpret_cast<U>(W::Evaluate(j, rh, rl, Sin64fTable512)) ^ W::Sign(x));
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kStepFastLimit); }
    static D Wide(D x) { return W::Sine(x); }
};

template <int M> struct Cos64fHighL3Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const D t = Fused(x, Splat<D>(k256OverPi), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        const U j = reinterpret_cast<U>(t) & 0x1ffu;
        const D a = Fused(Splat<D>(-kPi256P1), n, x);
        const D rh = Fused(-n, Splat<D>(kPi256P2), a);
        const D rl = Fused(-n, Splat<D>(kPi256P3), Fused(Splat<D>(-kPi256P2), n, a - rh));
        return W::Evaluate(j, rh, rl, Cos64fTable512);
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kStepFastLimit); }
    static D Wide(D x) { return W::Cosine(x); }
};

template <int M> struct Sin64fHighL4Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const Sixteenth64<M> v(x);
        // −0 must give −0: its half-turn bit is inverted.
        const U negZero = (reinterpret_cast<U>(x) == 0x8000000000000000u) ? 0x8000000000000000u : 0u;
        const D hi = Fused(v.c, v.r, v.s);
        const D e = Fused(v.r, v.c, -(hi - v.s));
        const D u = Fused(v.lc, v.r, e);
        const D d = Fused(-v.r, v.s, v.c);
        const D w = u + Fused(d, v.rl, v.ls);
        D y = Fused(v.ps, v.c * v.r, v.s * v.pc);
        y = Fused(y, v.z, w);
        return reinterpret_cast<D>(reinterpret_cast<U>(hi + y) ^ v.flip ^ negZero);
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kTwoTo24); }
    static D Wide(D x) { return W::Sine(x); }
};

template <int M> struct Cos64fHighL4Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const Sixteenth64<M> v(x);
        const D hi = Fused(-v.s, v.r, v.c);
        const D ne = Fused(v.r, v.s, -(v.c - hi));
        const D lt = Fused(v.ls, v.r, ne);
        const D d = Fused(v.c, v.r, v.s);
        const D u = Fused(-v.rl, d, v.lc);
        const D v1 = Fused(-(v.s * v.r), v.ps, v.c * v.pc);
        const D w = u - lt;
        const D y = Fused(v1, v.z, w);
        return reinterpret_cast<D>(reinterpret_cast<U>(hi + y) ^ v.flip);
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kTwoTo24); }
    static D Wide(D x) { return W::Cosine(x); }
};

template <class D>
inline D Polynomial15(D z, double m3, double m5, double m7, double m9, double m11, double m13, double m15)
{
    D p = Fused(Splat<D>(m15), z, Splat<D>(m13));
    p = Fused(p, z, Splat<D>(m11));
    p = Fused(p, z, Splat<D>(m9));
    p = Fused(p, z, Splat<D>(m7));
    p = Fused(p, z, Splat<D>(m5));
    return Fused(p, z, Splat<D>(m3));
}

template <class D> inline D Polynomial9(D z)
{
    return Fused(Fused(Fused(Splat<D>(kL9), z, Splat<D>(kL7)), z, Splat<D>(kL5)), z, Splat<D>(kL3));
}

template <int M> struct Sin64fMediumL3Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const D ax = W::Abs(x);
        const D t = Fused(ax, Splat<D>(kInvPi64), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        D r = Fused(Splat<D>(-kPiPart1), n, ax);
        r = Fused(Splat<D>(-kPiPart2), n, r);
        r = Fused(-n, Splat<D>(kPiPart3), r);
        const D z = r * r;
        const D s = reinterpret_cast<D>(reinterpret_cast<U>(r) ^ (reinterpret_cast<U>(t) << 63));
        const D q = z * Polynomial15(z, kSinM3, kSinM5, kSinM7, kSinM9, kSinM11, kSinM13, kSinM15);
        return reinterpret_cast<D>(reinterpret_cast<U>(Fused(q, s, s)) ^ W::Sign(x));
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kTwoTo24); }
    static D Wide(D x) { return W::Sine(x); }
};

template <int M> struct Sin64fMediumL4Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Fast(D x)
    {
        const D t = Fused(x, Splat<D>(kInvPi64), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        const U zeroSign = (x == 0.0) ? W::Sign(x) : U{};
        const U b = (reinterpret_cast<U>(t) << 63) ^ zeroSign;
        D r2 = Fused(Splat<D>(-kPiPart1), n, x);
        r2 = Fused(Splat<D>(-kPiPart2), n, r2);
        const D z = r2 * r2;
        const D r = Fused(-n, Splat<D>(kPiPart3), r2);
        const D q = z * r;
        const D p = Polynomial15(z, kSinM3, kSinM5, kSinM7, kSinM9, kSinM11, kSinM13, kSinM15);
        return reinterpret_cast<D>(reinterpret_cast<U>(Fused(p, q, r)) ^ b);
    }
    static auto WideLanes(D x) { return W::Above(W::Abs(x), kTwoTo24); }
    static D Wide(D x) { return W::Sine(x); }
};

template <int M, int kLevel> struct Sin64fLowOps
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = false;
    static int Lane(const double* a, double* r)
    {
        return kLevel == 4 ? Level4::Sin64fLowLane(a, r) : Level3::Sin64fLowLane(a, r);
    }

    static D Fast(D x)
    {
        const D ax = W::Abs(x);
        const D t = Fused(ax, Splat<D>(kInvPi64), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        D r = Fused(Splat<D>(-kPiPart1), n, ax);
        r = Fused(Splat<D>(-kPiPart2), n, r);
        const D z = r * r;
        const D s = reinterpret_cast<D>(reinterpret_cast<U>(r) ^ (reinterpret_cast<U>(t) << 63));
        const D q = z * Polynomial9(z);
        return reinterpret_cast<D>(reinterpret_cast<U>(Fused(q, s, s)) ^ W::Sign(x));
    }
    static auto CareLanes(D x) { return W::Above(W::Abs(x), kTwoTo24); }
};

// Level 3's cosine fast paths: cos x = (−1)^N·sin r with r = (½ − N)·π − |x|.
template <int M, bool kMedium> struct Cos64fL3Ops
{
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = kMedium;
    static int Lane(const double* a, double* r)
    {
        return kMedium ? SpecialCase64f(a, r) : Level3::Cos64fLowLane(a, r);
    }

    static D Fast(D x)
    {
        const D ax = W::Abs(x);
        const D y = kHalfPi64 - ax;
        const D t = Fused(y, Splat<D>(kInvPi64), Splat<D>(kShifter52));
        const D n = t - kShifter52;
        const D h = 0.5 - n;
        D r = Fused(Splat<D>(kPiPart1), h, -ax);
        if constexpr (kMedium)
        {
            r = Fused(Splat<D>(kPiPart2), h, r);
            r = Fused(h, Splat<D>(kPiPart3), r);
        }
        else
            r = Fused(h, Splat<D>(kPiPart2), r);
        const D z = r * r;
        const D s = reinterpret_cast<D>(reinterpret_cast<U>(r) ^ (reinterpret_cast<U>(t) << 63));
        D p;
        if constexpr (kMedium)
            p = Polynomial15(z, kCosM3, kCosM5, kCosM7, kCosM9, kCosM11, kCosM13, kCosM15);
        else
            p = Polynomial9(z);
        const D v = Fused(p, s * z, s);
        return (y == kHalfPi64) ? Splat<D>(1.0) : v;
    }
    static auto Selected(D x) { return W::Above(W::Abs(kHalfPi64 - W::Abs(x)), kTwoTo23); }
    static auto WideLanes(D x) { return Selected(x); }
    static auto CareLanes(D x) { return Selected(x); }
    static D Wide(D x) { return W::Cosine(x); }
};

#if defined(__AVX512F__)
// Level 4's medium cosine: the quotient truncated by a multiply-add rounded toward zero.
template <int M> struct Cos64fMediumL4Ops
{
    static_assert(M == 8, "level 4 works on 512-bit vectors");
    using W = Wide64<M>;
    using D = typename W::D;
    using U = typename W::U;
    static constexpr bool kHasWide = true;
    static int Lane(const double* a, double* r) { return SpecialCase64f(a, r); }

    static D Truncated(D ax)
    {
        return reinterpret_cast<D>(_mm512_fmadd_round_pd(reinterpret_cast<__m512d>(ax),
                                                         _mm512_set1_pd(kInvPi64), _mm512_set1_pd(kTwoTo52),
                                                         _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    }

    static D Fast(D x)
    {
        const D ax = W::Abs(x);
        const D t = Truncated(ax);
        const D n = t - kTwoTo52MinusHalf;
        D r2 = Fused(Splat<D>(kPiPart1), n, -ax);
        r2 = Fused(Splat<D>(kPiPart2), n, r2);
        const D z = r2 * r2;
        const D r = Fused(n, Splat<D>(kPiPart3), r2);
        const D s = reinterpret_cast<D>(reinterpret_cast<U>(r) ^ (reinterpret_cast<U>(t) << 63));
        const D p = Polynomial15(z, kCosM3, kCosM5, kCosM7, kCosM9, kCosM11, kCosM13, kCosM15);
        const D v = Fused(p, s * z, s);
        return (ax < kTwoToMinus27) ? Splat<D>(1.0) : v;
    }
    static auto WideLanes(D x) { return W::Above(Truncated(W::Abs(x)), kCosMedLimit4); }
    static D Wide(D x) { return W::Cosine(x); }
};
#endif

// ---- The frame: blocks of whole vectors, a tail in chunks of one vector whose idle lanes hold
// 0.75, and the per-lane step in ascending index order. ----

template <class V> inline V LoadTail(const Elem<V>* p, int n)
{
    using E = Elem<V>;
    constexpr int kLanes = kLaneCount<V>;
#if defined(__AVX512F__)
    if constexpr (sizeof(V) == 64)
    {
        if constexpr (std::is_same_v<E, float>)
            return reinterpret_cast<V>(
                _mm512_mask_loadu_ps(_mm512_set1_ps(kTailFiller), static_cast<__mmask16>((1u << n) - 1), p));
        else
            return reinterpret_cast<V>(
                _mm512_mask_loadu_pd(_mm512_set1_pd(kTailFiller), static_cast<__mmask8>((1u << n) - 1), p));
    }
#endif
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32)
    {
        if constexpr (std::is_same_v<E, float>)
        {
            const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(TailMask32f[n]));
            return reinterpret_cast<V>(_mm256_blendv_ps(
                _mm256_set1_ps(kTailFiller), _mm256_maskload_ps(p, mask), _mm256_castsi256_ps(mask)));
        }
        else
        {
            const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(TailMask64f[n]));
            return reinterpret_cast<V>(_mm256_blendv_pd(
                _mm256_set1_pd(kTailFiller), _mm256_maskload_pd(p, mask), _mm256_castsi256_pd(mask)));
        }
    }
#endif
    E buffer[kLanes];
    for (int i = 0; i < kLanes; ++i)
        buffer[i] = i < n ? p[i] : static_cast<E>(kTailFiller);
    return LoadVector<V>(buffer);
}

template <class V> inline void StoreTail(Elem<V>* p, V v, int n)
{
    using E = Elem<V>;
    constexpr int kLanes = kLaneCount<V>;
#if defined(__AVX512F__)
    if constexpr (sizeof(V) == 64)
    {
        if constexpr (std::is_same_v<E, float>)
            _mm512_mask_storeu_ps(p, static_cast<__mmask16>((1u << n) - 1), reinterpret_cast<__m512>(v));
        else
            _mm512_mask_storeu_pd(p, static_cast<__mmask8>((1u << n) - 1), reinterpret_cast<__m512d>(v));
        return;
    }
#endif
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32)
    {
        if constexpr (std::is_same_v<E, float>)
            _mm256_maskstore_ps(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(TailMask32f[n])),
                                reinterpret_cast<__m256>(v));
        else
            _mm256_maskstore_pd(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(TailMask64f[n])),
                                reinterpret_cast<__m256d>(v));
        return;
    }
#endif
    E buffer[kLanes];
    StoreVector(buffer, v);
    for (int i = 0; i < n; ++i)
        p[i] = buffer[i];
}

template <class E> struct HookOf;

template <> struct HookOf<float>
{
    static TrigKernelFrame::LaneErrorHook32f Get() { return TrigKernelFrame::Hook32f(); }
};

template <> struct HookOf<double>
{
    static TrigKernelFrame::LaneErrorHook64f Get() { return TrigKernelFrame::Hook64f(); }
};

// The cell handed to the error hook: one per kernel, shared by its blocks and its tail.
template <class Ops> struct HookCell
{
    static inline int cell = 0;
};

// The per-lane step for the lanes in `bits` of one vector whose first element is src[base].
template <class V, class Routine>
inline int PerLane(V x, V& r, unsigned bits, int base, const Elem<V>* src, Elem<V>* dst, int status,
                   Routine routine, void* cell)
{
    using E = Elem<V>;
    E args[kLaneCount<V>];
    E results[kLaneCount<V>];
    StoreVector(args, x);
    StoreVector(results, r);
    for (; bits != 0; bits &= bits - 1)
    {
        const int lane = __builtin_ctz(bits);
        const int code = routine(&args[lane], &results[lane]);
        if (code != 0)
        {
            const int index = base + lane;
            dst[index] = results[lane];
            HookOf<E>::Get()(code, index, src, src, dst, dst, cell);
            status = code;
            results[lane] = dst[index];
        }
    }
    r = LoadVector<V>(results);
    return status;
}

// One vector of a single-precision family: the direct path, the large-argument path blended into
// the large lanes, and the lanes that need care.
template <class Ops, int N, bool kFma>
inline typename Lanes32<N>::F Compute32f(typename Lanes32<N>::F x, unsigned& care)
{
    using F = typename Lanes32<N>::F;
    using U = typename Lanes32<N>::U;
    F r = Ops::Direct(x);
    const F a = reinterpret_cast<F>(reinterpret_cast<U>(x) & 0x7fffffffu);
    const auto large = ~(a <= kRangeLimit);
    care = 0;
    if (MaskBits(large) != 0)
    {
        r = large ? LargeArgument32f<N, kFma>(x, Ops::Table()) : r;
        care = MaskBits((reinterpret_cast<U>(x) & 0x7f800000u) == 0x7f800000u);
    }
    return r;
}

// One block of a single-precision family with every path: the large-argument lanes and the lanes
// that need care.
template <class Ops, int N, bool kFma, int kVectors, bool kDeferX87>
__attribute__((noinline)) int Block32f(const float* src, float* dst, int i, int status,
                                       TrigKernelFrame& frame)
{
    using F = typename Lanes32<N>::F;
    F x[kVectors];
    F r[kVectors];
    unsigned care[kVectors];
    unsigned anyCare = 0;
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
        x[v] = LoadVector<F>(src + i + v * N);
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
    {
        r[v] = Compute32f<Ops, N, kFma>(x[v], care[v]);
        anyCare |= care[v];
    }
    if (anyCare != 0)
    {
        if (kDeferX87)
            frame.GuardX87Once();
        for (int v = 0; v < kVectors; ++v)
            if (care[v] != 0)
                status = PerLane(x[v], r[v], care[v], i + v * N, src, dst, status, &SpecialCase32f,
                                 &HookCell<Ops>::cell);
    }
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
        StoreVector(dst + i + v * N, r[v]);
    return status;
}

// The path the blocks' loop runs: Ops::Common where the family has one (valid from
// Ops::kCommonFloor up to the range limit), else Ops::Direct.
template <class Ops, class = void> struct CommonPath
{
    static constexpr std::uint32_t kFloor = 0;
    template <class F> static F Evaluate(F x) { return Ops::Direct(x); }
};

template <class Ops> struct CommonPath<Ops, std::void_t<decltype(Ops::kCommonFloor)>>
{
    static constexpr std::uint32_t kFloor = Ops::kCommonFloor;
    template <class F> static F Evaluate(F x) { return Ops::Common(x); }
};

// The lanes the common path covers: from its floor to the range limit, NaN excluded. Compared as
// magnitude bits, so that a block accumulates them with one operation a vector: a mask at level 4, a
// vector of all-ones lanes below it, where an unsigned comparison is a signed one biased by 2^31.
// Level 2 has no 256-bit integer comparison and compares the magnitudes as floats.
template <class Ops, int N> inline auto InsideCommonPath(typename Lanes32<N>::F x)
{
    using U = typename Lanes32<N>::U;
    constexpr std::uint32_t kFloor = CommonPath<Ops>::kFloor;
    constexpr std::uint32_t kLimit = __builtin_bit_cast(std::uint32_t, kRangeLimit);
    const U m = reinterpret_cast<U>(x) & 0x7fffffffu;
    // m − floor, biased by 2^31, against the same for the limit
    const U biased = kFloor == 0 ? m : m + (0x80000000u - kFloor);
    constexpr std::int32_t kBiasedBound =
        static_cast<std::int32_t>((kFloor == 0 ? kLimit : (kLimit - kFloor) ^ 0x80000000u) + 1);
#if defined(__AVX512F__)
    if constexpr (N == 16)
        return static_cast<unsigned>(_mm512_cmple_epu32_mask(reinterpret_cast<__m512i>(m - kFloor),
                                                             _mm512_set1_epi32(kLimit - kFloor)));
#endif
#if defined(__AVX2__)
    if constexpr (N == 8)
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(kBiasedBound), reinterpret_cast<__m256i>(biased));
#elif defined(__AVX__)
    if constexpr (N == 8)
    {
        const __m256 a = reinterpret_cast<__m256>(m);
        const __m256 below = _mm256_cmp_ps(a, _mm256_set1_ps(kRangeLimit), _CMP_LE_OQ);
        if constexpr (kFloor == 0)
            return _mm256_castps_si256(below);
        else
            return _mm256_castps_si256(
                _mm256_and_ps(below, _mm256_cmp_ps(a, _mm256_set1_ps(F32(kFloor)), _CMP_GE_OQ)));
    }
#endif
    if constexpr (N == 4)
        return _mm_cmpgt_epi32(_mm_set1_epi32(kBiasedBound), reinterpret_cast<__m128i>(biased));
}

inline bool AllLanes(unsigned mask, unsigned all)
{
    return mask == all;
}

inline bool AllLanes(__m128i lanes, unsigned)
{
    return _mm_movemask_ps(_mm_castsi128_ps(lanes)) == 0xf;
}

#if defined(__AVX__)
inline bool AllLanes(__m256i lanes, unsigned)
{
    return _mm256_movemask_ps(_mm256_castsi256_ps(lanes)) == 0xff;
}
#endif

// The blocks run the common path in a loop without calls, so that its constants stay in registers; a
// block with a lane outside it leaves the loop for Block32f.
template <class Ops, int N, bool kFma, int kVectors, bool kDeferX87>
__attribute__((noinline)) int Run32f(const float* src, float* dst, int len, TrigKernelFrame& frame)
{
    using F = typename Lanes32<N>::F;
    constexpr int kBlock = N * kVectors;
    int status = 0;
    int i = 0;
    while (i + kBlock <= len)
    {
        for (; i + kBlock <= len; i += kBlock)
        {
            // Checked before any arithmetic, so that each result is stored as soon as it is known
            // and no register holds one until the block's end.
            F x[kVectors];
            x[0] = LoadVector<F>(src + i);
            auto inside = InsideCommonPath<Ops, N>(x[0]);
#pragma GCC unroll 8
            for (int v = 1; v < kVectors; ++v)
            {
                x[v] = LoadVector<F>(src + i + v * N);
                inside &= InsideCommonPath<Ops, N>(x[v]);
            }
            if (!AllLanes(inside, (1u << N) - 1))
                break;
#pragma GCC unroll 8
            for (int v = 0; v < kVectors; ++v)
                StoreVector(dst + i + v * N, CommonPath<Ops>::Evaluate(x[v]));
        }
        if (i + kBlock <= len)
        {
            status = Block32f<Ops, N, kFma, kVectors, kDeferX87>(src, dst, i, status, frame);
            i += kBlock;
        }
    }
    for (; i < len; i += N)
    {
        const int n = len - i < N ? len - i : N;
        const F x = LoadTail<F>(src + i, n);
        unsigned care = 0;
        F r = Compute32f<Ops, N, kFma>(x, care);
        if (care != 0)
        {
            if (kDeferX87)
                frame.GuardX87Once();
            status = PerLane(x, r, care, i, src, dst, status, &SpecialCase32f, &HookCell<Ops>::cell);
        }
        StoreTail(dst + i, r, n);
    }
    return status;
}

// One vector of a double-precision family.
template <class Ops> inline typename Ops::D Compute64f(typename Ops::D x, unsigned& care)
{
    using D = typename Ops::D;
    D r = Ops::Fast(x);
    care = 0;
    if constexpr (Ops::kHasWide)
    {
        const auto wide = Ops::WideLanes(x);
        if (MaskBits(wide) != 0)
        {
            r = wide ? Ops::Wide(x) : r;
            care = MaskBits(Ops::W::AllOnesExponent(x));
        }
    }
    else
        care = MaskBits(Ops::CareLanes(x));
    return r;
}

// One block of a double-precision family with every path.
template <class Ops, int kVectors, bool kDeferX87>
__attribute__((noinline)) int Block64f(const double* src, double* dst, int i, int status,
                                       TrigKernelFrame& frame)
{
    using D = typename Ops::D;
    constexpr int M = kLaneCount<D>;
    D x[kVectors];
    D r[kVectors];
    unsigned care[kVectors];
    unsigned anyCare = 0;
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
        x[v] = LoadVector<D>(src + i + v * M);
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
    {
        r[v] = Compute64f<Ops>(x[v], care[v]);
        anyCare |= care[v];
    }
    if (anyCare != 0)
    {
        if (kDeferX87)
            frame.GuardX87Once();
        for (int v = 0; v < kVectors; ++v)
            if (care[v] != 0)
                status = PerLane(x[v], r[v], care[v], i + v * M, src, dst, status, &Ops::Lane,
                                 &HookCell<Ops>::cell);
    }
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v)
        StoreVector(dst + i + v * M, r[v]);
    return status;
}

// Whether a vector needs more than the fast path: a wide lane, or a lane that needs care.
template <class Ops> inline bool NeedsMoreThanFast(typename Ops::D x)
{
    if constexpr (Ops::kHasWide)
        return MaskBits(Ops::WideLanes(x)) != 0;
    else
        return MaskBits(Ops::CareLanes(x)) != 0;
}

// As Run32f: the fast path in a loop without calls, any other block through Block64f.
template <class Ops, int kVectors, bool kDeferX87>
__attribute__((noinline)) int Run64f(const double* src, double* dst, int len, TrigKernelFrame& frame)
{
    using D = typename Ops::D;
    constexpr int M = kLaneCount<D>;
    constexpr int kBlock = M * kVectors;
    int status = 0;
    int i = 0;
    while (i + kBlock <= len)
    {
        for (; i + kBlock <= len; i += kBlock)
        {
            D x[kVectors];
            D r[kVectors];
            bool more = false;
#pragma GCC unroll 8
            for (int v = 0; v < kVectors; ++v)
            {
                x[v] = LoadVector<D>(src + i + v * M);
                r[v] = Ops::Fast(x[v]);
                more |= NeedsMoreThanFast<Ops>(x[v]);
            }
            if (more)
                break;
#pragma GCC unroll 8
            for (int v = 0; v < kVectors; ++v)
                StoreVector(dst + i + v * M, r[v]);
        }
        if (i + kBlock <= len)
        {
            status = Block64f<Ops, kVectors, kDeferX87>(src, dst, i, status, frame);
            i += kBlock;
        }
    }
    for (; i < len; i += M)
    {
        const int n = len - i < M ? len - i : M;
        const D x = LoadTail<D>(src + i, n);
        unsigned care = 0;
        D r = Compute64f<Ops>(x, care);
        if (care != 0)
        {
            if (kDeferX87)
                frame.GuardX87Once();
            status = PerLane(x, r, care, i, src, dst, status, &Ops::Lane, &HookCell<Ops>::cell);
        }
        StoreTail(dst + i, r, n);
    }
    return status;
}

// The kernel's outer function: checks, the environment guard and its undoing. The arithmetic runs
// in the Run function, which is never inlined here, so that none of it moves across the guard.
template <class E, class Run> inline int Kernel(const E* src, E* dst, int len, bool deferX87, Run run)
{
    if (len < 1)
        return -6;
    if (src == nullptr)
        return -8;
    if (dst == nullptr)
        return -8;
    TrigKernelFrame frame;
    frame.Enter(deferX87);
    const int status = run(src, dst, len, frame);
    frame.Leave();
    return status;
}

template <template <int, bool> class Ops, int N, bool kFma, int kVectors, bool kDeferX87>
inline int Kernel32f(const float* src, float* dst, int len)
{
    return Kernel(src, dst, len, kDeferX87, &Run32f<Ops<N, kFma>, N, kFma, kVectors, kDeferX87>);
}

template <class Ops, int kVectors, bool kDeferX87>
inline int Kernel64f(const double* src, double* dst, int len)
{
    return Kernel(src, dst, len, kDeferX87, &Run64f<Ops, kVectors, kDeferX87>);
}

} // namespace
} // namespace Corvane::SignalPrimitives
