#include "signalprocessing/fft/FftScalarModel.h"

#include "signalprocessing/ScalarModel.h"
#include "signalprocessing/fft/FftTables.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Corvane::SignalPrimitives::ScalarModel
{
namespace
{

struct Cx
{
    float re;
    float im;
};

Cx operator+(Cx a, Cx b)
{
    return {a.re + b.re, a.im + b.im};
}

Cx operator-(Cx a, Cx b)
{
    return {a.re - b.re, a.im - b.im};
}

// x − i·y and x + i·y, one rounding per component.
Cx MinusI(Cx x, Cx y)
{
    return {x.re + y.im, x.im - y.re};
}

Cx PlusI(Cx x, Cx y)
{
    return {x.re - y.im, x.im + y.re};
}

// x·w, or x·conj(w) for the inverse; each product rounded before the sum.
Cx Mul(Cx x, Cx w, bool inverse)
{
    if (inverse)
        return {x.re * w.re + x.im * w.im, x.im * w.re - x.re * w.im};
    return {x.re * w.re - x.im * w.im, x.im * w.re + x.re * w.im};
}

Cx Scaled(Cx x, float s)
{
    return {x.re * s, x.im * s};
}

float FromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

Cx Load(const float* p, int i)
{
    return {p[2 * i], p[2 * i + 1]};
}

void Store(float* p, int i, Cx v)
{
    p[2 * i] = v.re;
    p[2 * i + 1] = v.im;
}

// W_length^t as the table stores it: (cos, −sin).
Cx Twiddle(const float* sine, int s, std::int64_t t, std::int64_t length)
{
    const std::int64_t u = t * ((std::int64_t{1} << s) / length);
    return {QuarterWaveCos(sine, s, u), -QuarterWaveSin(sine, s, u)};
}

// The constants of the small kernels.
const float kC = 0.70710677f;
const float kR = 1.4142135f;
const float kC8 = 0.9238795f;
const float kS8 = 0.38268343f;

// cos and sin of a·π/16 for the 32-point kernel, built from its eight constants.
void SmallAngle(int a, float* cw, float* sw)
{
    static const float kFirstQuadrantCos[9] = {1.0f,        0.98078525f, 0.9238795f,  0.8314696f, 0.70710677f,
                                               0.55557024f, 0.38268343f, 0.19509032f, 0.0f};
    a %= 32;
    const int quadrant = a / 8;
    const int r = a % 8;
    const float c = kFirstQuadrantCos[r];
    const float s = kFirstQuadrantCos[8 - r];
    switch (quadrant)
    {
    case 0:
        *cw = c, *sw = s;
        break;
    case 1:
        *cw = -s, *sw = c;
        break;
    case 2:
        *cw = -c, *sw = -s;
        break;
    default:
        *cw = s, *sw = -c;
        break;
    }
}

void RealForward4(const float* x, float* out, const float* scale)
{
    float a = x[0] + x[2], b = x[1] + x[3], d1 = x[0] - x[2], d3 = x[3] - x[1];
    if (scale)
        a *= *scale, b *= *scale, d1 *= *scale, d3 *= *scale;
    out[0] = a + b;
    out[1] = a - b;
    out[2] = d1;
    out[3] = d3;
}

void RealForward8(const float* x, float* out, const float* scale)
{
    float a[4], d[4];
    for (int n = 0; n < 4; ++n)
    {
        a[n] = x[n] + x[n + 4];
        d[n] = x[n] - x[n + 4];
        if (scale)
            a[n] *= *scale, d[n] *= *scale;
    }
    const float e = a[0] + a[2], f = a[1] + a[3];
    const float g = (d[1] - d[3]) * kC, h = (d[1] + d[3]) * -kC;
    out[0] = e + f;
    out[1] = e - f;
    out[2] = d[0] + g;
    out[3] = h - d[2];
    out[4] = a[0] - a[2];
    out[5] = a[3] - a[1];
    out[6] = d[0] - g;
    out[7] = d[2] + h;
}

void RealForward16(const float* x, float* out, const float* scale)
{
    float a[8], d[8];
    for (int n = 0; n < 8; ++n)
    {
        a[n] = x[n] + x[n + 8];
        d[n] = n < 4 ? x[n] - x[n + 8] : x[n + 8] - x[n];
        if (scale)
            a[n] *= *scale, d[n] *= *scale;
    }
    float R[9], I[8];
    const float p = a[0] + a[4], q = a[2] + a[6], u = a[1] + a[5], v = a[3] + a[7];
    R[0] = (p + q) + (u + v);
    R[8] = (p + q) - (u + v);
    R[4] = p - q;
    I[4] = v - u;
    const float g = (a[1] - a[5]) * kC, h = (a[3] - a[7]) * -kC;
    R[2] = (a[0] - a[4]) + (g + h);
    R[6] = (a[0] - a[4]) - (g + h);
    I[2] = (h - g) - (a[2] - a[6]);
    I[6] = (a[2] - a[6]) + (h - g);
    const float e = (d[2] + d[6]) * kC, f = (d[6] - d[2]) * kC;
    const float A = kC8 * d[1] + kS8 * d[5], B = kC8 * d[5] - kS8 * d[1];
    const float C = kS8 * d[3] + kC8 * d[7], D = kS8 * d[7] - kC8 * d[3];
    R[1] = (d[0] + e) + (A + C);
    R[7] = (d[0] + e) - (A + C);
    R[3] = (d[0] - e) - (B - D);
    R[5] = (d[0] - e) + (B - D);
    I[1] = (d[4] + f) + (B + D);
    I[7] = (B + D) - (d[4] + f);
    I[3] = (C - A) - (d[4] - f);
    I[5] = (C - A) + (d[4] - f);
    out[0] = R[0];
    out[1] = R[8];
    for (int k = 1; k < 8; ++k)
    {
        out[2 * k] = R[k];
        out[2 * k + 1] = I[k];
    }
}

void RealInverse4(const float* x, float* y, const float* scale)
{
    float a = x[0] + x[1], b = x[2] + x[2], d1 = x[0] - x[1], d3 = x[3] + x[3];
    if (scale)
        a *= *scale, b *= *scale, d1 *= *scale, d3 *= *scale;
    y[0] = a + b;
    y[1] = d1 - d3;
    y[2] = a - b;
    y[3] = d1 + d3;
}

void RealInverse8(const float* x, float* y, const float* scale)
{
    const float R0 = x[0], R4 = x[1], R1 = x[2], I1 = x[3], R2 = x[4], I2 = x[5], R3 = x[6], I3 = x[7];
    float f[8] = {R0 + R4, R2 + R2, R1 + R3, R0 - R4, I2 + I2, R1 - R3, I1 + I3, I1 - I3};
    if (scale)
        for (float& v : f)
            v *= *scale;
    const float p = f[0], q = f[1], u = f[2], m = f[3], w = f[4], g0 = f[5], h0 = f[6], v = f[7];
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

void RealInverse16(const float* x, float* y, const float* scale)
{
    float R[9], I[8];
    R[0] = x[0];
    R[8] = x[1];
    for (int k = 1; k < 8; ++k)
        R[k] = x[2 * k], I[k] = x[2 * k + 1];
    float f[16] = {R[0] + R[8], R[4] + R[4], R[2] + R[6], R[1] + R[7], R[5] + R[3], R[0] - R[8],
                   I[4] + I[4], R[2] - R[6], I[2] + I[6], R[1] - R[7], I[5] + I[3], I[1] + I[7],
                   R[5] - R[3], I[2] - I[6], I[1] - I[7], I[5] - I[3]};
    if (scale)
        for (float& v : f)
            v *= *scale;
    const float p0 = f[0], p4 = f[1], p2 = f[2], p1 = f[3], p5 = f[4], m0 = f[5], q4 = f[6], m2 = f[7];
    const float u2 = f[8], m1 = f[9], u5 = f[10], u1 = f[11], m5 = f[12], e2 = f[13], e1 = f[14], e5 = f[15];
    const auto twice = [](float v) { return v + v; };

    const float even0 = (p0 + p4) + twice(p2), even4 = (p0 + p4) - twice(p2);
    y[0] = even0 + twice(p1 + p5);
    y[8] = even0 - twice(p1 + p5);
    y[4] = even4 - twice(e1 + e5);
    y[12] = even4 + twice(e1 + e5);

    const float k = m0 - q4, l = (m2 - u2) * kR;
    const float A1 = kC8 * (m1 - u5) - kS8 * (u1 + m5), B1 = kC8 * (u1 + m5) + kS8 * (m1 - u5);
    y[1] = (k + l) + twice(A1);
    y[9] = (k + l) - twice(A1);
    y[5] = (k - l) - twice(B1);
    y[13] = (k - l) + twice(B1);

    const float G = ((p1 - p5) - (e1 - e5)) * kC, H = ((p1 - p5) + (e1 - e5)) * kC;
    const float even2 = (p0 - p4) - twice(e2), even6 = (p0 - p4) + twice(e2);
    y[2] = even2 + twice(G);
    y[10] = even2 - twice(G);
    y[6] = even6 - twice(H);
    y[14] = even6 + twice(H);

    const float k3 = m0 + q4, l3 = (u2 + m2) * -kR;
    const float A3 = kS8 * (m1 + u5) - kC8 * (u1 - m5), B3 = kS8 * (u1 - m5) + kC8 * (m1 + u5);
    y[3] = (k3 + l3) + twice(A3);
    y[11] = (k3 + l3) - twice(A3);
    y[7] = (k3 - l3) - twice(B3);
    y[15] = (k3 - l3) + twice(B3);
}

// Level 1 of the complex kernels: the 4-point transforms over z[r], z[r + q], z[r + 2q], z[r + 3q].
void FirstLevel(const Cx* z, int r, int q, Cx out[4])
{
    const Cx A = z[r] + z[r + 2 * q], B = z[r + q] + z[r + 3 * q];
    const Cx C = z[r] - z[r + 2 * q], D = z[r + q] - z[r + 3 * q];
    out[0] = A + B;
    out[2] = A - B;
    out[1] = MinusI(C, D);
    out[3] = PlusI(C, D);
}

// T = Z·W^(rk): T.re = Z.re·cw + Z.im·sw, T.im = Z.im·cw − Z.re·sw; the trivial factors multiply
// like any other.
Cx Rotate(Cx z, float cw, float sw)
{
    return {z.re * cw + z.im * sw, z.im * cw - z.re * sw};
}

void ComplexForward16(const Cx* z, Cx* X, const float* scale)
{
    Cx T[4][4];
    for (int r = 0; r < 4; ++r)
    {
        Cx Z[4];
        FirstLevel(z, r, 4, Z);
        for (int k = 0; k < 4; ++k)
        {
            float cw, sw;
            SmallAngle(2 * r * k, &cw, &sw);
            T[r][k] = Rotate(Z[k], cw, sw);
        }
    }
    for (int k = 0; k < 4; ++k)
    {
        Cx P = T[0][k] + T[2][k], Q = T[1][k] + T[3][k];
        Cx P1 = T[0][k] - T[2][k], Q1 = T[1][k] - T[3][k];
        if (scale)
            P = Scaled(P, *scale), Q = Scaled(Q, *scale), P1 = Scaled(P1, *scale), Q1 = Scaled(Q1, *scale);
        X[k] = P + Q;
        X[k + 8] = P - Q;
        X[k + 4] = MinusI(P1, Q1);
        X[k + 12] = PlusI(P1, Q1);
    }
}

void ComplexForward32(const Cx* z, Cx* X, const float* scale)
{
    Cx T[8][4];
    for (int r = 0; r < 8; ++r)
    {
        Cx Z[4];
        FirstLevel(z, r, 8, Z);
        for (int k = 0; k < 4; ++k)
        {
            float cw, sw;
            SmallAngle(r * k, &cw, &sw);
            T[r][k] = Rotate(Z[k], cw, sw);
        }
    }
    for (int k = 0; k < 4; ++k)
    {
        const Cx T0 = T[0][k], T1 = T[1][k], T2 = T[2][k], T3 = T[3][k];
        const Cx T4 = T[4][k], T5 = T[5][k], T6 = T[6][k], T7 = T[7][k];
        const Cx S04 = T0 + T4, S26 = T2 + T6, S15 = T1 + T5, S37 = T3 + T7;
        const Cx D04 = T0 - T4, D62 = T6 - T2;
        const Cx E = Scaled(T1 - T5, kC), F = Scaled(T7 - T3, kC);
        X[k] = (S04 + S26) + (S15 + S37);
        X[k + 16] = (S04 + S26) - (S15 + S37);
        const Cx G0 = S04 - S26, G1 = S37 - S15;
        X[k + 8] = {G0.re - G1.im, G0.im + G1.re};
        X[k + 24] = {G0.re + G1.im, G0.im - G1.re};
        const float g = E.re + F.re, g1 = E.im + F.im, h = F.im - E.im, h1 = F.re - E.re;
        const Cx U = {D04.re + g, D04.im + g1}, V = {D04.re - g, D04.im - g1};
        const float K = D62.im + h, L = D62.re + h1, K1 = h - D62.im, L1 = h1 - D62.re;
        X[k + 4] = {U.re - K, U.im + L};
        X[k + 28] = {U.re + K, U.im - L};
        X[k + 12] = {V.re - K1, V.im + L1};
        X[k + 20] = {V.re + K1, V.im - L1};
    }
    if (scale)
        for (int i = 0; i < 32; ++i)
            X[i] = Scaled(X[i], *scale);
}

void Dft8(const Cx* x, Cx* X, bool inverse, float r)
{
    const auto four = [inverse](Cx A, Cx B, Cx C, Cx D, Cx Y[4])
    {
        const Cx s1 = A + C, d1 = A - C, s2 = B + D, d2 = B - D;
        Y[0] = s1 + s2;
        Y[2] = s1 - s2;
        Y[1] = inverse ? PlusI(d1, d2) : MinusI(d1, d2);
        Y[3] = inverse ? MinusI(d1, d2) : PlusI(d1, d2);
    };
    Cx E[4], O[4];
    four(x[0], x[2], x[4], x[6], E);
    four(x[1], x[3], x[5], x[7], O);
    const Cx w[4] = {{1.0f, 0.0f}, {r, -r}, {0.0f, -1.0f}, {-r, -r}};
    for (int k = 0; k < 4; ++k)
    {
        const Cx T = Mul(O[k], w[k], inverse);
        X[k] = E[k] + T;
        X[k + 4] = E[k] - T;
    }
}

void PassRadix4(std::vector<Cx>& w, std::int64_t span, bool inverse, const float* sine, int s)
{
    const std::int64_t n = static_cast<std::int64_t>(w.size());
    const std::int64_t L = span;
    for (std::int64_t g = 0; g < n; g += 4 * L)
        for (std::int64_t k = 0; k < L; ++k)
        {
            const Cx a = w[g + k];
            const Cx b = Mul(w[g + L + k], Twiddle(sine, s, 2 * k, 4 * L), inverse);
            const Cx c = Mul(w[g + 2 * L + k], Twiddle(sine, s, k, 4 * L), inverse);
            const Cx d = Mul(w[g + 3 * L + k], Twiddle(sine, s, 3 * k, 4 * L), inverse);
            const Cx u = a + b, v = a - b, p = c + d, q = c - d;
            w[g + k] = u + p;
            w[g + 2 * L + k] = u - p;
            w[g + L + k] = inverse ? PlusI(v, q) : MinusI(v, q);
            w[g + 3 * L + k] = inverse ? MinusI(v, q) : PlusI(v, q);
        }
}

void PassRadix8(std::vector<Cx>& w, std::int64_t span, bool inverse, const float* sine, int s, float r)
{
    static const int kWeight[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const std::int64_t n = static_cast<std::int64_t>(w.size());
    const std::int64_t L = span;
    for (std::int64_t g = 0; g < n; g += 8 * L)
        for (std::int64_t k = 0; k < L; ++k)
        {
            Cx t[8];
            t[0] = w[g + k];
            for (int p = 1; p < 8; ++p)
                t[p] = Mul(w[g + p * L + k], Twiddle(sine, s, kWeight[p] * k, 8 * L), inverse);
            const Cx S01 = t[0] + t[1], D01 = t[0] - t[1], S23 = t[2] + t[3], D23 = t[2] - t[3];
            const Cx S45 = t[4] + t[5], D45 = t[4] - t[5], S67 = t[6] + t[7], D67 = t[6] - t[7];
            const Cx A = S01 + S23, B = S01 - S23, C = S45 + S67, D = S45 - S67;
            Cx P, Q, Y, Z;
            if (!inverse)
            {
                P = MinusI(D01, D23);
                Q = PlusI(D01, D23);
                const Cx E = Scaled(MinusI(D45, D67), r), F = Scaled(PlusI(D45, D67), -r);
                Y = {E.re + E.im, E.im - E.re};
                Z = {F.re - F.im, F.im + F.re};
            }
            else
            {
                P = PlusI(D01, D23);
                Q = MinusI(D01, D23);
                const Cx E = Scaled(PlusI(D45, D67), r), F = Scaled(MinusI(D45, D67), -r);
                Y = {E.re - E.im, E.im + E.re};
                Z = {F.re + F.im, F.im - F.re};
            }
            w[g + k] = A + C;
            w[g + 4 * L + k] = A - C;
            w[g + 2 * L + k] = inverse ? PlusI(B, D) : MinusI(B, D);
            w[g + 6 * L + k] = inverse ? MinusI(B, D) : PlusI(B, D);
            w[g + L + k] = P + Y;
            w[g + 5 * L + k] = P - Y;
            w[g + 3 * L + k] = Q + Z;
            w[g + 7 * L + k] = Q - Z;
        }
}

// The last radix-4 pass of a large-order level over the whole array (span L, one group of 4L): two
// radix-2 stages with T1 = W^(2k) and T2 = W^k; the second half of the positions turns the first
// half's stored values by −i and by √½·(1 − i).
void FinalPassLarge(std::vector<Cx>& w, std::int64_t span, bool inverse, const float* sine, int s)
{
    const std::int64_t L = span;
    const float r = 0.70710677f;
    for (std::int64_t k = 0; k < L; ++k)
    {
        const std::int64_t stored = k < L / 2 ? k : k - L / 2;
        Cx t2 = Twiddle(sine, s, stored, 4 * L), t1 = Twiddle(sine, s, 2 * stored, 4 * L);
        if (k >= L / 2)
        {
            t1 = {t1.im, -t1.re};
            t2 = {(t2.re + t2.im) * r, (t2.im - t2.re) * r};
        }
        const Cx x = Mul(w[L + k], t1, inverse), y = Mul(w[3 * L + k], t1, inverse);
        const Cx A = w[k] + x, B = w[k] - x, C = w[2 * L + k] + y, D = w[2 * L + k] - y;
        const Cx z = Mul(C, t2, inverse), v = Mul(D, t2, inverse);
        w[k] = A + z;
        w[2 * L + k] = A - z;
        w[L + k] = inverse ? PlusI(B, v) : MinusI(B, v);
        w[3 * L + k] = inverse ? MinusI(B, v) : PlusI(B, v);
    }
}

std::vector<Cx> LoadAll(const float* src, int count)
{
    std::vector<Cx> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        v[static_cast<std::size_t>(i)] = Load(src, i);
    return v;
}

void StoreAll(const std::vector<Cx>& v, float* dst)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        Store(dst, static_cast<int>(i), v[i]);
}

} // namespace

void SmallRealFftForward(int order, const float* src, float* dst, const float* scale)
{
    float out[16];
    switch (order)
    {
    case 0:
        out[0] = scale ? src[0] * *scale : src[0];
        break;
    case 1:
        out[0] = src[0] + src[1];
        out[1] = src[0] - src[1];
        if (scale)
            out[0] *= *scale, out[1] *= *scale;
        break;
    case 2:
        RealForward4(src, out, scale);
        break;
    case 3:
        RealForward8(src, out, scale);
        break;
    default:
        RealForward16(src, out, scale);
        break;
    }
    std::memcpy(dst, out, sizeof(float) << order);
}

void SmallRealFftInverse(int order, const float* src, float* dst, const float* scale)
{
    float out[16];
    switch (order)
    {
    case 0:
    case 1:
        SmallRealFftForward(order, src, out, scale);
        break;
    case 2:
        RealInverse4(src, out, scale);
        break;
    case 3:
        RealInverse8(src, out, scale);
        break;
    default:
        RealInverse16(src, out, scale);
        break;
    }
    std::memcpy(dst, out, sizeof(float) << order);
}

void SmallComplexFft(int n, bool inverse, const float* src, float* dst, const float* scale)
{
    const int count = 1 << n;
    std::vector<Cx> z = LoadAll(src, count);
    // The inverse is the conjugate of the forward kernel on the conjugated input.
    if (inverse)
        for (Cx& v : z)
            v.im = -v.im;
    std::vector<Cx> X(static_cast<std::size_t>(count));
    if (n == 4)
        ComplexForward16(z.data(), X.data(), scale);
    else
        ComplexForward32(z.data(), X.data(), scale);
    if (inverse)
        for (Cx& v : X)
            v.im = -v.im;
    StoreAll(X, dst);
}

void ComplexFft(int n, bool inverse, const float* src, float* dst, const float* sine, int s,
                std::uint32_t rootHalfBits)
{
    const float r = FromBits(rootHalfBits);
    const std::int64_t count = std::int64_t{1} << n;
    const std::vector<Cx> x = LoadAll(src, static_cast<int>(count));
    std::vector<Cx> w(static_cast<std::size_t>(count));
    if (n == 3)
    {
        Dft8(x.data(), w.data(), inverse, r);
        StoreAll(w, dst);
        return;
    }
    // First pass: the bit reversal folded into the first two levels.
    const std::int64_t q = count / 4;
    for (std::int64_t b = 0; b < q; ++b)
    {
        const std::int64_t j = ReverseBits(static_cast<std::uint32_t>(4 * b), n);
        const Cx A = x[j], B = x[j + q], C = x[j + 2 * q], D = x[j + 3 * q];
        const Cx s1 = A + C, d1 = A - C, s2 = B + D, d2 = B - D;
        w[4 * b] = s1 + s2;
        w[4 * b + 2] = s1 - s2;
        w[4 * b + 1] = inverse ? PlusI(d1, d2) : MinusI(d1, d2);
        w[4 * b + 3] = inverse ? MinusI(d1, d2) : PlusI(d1, d2);
    }
    int remaining = n - 2;
    std::int64_t span = 4;
    while (remaining > 0)
    {
        if (remaining % 3 != 0)
        {
            PassRadix4(w, span, inverse, sine, s);
            span *= 4;
            remaining -= 2;
        }
        else
        {
            PassRadix8(w, span, inverse, sine, s, r);
            span *= 8;
            remaining -= 3;
        }
    }
    StoreAll(w, dst);
}

std::vector<float> LargeComplexFft(int m, bool inverse, const std::vector<float>& x, const float* sine, int s,
                                   const float* scale)
{
    const int count = m <= 19 ? 4 : 8;
    const int inner = m - count;
    const std::int64_t rows = std::int64_t{1} << count;
    const std::int64_t d = std::int64_t{1} << inner;
    std::vector<Cx> w(static_cast<std::size_t>(rows * d));
    std::vector<float> sub(static_cast<std::size_t>(2 * d));
    std::vector<float> row(static_cast<std::size_t>(2 * d));
    // Row r transforms the points rev(r) + rows·j: the decimation that the bit reversal leaves there.
    for (std::int64_t r = 0; r < rows; ++r)
    {
        const std::int64_t first = ReverseBits(static_cast<std::uint32_t>(r), count);
        for (std::int64_t j = 0; j < d; ++j)
        {
            sub[static_cast<std::size_t>(2 * j)] = x[static_cast<std::size_t>(2 * (first + rows * j))];
            sub[static_cast<std::size_t>(2 * j + 1)] =
                x[static_cast<std::size_t>(2 * (first + rows * j) + 1)];
        }
        if (inner <= 17)
        {
            ComplexFft(inner, inverse, sub.data(), row.data(), sine, s);
            if (scale)
                for (float& v : row)
                    v *= *scale;
        }
        else
            row = LargeComplexFft(inner, inverse, sub, sine, s, scale);
        for (std::int64_t j = 0; j < d; ++j)
            w[static_cast<std::size_t>(r * d + j)] = Load(row.data(), static_cast<int>(j));
    }
    const float r = 0.70710677f;
    std::int64_t span = d;
    for (int done = 0; done < count;)
    {
        const int left = count - done;
        if (left == 2)
            FinalPassLarge(w, span, inverse, sine, s), span *= 4, done += 2;
        else if (left == 4 || left == 6)
            PassRadix4(w, span, inverse, sine, s), span *= 4, done += 2;
        else
            PassRadix8(w, span, inverse, sine, s, r), span *= 8, done += 3;
    }
    std::vector<float> out(static_cast<std::size_t>(2 * rows * d));
    for (std::size_t i = 0; i < w.size(); ++i)
        out[2 * i] = w[i].re, out[2 * i + 1] = w[i].im;
    return out;
}

namespace
{

// W_N^k as coarse factor (k − 1)/1024 times fine factor, both read from the sine table.
Cx CoarseFineFactor(std::int64_t k, std::int64_t n, const float* sine, int s)
{
    const std::int64_t c = (k - 1) / 1024;
    const Cx fine = Twiddle(sine, s, k - 1024 * c, n), coarse = Twiddle(sine, s, 1024 * c, n);
    return {coarse.re * fine.re - coarse.im * fine.im, coarse.re * fine.im + coarse.im * fine.re};
}

void SplitCoarseFine(float* data, std::int64_t m, const float* sine, int s)
{
    const float a = data[0], b = data[1];
    data[0] = a + b;
    data[1] = a - b;
    for (std::int64_t k = 1; k <= m / 2; ++k)
    {
        const std::int64_t mirror = m - k;
        const Cx zk = {data[2 * k], data[2 * k + 1]}, zm = {data[2 * mirror], data[2 * mirror + 1]};
        const Cx w = CoarseFineFactor(k, 2 * m, sine, s);
        const Cx S = {0.5f * (zk.re + zm.re), 0.5f * (zk.im - zm.im)};
        const Cx H = {0.5f * (zk.re - zm.re), 0.5f * (zk.im + zm.im)};
        const Cx P = Mul(H, w, false);
        const Cx E = {P.im, -P.re};
        data[2 * k] = S.re + E.re, data[2 * k + 1] = S.im + E.im;
        data[2 * mirror] = S.re - E.re, data[2 * mirror + 1] = E.im - S.im;
    }
}

void MergeCoarseFine(const float* src, float* dst, std::int64_t m, bool packed, const float* sine, int s)
{
    const std::vector<float> in(src, src + 2 * m + (packed ? 0 : 2));
    dst[0] = in[0] + (packed ? in[1] : in[static_cast<std::size_t>(2 * m)]);
    dst[1] = in[0] - (packed ? in[1] : in[static_cast<std::size_t>(2 * m)]);
    for (std::int64_t k = 1; k <= m / 2; ++k)
    {
        const std::int64_t mirror = m - k;
        const Cx xk = {in[static_cast<std::size_t>(2 * k)], in[static_cast<std::size_t>(2 * k + 1)]};
        const Cx xm = {in[static_cast<std::size_t>(2 * mirror)],
                       in[static_cast<std::size_t>(2 * mirror + 1)]};
        const Cx w = CoarseFineFactor(k, 2 * m, sine, s);
        const Cx S = {xk.re + xm.re, xk.im - xm.im};
        const Cx D = {xk.re - xm.re, xk.im + xm.im};
        const Cx Q = Mul(D, w, true);
        const Cx E = {-Q.im, Q.re};
        dst[2 * k] = S.re + E.re, dst[2 * k + 1] = S.im + E.im;
        dst[2 * mirror] = S.re - E.re, dst[2 * mirror + 1] = E.im - S.im;
    }
}

} // namespace

void SplitRealSpectrum(float* data, int m, const float* sine, int s)
{
    const std::int64_t n = 2 * static_cast<std::int64_t>(m);
    const std::int64_t stride = (std::int64_t{1} << s) / n;
    const float a = data[0], b = data[1];
    data[0] = a + b;
    data[1] = a - b;
    for (int k = 1; k <= m / 2; ++k)
    {
        const int mirror = m - k;
        const Cx zk = Load(data, k), zm = Load(data, mirror);
        const float half = 0.5f * QuarterWaveCos(sine, s, k * stride);
        const float low =
            static_cast<float>(0.5 - 0.5 * static_cast<double>(QuarterWaveSin(sine, s, k * stride)));
        const Cx D = {zk.re - zm.re, zk.im + zm.im};
        const Cx E = {D.re * low + D.im * half, D.im * low - D.re * half};
        Store(data, k, {zm.re + E.re, E.im - zm.im});
        Store(data, mirror, {zk.re - E.re, E.im - zk.im});
    }
}

void MergeRealSpectrum(const float* src, float* dst, int m, bool packed, const float* sine, int s)
{
    const std::int64_t n = 2 * static_cast<std::int64_t>(m);
    const std::int64_t stride = (std::int64_t{1} << s) / n;
    const std::vector<float> in(src, src + n + (packed ? 0 : 2));
    const float A = in[0], B = packed ? in[1] : in[static_cast<std::size_t>(n)];
    dst[0] = A + B;
    dst[1] = A - B;
    for (int k = 1; k <= m / 2; ++k)
    {
        const int mirror = m - k;
        const Cx xk = Load(in.data(), k), xm = Load(in.data(), mirror);
        const Cx S = {xk.re + xm.re, xk.im - xm.im};
        const Cx D = {xk.re - xm.re, xk.im + xm.im};
        const float wr = QuarterWaveCos(sine, s, k * stride), wi = -QuarterWaveSin(sine, s, k * stride);
        const Cx E = {D.re * wi - D.im * wr, D.im * wi + D.re * wr};
        Store(dst, k, {S.re + E.re, S.im + E.im});
        Store(dst, mirror, {S.re - E.re, E.im - S.im});
    }
}

float ScaleFactor(int order, int flag)
{
    const std::int64_t n = std::int64_t{1} << order;
    if (flag == 1 || flag == 2)
        return 1.0f / static_cast<float>(n);
    if (flag == 4)
        return static_cast<float>(1.0 / std::sqrt(static_cast<double>(n)));
    return 0.0f;
}

void RealFftForward(int order, int flag, bool packed, const float* src, float* dst, const float* sine, int s)
{
    const int n = 1 << order;
    const float factor = ScaleFactor(order, flag);
    const float* scale = flag == 1 || flag == 4 ? &factor : nullptr;
    std::vector<float> out(static_cast<std::size_t>(n) + 2);
    if (order <= 4)
        SmallRealFftForward(order, src, out.data(), scale);
    else
    {
        if (order <= 6)
            SmallComplexFft(order - 1, false, src, out.data(), scale);
        else if (order >= 19)
        {
            out = LargeComplexFft(order - 1, false, std::vector<float>(src, src + n), sine, s, scale);
            out.resize(static_cast<std::size_t>(n) + 2);
            SplitCoarseFine(out.data(), n / 2, sine, s);
        }
        else
        {
            ComplexFft(order - 1, false, src, out.data(), sine, s);
            if (scale)
                ScaleInPlace(out.data(), static_cast<std::uint64_t>(n), *scale);
        }
        if (order <= 18)
            SplitRealSpectrum(out.data(), n / 2, sine, s);
    }
    if (!packed)
    {
        if (n >= 2)
        {
            out[static_cast<std::size_t>(n)] = out[1];
            out[static_cast<std::size_t>(n) + 1] = 0.0f;
        }
        out[1] = 0.0f;
    }
    const std::size_t floats = packed   ? static_cast<std::size_t>(n)
                               : n == 1 ? 2
                                        : static_cast<std::size_t>(n) + 2;
    std::memcpy(dst, out.data(), sizeof(float) * floats);
}

void RealFftInverse(int order, int flag, bool packed, const float* src, float* dst, const float* sine, int s)
{
    const int n = 1 << order;
    const float factor = ScaleFactor(order, flag);
    const float* scale = flag == 2 || flag == 4 ? &factor : nullptr;
    std::vector<float> out(static_cast<std::size_t>(n));
    if (order <= 4)
    {
        std::vector<float> in(src, src + n);
        if (!packed && n >= 2)
            in[1] = src[n];
        SmallRealFftInverse(order, in.data(), out.data(), scale);
    }
    else if (order >= 19)
    {
        MergeCoarseFine(src, out.data(), n / 2, packed, sine, s);
        out = LargeComplexFft(order - 1, true, out, sine, s, scale);
    }
    else
    {
        MergeRealSpectrum(src, out.data(), n / 2, packed, sine, s);
        if (order <= 6)
            SmallComplexFft(order - 1, true, out.data(), out.data(), scale);
        else
        {
            ComplexFft(order - 1, true, out.data(), out.data(), sine, s);
            if (scale)
                ScaleInPlace(out.data(), static_cast<std::uint64_t>(n), *scale);
        }
    }
    std::memcpy(dst, out.data(), sizeof(float) * static_cast<std::size_t>(n));
}

} // namespace Corvane::SignalPrimitives::ScalarModel
