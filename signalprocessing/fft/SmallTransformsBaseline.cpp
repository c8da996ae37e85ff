// The small-order kernels at level 0 (SSE2). Every operation is rounded on its own, in the grouping
// the kernels' formulas fix, so that every level that runs them gives the same bits.
#include "signalprocessing/fft/SmallTransforms.h"
#include "signalprocessing/fft/Sse2Complex.h"

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr float kC = 0.70710677f;
constexpr float kR = 1.4142135f;
constexpr float kC8 = 0.9238795f;
constexpr float kS8 = 0.38268343f;

// cos and sin of a·π/16, from the eight constants of the kernels.
struct Angle
{
    float cw;
    float sw;
};

constexpr Angle AngleOf(int a)
{
    constexpr float firstQuadrant[9] = {1.0f,        0.98078525f, 0.9238795f,  0.8314696f, 0.70710677f,
                                        0.55557024f, 0.38268343f, 0.19509032f, 0.0f};
    a %= 32;
    const float c = firstQuadrant[a % 8];
    const float s = firstQuadrant[8 - a % 8];
    switch (a / 8)
    {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

// The twiddles of level 2 as vectors over r: angle unit·r·k for r = first … first + 3.
Cx4 LevelTwoTwiddles(int unit, int first, int k)
{
    Angle a[4] = {};
    for (int i = 0; i < 4; ++i)
        a[i] = AngleOf(unit * (first + i) * k);
    return {_mm_setr_ps(a[0].cw, a[1].cw, a[2].cw, a[3].cw), _mm_setr_ps(a[0].sw, a[1].sw, a[2].sw, a[3].sw)};
}

// T = Z·W: T.re = Z.re·cw + Z.im·sw, T.im = Z.im·cw − Z.re·sw.
Cx4 Rotate(Cx4 z, Cx4 w)
{
    return {_mm_add_ps(_mm_mul_ps(z.re, w.re), _mm_mul_ps(z.im, w.im)),
            _mm_sub_ps(_mm_mul_ps(z.im, w.re), _mm_mul_ps(z.re, w.im))};
}

void FirstLevel(Cx4 z0, Cx4 z1, Cx4 z2, Cx4 z3, Cx4 out[4])
{
    const Cx4 A = z0 + z2, B = z1 + z3, C = z0 - z2, D = z1 - z3;
    out[0] = A + B;
    out[2] = A - B;
    out[1] = MinusI(C, D);
    out[3] = PlusI(C, D);
}

Cx4 LoadMaybeConjugated(const float* p, bool conjugate)
{
    const Cx4 v = LoadPairs(p);
    return conjugate ? Conjugated(v) : v;
}

void StoreMaybeConjugated(float* p, Cx4 v, bool conjugate)
{
    StorePairs(p, conjugate ? Conjugated(v) : v);
}

// The inverse kernels are the conjugates of the forward ones on the conjugated input.
template <bool Inverse, bool Scale> void Complex16(const float* src, float* dst, float scale)
{
    Cx4 Z[4];
    FirstLevel(LoadMaybeConjugated(src, Inverse), LoadMaybeConjugated(src + 8, Inverse),
               LoadMaybeConjugated(src + 16, Inverse), LoadMaybeConjugated(src + 24, Inverse), Z);
    Cx4 T[4];
    for (int k = 0; k < 4; ++k)
        T[k] = Rotate(Z[k], LevelTwoTwiddles(2, 0, k));
    Transpose(T[0], T[1], T[2], T[3]);
    Cx4 P = T[0] + T[2], Q = T[1] + T[3], P1 = T[0] - T[2], Q1 = T[1] - T[3];
    if (Scale)
    {
        const __m128 s = _mm_set1_ps(scale);
        P = Scaled(P, s), Q = Scaled(Q, s), P1 = Scaled(P1, s), Q1 = Scaled(Q1, s);
    }
    StoreMaybeConjugated(dst, P + Q, Inverse);
    StoreMaybeConjugated(dst + 8, MinusI(P1, Q1), Inverse);
    StoreMaybeConjugated(dst + 16, P - Q, Inverse);
    StoreMaybeConjugated(dst + 24, PlusI(P1, Q1), Inverse);
}

template <bool Inverse, bool Scale> void Complex32(const float* src, float* dst, float scale)
{
    Cx4 U[8];
    for (int half = 0; half < 2; ++half)
    {
        const float* p = src + 8 * half;
        Cx4 Z[4];
        FirstLevel(LoadMaybeConjugated(p, Inverse), LoadMaybeConjugated(p + 16, Inverse),
                   LoadMaybeConjugated(p + 32, Inverse), LoadMaybeConjugated(p + 48, Inverse), Z);
        Cx4* T = U + 4 * half;
        for (int k = 0; k < 4; ++k)
            T[k] = Rotate(Z[k], LevelTwoTwiddles(1, 4 * half, k));
        Transpose(T[0], T[1], T[2], T[3]);
    }
    const Cx4 S04 = U[0] + U[4], S26 = U[2] + U[6], S15 = U[1] + U[5], S37 = U[3] + U[7];
    const Cx4 D04 = U[0] - U[4], D62 = U[6] - U[2];
    const __m128 c = _mm_set1_ps(kC);
    const Cx4 E = Scaled(U[1] - U[5], c), F = Scaled(U[7] - U[3], c);
    Cx4 X[8];
    X[0] = (S04 + S26) + (S15 + S37);
    X[4] = (S04 + S26) - (S15 + S37);
    const Cx4 G0 = S04 - S26, G1 = S37 - S15;
    X[2] = PlusI(G0, G1);
    X[6] = MinusI(G0, G1);
    const __m128 g = _mm_add_ps(E.re, F.re), g1 = _mm_add_ps(E.im, F.im);
    const __m128 h = _mm_sub_ps(F.im, E.im), h1 = _mm_sub_ps(F.re, E.re);
    const Cx4 Uv = {_mm_add_ps(D04.re, g), _mm_add_ps(D04.im, g1)};
    const Cx4 Vv = {_mm_sub_ps(D04.re, g), _mm_sub_ps(D04.im, g1)};
    const Cx4 KL = {_mm_add_ps(D62.im, h), _mm_add_ps(D62.re, h1)};
    const Cx4 KL1 = {_mm_sub_ps(h, D62.im), _mm_sub_ps(h1, D62.re)};
    X[1] = {_mm_sub_ps(Uv.re, KL.re), _mm_add_ps(Uv.im, KL.im)};
    X[7] = {_mm_add_ps(Uv.re, KL.re), _mm_sub_ps(Uv.im, KL.im)};
    X[3] = {_mm_sub_ps(Vv.re, KL1.re), _mm_add_ps(Vv.im, KL1.im)};
    X[5] = {_mm_add_ps(Vv.re, KL1.re), _mm_sub_ps(Vv.im, KL1.im)};
    for (int q = 0; q < 8; ++q)
        StoreMaybeConjugated(dst + 8 * q, Scale ? Scaled(X[q], _mm_set1_ps(scale)) : X[q], Inverse);
}

template <bool Scale> void Real1(const float* src, float* dst, float scale)
{
    dst[0] = Scale ? src[0] * scale : src[0];
}

template <bool Scale> void Real2(const float* src, float* dst, float scale)
{
    float s0 = src[0] + src[1], s1 = src[0] - src[1];
    if (Scale)
        s0 *= scale, s1 *= scale;
    dst[0] = s0;
    dst[1] = s1;
}

template <bool Scale> void Forward4(const float* x, float* dst, float scale)
{
    float a = x[0] + x[2], b = x[1] + x[3], d1 = x[0] - x[2], d3 = x[3] - x[1];
    if (Scale)
        a *= scale, b *= scale, d1 *= scale, d3 *= scale;
    dst[0] = a + b;
    dst[1] = a - b;
    dst[2] = d1;
    dst[3] = d3;
}

template <bool Scale> void Forward8(const float* x, float* dst, float scale)
{
    const __m128 lo = _mm_loadu_ps(x), hi = _mm_loadu_ps(x + 4);
    __m128 av = _mm_add_ps(lo, hi), dv = _mm_sub_ps(lo, hi);
    if (Scale)
        av = _mm_mul_ps(av, _mm_set1_ps(scale)), dv = _mm_mul_ps(dv, _mm_set1_ps(scale));
    float a[4], d[4];
    _mm_storeu_ps(a, av);
    _mm_storeu_ps(d, dv);
    const float e = a[0] + a[2], f = a[1] + a[3];
    const float g = (d[1] - d[3]) * kC, h = (d[1] + d[3]) * -kC;
    dst[0] = e + f;
    dst[1] = e - f;
    dst[2] = d[0] + g;
    dst[3] = h - d[2];
    dst[4] = a[0] - a[2];
    dst[5] = a[3] - a[1];
    dst[6] = d[0] - g;
    dst[7] = d[2] + h;
}

template <bool Scale> void Forward16(const float* x, float* dst, float scale)
{
    const __m128 x0 = _mm_loadu_ps(x), x4 = _mm_loadu_ps(x + 4);
    const __m128 x8 = _mm_loadu_ps(x + 8), x12 = _mm_loadu_ps(x + 12);
    // The second half of the differences has its operands the other way round.
    __m128 v[4] = {_mm_add_ps(x0, x8), _mm_add_ps(x4, x12), _mm_sub_ps(x0, x8), _mm_sub_ps(x12, x4)};
    float a[8], d[8];
    for (int i = 0; i < 4; ++i)
    {
        if (Scale)
            v[i] = _mm_mul_ps(v[i], _mm_set1_ps(scale));
        _mm_storeu_ps(i < 2 ? a + 4 * i : d + 4 * (i - 2), v[i]);
    }
    const float p = a[0] + a[4], q = a[2] + a[6], u = a[1] + a[5], w = a[3] + a[7];
    const float g = (a[1] - a[5]) * kC, h = (a[3] - a[7]) * -kC;
    const float e = (d[2] + d[6]) * kC, f = (d[6] - d[2]) * kC;
    const float A = kC8 * d[1] + kS8 * d[5], B = kC8 * d[5] - kS8 * d[1];
    const float C = kS8 * d[3] + kC8 * d[7], D = kS8 * d[7] - kC8 * d[3];
    dst[0] = (p + q) + (u + w);
    dst[1] = (p + q) - (u + w);
    dst[8] = p - q;
    dst[9] = w - u;
    dst[4] = (a[0] - a[4]) + (g + h);
    dst[12] = (a[0] - a[4]) - (g + h);
    dst[5] = (h - g) - (a[2] - a[6]);
    dst[13] = (a[2] - a[6]) + (h - g);
    dst[2] = (d[0] + e) + (A + C);
    dst[14] = (d[0] + e) - (A + C);
    dst[6] = (d[0] - e) - (B - D);
    dst[10] = (d[0] - e) + (B - D);
    dst[3] = (d[4] + f) + (B + D);
    dst[15] = (B + D) - (d[4] + f);
    dst[7] = (C - A) - (d[4] - f);
    dst[11] = (C - A) + (d[4] - f);
}

template <bool Scale> void Inverse4(const float* x, float* y, float scale)
{
    float a = x[0] + x[1], b = x[2] + x[2], d1 = x[0] - x[1], d3 = x[3] + x[3];
    if (Scale)
        a *= scale, b *= scale, d1 *= scale, d3 *= scale;
    y[0] = a + b;
    y[1] = d1 - d3;
    y[2] = a - b;
    y[3] = d1 + d3;
}

template <bool Scale> void Inverse8(const float* x, float* y, float scale)
{
    // Source R0, R4, R1, I1, R2, I2, R3, I3: (R0, R2, R1, I1) ± (R4, R2, R3, I3) give p, q, u, h0 and
    // m, −, g0, v of the first level.
    const __m128 left = _mm_setr_ps(x[0], x[4], x[2], x[3]);
    const __m128 right = _mm_setr_ps(x[1], x[4], x[6], x[7]);
    __m128 sums = _mm_add_ps(left, right);
    __m128 diffs = _mm_sub_ps(left, right);
    float s[4], t[4];
    if (Scale)
        sums = _mm_mul_ps(sums, _mm_set1_ps(scale)), diffs = _mm_mul_ps(diffs, _mm_set1_ps(scale));
    _mm_storeu_ps(s, sums);
    _mm_storeu_ps(t, diffs);
    float w = x[5] + x[5];
    if (Scale)
        w *= scale;
    const float p = s[0], q = s[1], u = s[2], h0 = s[3], m = t[0], g0 = t[2], v = t[3];
    const float g = (g0 - h0) * kR, h = (g0 + h0) * -kR;
    const float u2 = u + u, v2 = v + v;
    y[0] = (p + q) + u2;
    y[4] = (p + q) - u2;
    y[1] = (m - w) + g;
    y[5] = (m - w) - g;
    y[2] = (p - q) - v2;
    y[6] = (p - q) + v2;
    y[3] = (m + w) + h;
    y[7] = (m + w) - h;
}

template <bool Scale> void Inverse16(const float* x, float* y, float scale)
{
    const float R0 = x[0], R8 = x[1];
    float R[8], I[8];
    for (int k = 1; k < 8; ++k)
        R[k] = x[2 * k], I[k] = x[2 * k + 1];
    float f[16] = {R0 + R8,     R[4] + R[4], R[2] + R[6], R[1] + R[7], R[5] + R[3], R0 - R8,
                   I[4] + I[4], R[2] - R[6], I[2] + I[6], R[1] - R[7], I[5] + I[3], I[1] + I[7],
                   R[5] - R[3], I[2] - I[6], I[1] - I[7], I[5] - I[3]};
    if (Scale)
        for (int i = 0; i < 16; i += 4)
            _mm_storeu_ps(f + i, _mm_mul_ps(_mm_loadu_ps(f + i), _mm_set1_ps(scale)));
    const float p0 = f[0], p4 = f[1], p2 = f[2], p1 = f[3], p5 = f[4], m0 = f[5], q4 = f[6], m2 = f[7];
    const float u2 = f[8], m1 = f[9], u5 = f[10], u1 = f[11], m5 = f[12], e2 = f[13], e1 = f[14], e5 = f[15];
    const float p04 = p0 + p4, pp2 = p2 + p2, p15 = p1 + p5, e15 = e1 + e5;
    const float even0 = p04 + pp2, even4 = p04 - pp2, twiceP15 = p15 + p15, twiceE15 = e15 + e15;
    y[0] = even0 + twiceP15;
    y[8] = even0 - twiceP15;
    y[4] = even4 - twiceE15;
    y[12] = even4 + twiceE15;

    const float k = m0 - q4, l = (m2 - u2) * kR;
    const float A1 = kC8 * (m1 - u5) - kS8 * (u1 + m5), B1 = kC8 * (u1 + m5) + kS8 * (m1 - u5);
    const float A1x2 = A1 + A1, B1x2 = B1 + B1;
    y[1] = (k + l) + A1x2;
    y[9] = (k + l) - A1x2;
    y[5] = (k - l) - B1x2;
    y[13] = (k - l) + B1x2;

    const float G = ((p1 - p5) - (e1 - e5)) * kC, H = ((p1 - p5) + (e1 - e5)) * kC;
    const float e22 = e2 + e2, G2 = G + G, H2 = H + H;
    const float even2 = (p0 - p4) - e22, even6 = (p0 - p4) + e22;
    y[2] = even2 + G2;
    y[10] = even2 - G2;
    y[6] = even6 - H2;
    y[14] = even6 + H2;

    const float k3 = m0 + q4, l3 = (u2 + m2) * -kR;
    const float A3 = kS8 * (m1 + u5) - kC8 * (u1 - m5), B3 = kS8 * (u1 - m5) + kC8 * (m1 + u5);
    const float A3x2 = A3 + A3, B3x2 = B3 + B3;
    y[3] = (k3 + l3) + A3x2;
    y[11] = (k3 + l3) - A3x2;
    y[7] = (k3 - l3) - B3x2;
    y[15] = (k3 - l3) + B3x2;
}

// The real kernels read all their input before they write (in place is allowed): through a copy.
template <int N, void (*Kernel)(const float*, float*, float)>
void InPlaceSafe(const float* src, float* dst, float s)
{
    float out[N];
    Kernel(src, out, s);
    for (int i = 0; i < N; ++i)
        dst[i] = out[i];
}

} // namespace

void SmallRealFft1(const float* src, float* dst, float scale)
{
    Real1<false>(src, dst, scale);
}
void SmallRealFft1Scaled(const float* src, float* dst, float scale)
{
    Real1<true>(src, dst, scale);
}
void SmallRealFft2(const float* src, float* dst, float scale)
{
    Real2<false>(src, dst, scale);
}
void SmallRealFft2Scaled(const float* src, float* dst, float scale)
{
    Real2<true>(src, dst, scale);
}
void SmallRealFft4Forward(const float* src, float* dst, float scale)
{
    InPlaceSafe<4, Forward4<false>>(src, dst, scale);
}
void SmallRealFft4ForwardScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<4, Forward4<true>>(src, dst, scale);
}
void SmallRealFft8Forward(const float* src, float* dst, float scale)
{
    InPlaceSafe<8, Forward8<false>>(src, dst, scale);
}
void SmallRealFft8ForwardScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<8, Forward8<true>>(src, dst, scale);
}
void SmallRealFft16Forward(const float* src, float* dst, float scale)
{
    InPlaceSafe<16, Forward16<false>>(src, dst, scale);
}
void SmallRealFft16ForwardScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<16, Forward16<true>>(src, dst, scale);
}
void SmallRealFft4Inverse(const float* src, float* dst, float scale)
{
    InPlaceSafe<4, Inverse4<false>>(src, dst, scale);
}
void SmallRealFft4InverseScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<4, Inverse4<true>>(src, dst, scale);
}
void SmallRealFft8Inverse(const float* src, float* dst, float scale)
{
    InPlaceSafe<8, Inverse8<false>>(src, dst, scale);
}
void SmallRealFft8InverseScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<8, Inverse8<true>>(src, dst, scale);
}
void SmallRealFft16Inverse(const float* src, float* dst, float scale)
{
    InPlaceSafe<16, Inverse16<false>>(src, dst, scale);
}
void SmallRealFft16InverseScaled(const float* src, float* dst, float scale)
{
    InPlaceSafe<16, Inverse16<true>>(src, dst, scale);
}
void SmallComplexFft16Forward(const float* src, float* dst, float scale)
{
    Complex16<false, false>(src, dst, scale);
}
void SmallComplexFft16ForwardScaled(const float* src, float* dst, float scale)
{
    Complex16<false, true>(src, dst, scale);
}
void SmallComplexFft32Forward(const float* src, float* dst, float scale)
{
    Complex32<false, false>(src, dst, scale);
}
void SmallComplexFft32ForwardScaled(const float* src, float* dst, float scale)
{
    Complex32<false, true>(src, dst, scale);
}
void SmallComplexFft16Inverse(const float* src, float* dst, float scale)
{
    Complex16<true, false>(src, dst, scale);
}
void SmallComplexFft16InverseScaled(const float* src, float* dst, float scale)
{
    Complex16<true, true>(src, dst, scale);
}
void SmallComplexFft32Inverse(const float* src, float* dst, float scale)
{
    Complex32<true, false>(src, dst, scale);
}
void SmallComplexFft32InverseScaled(const float* src, float* dst, float scale)
{
    Complex32<true, true>(src, dst, scale);
}

namespace
{

constexpr SmallTransformKernel kNone = nullptr;

} // namespace

// Blocks 0 and 1 hold the forward kernels, 2 and 3 the inverse ones; the one- and two-point kernels
// serve both directions.
#define SP_FORWARD_BLOCK                                                                                     \
    SmallRealFft1Scaled, SmallRealFft2Scaled, SmallRealFft4ForwardScaled, SmallRealFft8ForwardScaled,        \
        SmallRealFft16ForwardScaled, kNone, SmallRealFft1, SmallRealFft2, SmallRealFft4Forward,              \
        SmallRealFft8Forward, SmallRealFft16Forward, kNone, kNone, kNone, kNone, kNone,                      \
        SmallComplexFft16ForwardScaled, SmallComplexFft32ForwardScaled, kNone, kNone, kNone, kNone,          \
        SmallComplexFft16Forward, SmallComplexFft32Forward
#define SP_INVERSE_BLOCK                                                                                     \
    SmallRealFft1Scaled, SmallRealFft2Scaled, SmallRealFft4InverseScaled, SmallRealFft8InverseScaled,        \
        SmallRealFft16InverseScaled, kNone, SmallRealFft1, SmallRealFft2, SmallRealFft4Inverse,              \
        SmallRealFft8Inverse, SmallRealFft16Inverse, kNone, kNone, kNone, kNone, kNone,                      \
        SmallComplexFft16InverseScaled, SmallComplexFft32InverseScaled, kNone, kNone, kNone, kNone,          \
        SmallComplexFft16Inverse, SmallComplexFft32Inverse

const SmallTransformKernel SmallTransformTable[96] = {SP_FORWARD_BLOCK, SP_FORWARD_BLOCK, SP_INVERSE_BLOCK,
                                                      SP_INVERSE_BLOCK};

#undef SP_FORWARD_BLOCK
#undef SP_INVERSE_BLOCK

} // namespace Corvane::SignalPrimitives
