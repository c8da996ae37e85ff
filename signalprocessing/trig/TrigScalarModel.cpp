#include "signalprocessing/trig/TrigScalarModel.h"

#include "signalprocessing/trig/TrigConstants.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Corvane::SignalPrimitives
{
namespace
{
using namespace TrigConstants;

std::uint32_t Bits(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

float Float(std::uint32_t u)
{
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::uint64_t Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

double Double(std::uint64_t u)
{
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

constexpr std::uint32_t kSign32 = 0x80000000u;
constexpr std::uint64_t kSign64 = 0x8000000000000000u;

bool AllOnesExponent(float x)
{
    return (Bits(x) & 0x7f800000u) == 0x7f800000u;
}

bool AllOnesExponent(double x)
{
    return (Bits(x) & 0x7ff0000000000000u) == 0x7ff0000000000000u;
}

// What the frame's per-lane step leaves for an infinity (x·0, the default NaN) or a NaN (x·x).
float Special(float x)
{
    return (Bits(x) & 0x7fffffffu) == 0x7f800000u ? x * 0.0f : x * x;
}

double Special(double x)
{
    return (Bits(x) & 0x7fffffffffffffffu) == 0x7ff0000000000000u ? x * 0.0 : x * x;
}

float Abs(float x)
{
    return Float(Bits(x) & 0x7fffffffu);
}

double Abs(double x)
{
    return Double(Bits(x) & 0x7fffffffffffffffu);
}

float XorSign(float v, std::uint32_t sign)
{
    return Float(Bits(v) ^ sign);
}

double XorSign(double v, std::uint64_t sign)
{
    return Double(Bits(v) ^ sign);
}

bool IsLarge32(float a)
{
    return !(a <= kRangeLimit);
}

// ---- Single precision, high class: reduction and polynomial in double. ----

double HighPolynomial(double r, bool fma)
{
    const double z = r * r;
    double p;
    if (fma)
        p = std::fma(std::fma(std::fma(kHighC9, z, kHighC7), z, kHighC5), z, kHighC3);
    else
        p = ((kHighC9 * z + kHighC7) * z + kHighC5) * z + kHighC3;
    const double q = z * p;
    return fma ? std::fma(q, r, r) : r + q * r;
}

double HighReduce(float a, float n, bool fma)
{
    const double ad = a;
    const double nd = n;
    if (fma)
        return std::fma(-nd, kPiLo35, std::fma(-nd, kPiHi35, ad));
    return (ad - nd * kPiHi35) - nd * kPiLo35;
}

float Sin32fHighDirect(float x, bool fma)
{
    const float a = Abs(x);
    const std::uint32_t s = Bits(x) & kSign32;
    const float y = fma ? std::fma(a, kInvPi, kShifter) : a * kInvPi + kShifter;
    const std::uint32_t sigma = Bits(y) << 31;
    const float n = y - kShifter;
    const float v = static_cast<float>(HighPolynomial(HighReduce(a, n, fma), fma));
    return XorSign(v, sigma ^ s);
}

float Cos32fHighDirect(float x, bool fma)
{
    const float a = Abs(x);
    const float t = a + kHalfPi;
    const float y = fma ? std::fma(t, kInvPi, kShifter) : t * kInvPi + kShifter;
    const std::uint32_t sigma = Bits(y) << 31;
    const float n = (y - kShifter) - kHalf;
    const float v = static_cast<float>(HighPolynomial(HighReduce(a, n, fma), fma));
    return XorSign(v, sigma);
}

// ---- Single precision, medium class. ----

float Sin32fMediumDirect(float x, bool fma)
{
    const float a = Abs(x);
    const std::uint32_t s = Bits(x) & kSign32;
    const float t = fma ? std::fma(a, kInvPi, kShifter) : a * kInvPi + kShifter;
    const std::uint32_t parity = Bits(t) << 31;
    const float n = t - kShifter;
    float r;
    if (fma)
    {
        r = std::fma(-n, kPi3High, a);
        r = std::fma(-n, kPi3Mid, r);
        r = std::fma(-n, kPi3Low, r);
    }
    else
    {
        r = a - n * kPi4Part1;
        r = r - n * kPi4Part2;
        r = r - n * kPi4Part3;
        r = r - n * kPi4Part4;
    }
    const float z = r * r;
    const float rr = XorSign(r, parity);
    float p;
    if (fma)
        p = std::fma(std::fma(std::fma(kSinMedC9, z, kSinMedC7), z, kSinMedC5), z, kSinMedC3);
    else
        p = ((kSinMedC9 * z + kSinMedC7) * z + kSinMedC5) * z + kSinMedC3;
    const float q = z * p;
    const float y = fma ? std::fma(q, rr, rr) : rr + q * rr;
    return XorSign(y, s);
}

float Cos32fMediumDirect(float x, bool fma)
{
    const float a = Abs(x);
    const float t = a + kHalfPi;
    if (t == kHalfPi)
        return 1.0f;
    const float y = fma ? std::fma(t, kInvPi, kShifter) : t * kInvPi + kShifter;
    const std::uint32_t sigma = Bits(y) << 31;
    const float n = (y - kShifter) - kHalf;
    float r;
    if (fma)
    {
        r = std::fma(-n, kPi3High, a);
        r = std::fma(-n, kPi3Mid, r);
        r = std::fma(-n, kPi3Low, r);
    }
    else
    {
        r = a - n * kPi4Part1;
        r = r - n * kPi4Part2;
        r = r - n * kPi4Part3;
        r = r - n * kPi4Part4;
    }
    const float s = r * r;
    const float rho = XorSign(r, sigma);
    float q;
    if (fma)
        q = std::fma(std::fma(std::fma(kCosMedBS9, s, kCosMedBS7), s, kCosMedBS5), s, kSinMedC3);
    else
        q = ((kSinMedC9 * s + kSinMedC7) * s + kSinMedC5) * s + kSinMedC3;
    const float u = s * rho;
    return fma ? std::fma(q, u, rho) : rho + q * u;
}

// ---- Single precision, low class. ----

float Sin32fLowDirect(float x, bool fma)
{
    const float a = Abs(x);
    const std::uint32_t s = Bits(x) & kSign32;
    const float t = fma ? std::fma(a, kInvPi, kShifter) : a * kInvPi + kShifter;
    const std::uint32_t parity = Bits(t) << 31;
    const float n = t - kShifter;
    float r;
    if (fma)
        r = std::fma(-n, kPi3Mid, std::fma(-n, kPi3High, a));
    else
        r = ((a - n * kPi4Part1) - n * kPi4Part2) - n * kPi3Part3Low;
    const float z = r * r;
    const float rr = XorSign(r, parity);
    const float q = z * (fma ? std::fma(kLowC5, z, kSinLowC3) : kLowC5 * z + kSinLowC3);
    const float y = fma ? std::fma(rr, q, kLowC1 * rr) : kLowC1 * rr + rr * q;
    return XorSign(y, s);
}

float Cos32fLowDirect(float x, bool fma)
{
    const float a = Abs(x);
    const float t = a + kHalfPi;
    if (t == kHalfPi)
        return 1.0f;
    const float y = fma ? std::fma(t, kInvPi, kShifter) : t * kInvPi + kShifter;
    const std::uint32_t sigma = Bits(y) << 31;
    const float h = (y - kShifter) - kHalf;
    float r;
    if (fma)
        r = std::fma(-h, kPi3Mid, std::fma(-h, kPi3High, a));
    else
        r = ((a - h * kPi4Part1) - h * kPi4Part2) - h * kPi3Part3Low;
    const float z = r * r;
    const float s = XorSign(r, sigma);
    if (fma)
    {
        const float q = std::fma(kLowC5, z, kCosLowC3);
        const float p = s * kLowC1;
        const float u = s * z;
        return std::fma(q, u, p);
    }
    const float p = kLowC1 * s;
    const float q = kLowC5 * z + kCosLowC3;
    const float u = s * z;
    return p + q * u;
}

// ---- Double precision. ----

double Fma(double a, double b, double c, bool fused)
{
    return fused ? std::fma(a, b, c) : a * b + c;
}

double SinHighL3Fast(double x)
{
    const double ax = Abs(x);
    const double t = std::fma(ax, k256OverPi, kShifter52);
    const double n = t - kShifter52;
    const int j = static_cast<int>(Bits(t) & 0x1ff);
    const double a = std::fma(-kPi256P1, n, ax);
    const double rh = std::fma(-n, kPi256P2, a);
    const double rl = std::fma(-n, kPi256P3, std::fma(-kPi256P2, n, a - rh));
    const double v = TrigScalarModel::EvaluateSinStep64f({j, rh, rl}, Sin64fTable512);
    return XorSign(v, Bits(x) & kSign64);
}

double CosHighL3Fast(double x)
{
    const double t = std::fma(x, k256OverPi, kShifter52);
    const double n = t - kShifter52;
    const int j = static_cast<int>(Bits(t) & 0x1ff);
    const double a = std::fma(-kPi256P1, n, x);
    const double rh = std::fma(-n, kPi256P2, a);
    const double rl = std::fma(-n, kPi256P3, std::fma(-kPi256P2, n, a - rh));
    return TrigScalarModel::EvaluateSinStep64f({j, rh, rl}, Cos64fTable512);
}

struct Sixteenth
{
    double r, rl, z, pc, ps, s, c, lc, ls;
    bool flip;
};

Sixteenth ReduceSixteenth(double x)
{
    const double t = std::fma(x, k16OverPi, kShifter52);
    const double n = t - kShifter52;
    const int k = static_cast<int>(Bits(t) & 0xf);
    Sixteenth v{};
    v.flip = ((Bits(t) >> 4) & 1) != 0;
    const double a = std::fma(-n, kPi16Q1, x);
    const double b = std::fma(-n, kPi16Q2, a);
    v.r = std::fma(-n, kPi16Q3, b);
    v.rl = std::fma(-kPi16Q2, n, a - b) - std::fma(n, kPi16Q3, v.r - b);
    v.z = v.r * v.r;
    v.pc = std::fma(std::fma(std::fma(kB8, v.z, kB6), v.z, kB4), v.z, kB2);
    v.ps = std::fma(std::fma(std::fma(kA9, v.z, kA7), v.z, kA5), v.z, kA3);
    v.s = SinCos64fTable16.sk[k];
    v.c = SinCos64fTable16.ck[k];
    v.lc = Double(SinCos64fTable16.lk[k]);
    v.ls = Double(SinCos64fTable16.lk[k] << 32);
    return v;
}

double SinHighL4Fast(double x)
{
    Sixteenth v = ReduceSixteenth(x);
    if (Bits(x) == kSign64)
        v.flip = !v.flip;
    const double hi = std::fma(v.c, v.r, v.s);
    const double e = std::fma(v.r, v.c, -(hi - v.s));
    const double u = std::fma(v.lc, v.r, e);
    const double d = std::fma(-v.r, v.s, v.c);
    const double w = u + std::fma(d, v.rl, v.ls);
    double y = std::fma(v.ps, v.c * v.r, v.s * v.pc);
    y = std::fma(y, v.z, w);
    return XorSign(hi + y, v.flip ? kSign64 : 0);
}

double CosHighL4Fast(double x)
{
    const Sixteenth v = ReduceSixteenth(x);
    const double hi = std::fma(-v.s, v.r, v.c);
    const double ne = std::fma(v.r, v.s, -(v.c - hi));
    const double lt = std::fma(v.ls, v.r, ne);
    const double d = std::fma(v.c, v.r, v.s);
    const double u = std::fma(-v.rl, d, v.lc);
    const double v1 = std::fma(-(v.s * v.r), v.ps, v.c * v.pc);
    const double w = u - lt;
    const double y = std::fma(v1, v.z, w);
    return XorSign(hi + y, v.flip ? kSign64 : 0);
}

double SinMediumPolynomial(double z)
{
    double p = std::fma(kSinM15, z, kSinM13);
    p = std::fma(p, z, kSinM11);
    p = std::fma(p, z, kSinM9);
    p = std::fma(p, z, kSinM7);
    p = std::fma(p, z, kSinM5);
    return std::fma(p, z, kSinM3);
}

double CosMediumPolynomial(double z)
{
    double p = std::fma(kCosM15, z, kCosM13);
    p = std::fma(p, z, kCosM11);
    p = std::fma(p, z, kCosM9);
    p = std::fma(p, z, kCosM7);
    p = std::fma(p, z, kCosM5);
    return std::fma(p, z, kCosM3);
}

double LowPolynomial(double z)
{
    return std::fma(std::fma(std::fma(kL9, z, kL7), z, kL5), z, kL3);
}

double SinMediumL3Fast(double x)
{
    const double ax = Abs(x);
    const double t = std::fma(ax, kInvPi64, kShifter52);
    const double n = t - kShifter52;
    double r = std::fma(-kPiPart1, n, ax);
    r = std::fma(-kPiPart2, n, r);
    r = std::fma(-n, kPiPart3, r);
    const double z = r * r;
    const double s = XorSign(r, Bits(t) << 63);
    const double q = z * SinMediumPolynomial(z);
    return XorSign(std::fma(q, s, s), Bits(x) & kSign64);
}

double SinMediumL4Fast(double x)
{
    const double t = std::fma(x, kInvPi64, kShifter52);
    const double n = t - kShifter52;
    std::uint64_t b = Bits(t) & 1;
    if (x == 0.0)
        b ^= Bits(x) >> 63;
    double r2 = std::fma(-kPiPart1, n, x);
    r2 = std::fma(-kPiPart2, n, r2);
    const double z = r2 * r2;
    const double r = std::fma(-n, kPiPart3, r2);
    const double q = z * r;
    return XorSign(std::fma(SinMediumPolynomial(z), q, r), b << 63);
}

double SinLowFast(double x)
{
    const double ax = Abs(x);
    const double t = std::fma(ax, kInvPi64, kShifter52);
    const double n = t - kShifter52;
    double r = std::fma(-kPiPart1, n, ax);
    r = std::fma(-kPiPart2, n, r);
    const double z = r * r;
    const double s = XorSign(r, Bits(t) << 63);
    const double q = z * LowPolynomial(z);
    return XorSign(std::fma(q, s, s), Bits(x) & kSign64);
}

// Level-3 cosine fast paths share the reduction from π/2 − |x|; `medium` picks the three-part π
// and the degree-15 polynomial.
double CosL3Fast(double x, bool medium)
{
    const double ax = Abs(x);
    const double y = kHalfPi64 - ax;
    if (y == kHalfPi64)
        return 1.0;
    const double t = std::fma(y, kInvPi64, kShifter52);
    const double n = t - kShifter52;
    const double h = 0.5 - n;
    double r = std::fma(kPiPart1, h, -ax);
    if (medium)
    {
        r = std::fma(kPiPart2, h, r);
        r = std::fma(h, kPiPart3, r);
    }
    else
        r = std::fma(h, kPiPart2, r);
    const double z = r * r;
    const double s = XorSign(r, Bits(t) << 63);
    const double p = medium ? CosMediumPolynomial(z) : LowPolynomial(z);
    return std::fma(p, s * z, s);
}

// Level 4: t = 2^52 + ⌊|x|·(1/π)⌋ from a multiply-add rounded toward zero, formed here exactly;
// `wide` tells whether the lane leaves the fast path.
double CosMediumL4Fast(double x, bool& wide)
{
    const double ax = Abs(x);
    const double p = ax * kInvPi64;
    if (!(p < kTwoTo52))
    {
        wide = true;
        return 0.0;
    }
    double f = std::floor(p);
    if (f == p && std::fma(ax, kInvPi64, -p) < 0.0)
        f -= 1.0;
    const double t = kTwoTo52 + f;
    wide = t > kCosMedLimit4;
    const double n = t - kTwoTo52MinusHalf;
    double r2 = std::fma(kPiPart1, n, -ax);
    r2 = std::fma(kPiPart2, n, r2);
    const double z = r2 * r2;
    const double r = std::fma(n, kPiPart3, r2);
    const double s = XorSign(r, Bits(t) << 63);
    const double v = std::fma(CosMediumPolynomial(z), s * z, s);
    return ax < kTwoToMinus27 ? 1.0 : v;
}

double WideSin(double x)
{
    const double v =
        TrigScalarModel::EvaluateSinStep64f(TrigScalarModel::ReduceModTwoPi64f(Abs(x)), Sin64fTable512);
    return XorSign(v, Bits(x) & kSign64);
}

double WideCos(double x)
{
    return TrigScalarModel::EvaluateSinStep64f(TrigScalarModel::ReduceModTwoPi64f(x), Cos64fTable512);
}

bool Above(double a, double limit)
{
    return !(a <= limit);
}

// ---- Scalar lane routines. ----

struct QuarterTurns
{
    std::int64_t n;
    double s;
    double lo;
};

QuarterTurns ReduceBelow2To30(double ax, bool fused)
{
    const double y = ax * k4OverPi;
    const double f = std::floor(y);
    const double j = f + std::fmod(f, 2.0);
    QuarterTurns q{};
    q.n = static_cast<std::int64_t>(j) / 2;
    const double a = Fma(-kPi4D1, j, ax, fused);
    const double p2 = j * kPi4D2;
    const double p3 = j * kPi4D3;
    const double p4 = j * kPi4D4;
    const double s1 = a - p2;
    const double e1 = (a - s1) - p2;
    const double s2 = s1 - p3;
    const double e2 = (s1 - s2) - p3;
    const double e = e1 + e2;
    const double s3 = s2 + e;
    const double e3 = (s2 - s3) + e;
    const double s4 = s3 - p4;
    const double e4 = (s3 - s4) - p4;
    q.s = s4;
    q.lo = Fma(-j, kPi4D5, e3 + e4, fused);
    return q;
}

QuarterTurns ReduceFrom2To30(double ax, bool fused)
{
    const int e = static_cast<int>(Bits(ax) >> 52);
    const double x = Double(Bits(ax) - (std::uint64_t{200} << 52));
    const double xh = Double(Bits(x) & ~((std::uint64_t{1} << 27) - 1));
    const double xl = x - xh;
    const int i = ((e - 1052) * 83886) >> 21;
    const int g = e - 1052 - 25 * i;
    const double* p = FourOverPiPieces;
    double s = xl * p[i] + xh * p[i + 1];
    double err = (xl * p[i] - s) + xh * p[i + 1];
    auto add = [&](double v)
    {
        const double s2 = s + v;
        err = ((s - s2) + v) + err;
        s = s2;
    };
    const double c = Double(Bits(s + err) & ~((std::uint64_t{1} << (38 - g)) - 1));
    s = s - c;
    add(xl * p[i + 1]);
    add(xh * p[i + 2]);
    const double v = xh * p[i + 3] + (xl * p[i + 2] + (s + err));
    const double q = std::floor(v);
    const double b = std::fmod(q, 2.0);
    QuarterTurns out{};
    out.n = (static_cast<std::int64_t>(q) + 1) / 2;
    s = s - q;
    const double w = s + err;
    err = (s - w) + err;
    s = w - b;
    add(xl * p[i + 2]);
    add(xh * p[i + 3]);
    add(xl * p[i + 3]);
    add(xh * p[i + 4]);
    add(xl * p[i + 4]);
    add(xh * p[i + 5]);
    add(xh * p[i + 6] + xl * p[i + 5]);
    add(xh * p[i + 7] + xl * p[i + 6]);
    const double p9 = xl * p[i + 7] + xh * p[i + 8];
    const double s8 = s;
    const double s9 = s8 + p9;
    const double h = (s9 + s9 * kSplitter26) - s9 * kSplitter26;
    const double t = ((s8 - h) + p9) + err;
    const double hp = h * kPi4High;
    const double x10 = fused ? std::fma(t, kPi4High, (t + h) * kPi4Low) : t * kPi4High + (t + h) * kPi4Low;
    out.s = hp + x10;
    out.lo = (hp - out.s) + x10;
    return out;
}

double ThirtySecondStage(std::int64_t n, double s, double lo, int rowShift, bool fused)
{
    const double t = Fma(s, k32OverPi, kShifter52, fused);
    const double m = t - kShifter52;
    const auto mi = static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(t)));
    const double a = Fma(-kPi32E1, m, s, fused);
    const double p = m * kPi32E2;
    const double rh = a - p;
    const double rl = Fma(-m, kPi32E3, (a - rh) - p, fused) + lo;
    const std::uint64_t k = static_cast<std::uint64_t>(16 * n + mi + rowShift) & 63;
    const LaneStepRow64f& row = Sin64fTable64[k];
    const double c = row.derivLo + row.derivPow2;
    const double z = rh * rh;
    const double ps = Fma(Fma(Fma(kT9, z, kT7, fused), z, kT5, fused), z, kT3, fused);
    const double pc = Fma(Fma(Fma(kU8, z, kU6, fused), z, kU4, fused), z, kStepC2, fused);
    const double a9 = rh * row.derivPow2;
    const double a11 = rh * row.derivLo;
    const double a8 = a9 + row.valueHi;
    const double hsum = a11 + a8;
    const double s3 = (ps * z) * rh;
    const double cz = pc * z;
    const double d = Fma(-rh, row.valueHi, c, fused);
    double xx = Fma(rl, d, row.valueLo, fused);
    xx = xx + ((row.valueHi - a8) + a9);
    xx = xx + (a11 + (a8 - hsum));
    double y = Fma(s3, c, xx, fused);
    y = Fma(cz, row.valueHi, y, fused);
    return hsum + y;
}

int LowLane(const double* arg, double* result, int rowShift, bool fused)
{
    const double x = *arg;
    if (AllOnesExponent(x))
    {
        *result = Special(x);
        return (Bits(x) & 0x7fffffffffffffffu) == 0x7ff0000000000000u ? 19 : 0;
    }
    const double ax = Abs(x);
    const bool negative = (Bits(x) >> 63) != 0;
    QuarterTurns q;
    double s;
    double lo;
    if ((Bits(ax) >> 52) < 1053)
    {
        q = ReduceBelow2To30(ax, fused);
        const double hs = negative ? -q.s : q.s;
        const double ls = negative ? -q.lo : q.lo;
        s = hs + ls;
        lo = (hs - s) + ls;
    }
    else
    {
        q = ReduceFrom2To30(ax, fused);
        s = negative ? -q.s : q.s;
        lo = negative ? -q.lo : q.lo;
    }
    const std::int64_t n = negative ? -q.n : q.n;
    *result = ThirtySecondStage(n, s, lo, rowShift, fused);
    return 0;
}

} // namespace

TrigScalarModel::Reduction32f TrigScalarModel::ReduceModTwoPi32f(float x, bool fma)
{
    const std::uint32_t u = Bits(x);
    const std::uint32_t e = (u >> 23) & 0xff;
    const std::uint32_t m = (u & 0x007fffffu) + 0x00800000u;
    const std::uint32_t* w = InvTwoPiWindows[e];
    const std::uint32_t mh = m >> 16;
    const std::uint32_t ml = m & 0xffff;
    const std::uint32_t a1 = w[0] >> 16, a0 = w[0] & 0xffff;
    const std::uint32_t b1 = w[1] >> 16, b0 = w[1] & 0xffff;
    const std::uint32_t c1 = w[2] >> 16, c0 = w[2] & 0xffff;
    auto hi16 = [](std::uint32_t v) { return v >> 16; };
    auto lo16 = [](std::uint32_t v) { return v & 0xffffu; };
    const std::uint32_t x0 = lo16(ml * b0) + mh * c1 + hi16(ml * c1);
    const std::uint32_t y0 = hi16(mh * c0) + x0;
    const std::uint32_t x1 = lo16(ml * b1) + mh * b0 + hi16(ml * b0);
    const std::uint32_t y1 = hi16(y0) + x1;
    const std::uint32_t x2 = lo16(ml * a0) + mh * b1 + hi16(ml * b1);
    const std::uint32_t y2 = hi16(y1) + x2;
    const std::uint32_t x3 = lo16(ml * a1) + mh * a0 + hi16(ml * a0);
    const std::uint32_t y3 = hi16(y2) + x3;
    const std::uint32_t fHi = (y3 << 16) + lo16(y2);
    const std::uint32_t fLo = (y1 << 16) + lo16(y0);

    const std::uint32_t sigma = u & kSign32;
    const float top = Float((0x3f800000u ^ sigma) | (fHi >> 9));
    const std::uint32_t b = ((fHi & 0x1ffu) << 14) | (fLo >> 18);
    const float mid = Float((0x34000000u ^ sigma) | b) - Float(0x34000000u ^ sigma);
    const std::uint32_t c = fLo & 0x3ffffu;
    const float low = Float((0x28800000u ^ sigma) | (c << 5)) - Float(0x28800000u ^ sigma);

    const float t = kStepBias + top;
    Reduction32f r{};
    r.step = static_cast<int>(Bits(t) & 0xff);
    const float d = top - (t - kStepBias);
    const float s = d + mid;
    const float e1 = mid + (d - s);
    const float tail = low + e1;
    if (fma)
    {
        const float p = s * kTwoPi;
        const float perr = std::fma(s, kTwoPi, -p);
        const float q = std::fma(s, kTwoPiFmaLow, perr);
        r.rHi = p;
        r.rLo = std::fma(tail, kTwoPi, q);
    }
    else
    {
        const float sHi = Float(Bits(s) & 0xfffff000u);
        const float sLo = s - sHi;
        const float p = sHi * kTwoPiHigh12;
        const float rest =
            (sLo * kTwoPiHigh12 + sHi * kTwoPiSplitLow) + (tail * kTwoPi + sLo * kTwoPiSplitLow);
        r.rHi = rest + p;
        r.rLo = rest + (p - r.rHi);
    }
    return r;
}

float TrigScalarModel::EvaluateStep32f(const Reduction32f& red, const StepRow32f* table, bool fma)
{
    const StepRow32f& row = table[red.step];
    const float r = red.rHi;
    const float z = r * r;
    const float sinBracket = fma ? std::fma(kStepSinR5, z, kStepSinR3) : kStepSinR5 * z + kStepSinR3;
    const float ps = (sinBracket * z) * r;
    const float pc = z * (fma ? std::fma(kStepCosR4, z, kStepCosR2) : kStepCosR4 * z + kStepCosR2);
    if (fma)
    {
        const float a1 = std::fma(row.derivPow2, r, row.valueHi);
        const float s = std::fma(r, row.derivLo, a1);
        const float errA = std::fma(row.derivPow2, r, row.valueHi - a1);
        const float errB = std::fma(r, row.derivLo, a1 - s);
        const float dp = std::fma(-row.valueHi, r, row.derivLo + row.derivPow2);
        const float first = std::fma(pc, row.valueHi, std::fma(dp, red.rLo, row.valueLo));
        const float second = std::fma(ps, dp, errA + errB);
        return s + (first + second);
    }
    const float a1 = row.valueHi + r * row.derivPow2;
    const float errA = r * row.derivPow2 + (row.valueHi - a1);
    const float s = a1 + r * row.derivLo;
    const float errB = r * row.derivLo + (a1 - s);
    const float dp = (row.derivLo + row.derivPow2) - r * row.valueHi;
    const float lo = ((row.valueLo + red.rLo * dp) + row.valueHi * pc) + ((errA + errB) + ps * dp);
    return s + lo;
}

float TrigScalarModel::LargeArgument32f(float x, const StepRow32f* table, bool fma)
{
    return EvaluateStep32f(ReduceModTwoPi32f(x, fma), table, fma);
}

TrigScalarModel::Reduction64f TrigScalarModel::ReduceModTwoPi64f(double x)
{
    const std::uint64_t u = Bits(x);
    const unsigned e = static_cast<unsigned>((u >> 52) & 0x7ff);
    const std::uint64_t m = (u & 0x000fffffffffffffu) + 0x0010000000000000u;
    const std::uint64_t* w = InvTwoPiWindows64f[e];
    auto lo32 = [](std::uint64_t v) { return v & 0xffffffffu; };
    auto hi32 = [](std::uint64_t v) { return v >> 32; };
    const std::uint64_t a0 = lo32(w[2]), a1 = hi32(w[2]), a2 = lo32(w[1]), a3 = hi32(w[1]), a4 = lo32(w[0]),
                        a5 = hi32(w[0]);
    const std::uint64_t mh = m >> 32;
    const std::uint64_t ml = lo32(m);
    const std::uint64_t c2 = lo32(ml * a2) + mh * a1 + hi32(ml * a1) + hi32(mh * a0);
    const std::uint64_t c3 = lo32(ml * a3) + mh * a2 + hi32(ml * a2) + hi32(c2);
    const std::uint64_t c4 = lo32(ml * a4) + mh * a3 + hi32(ml * a3) + hi32(c3);
    const std::uint64_t c5 = lo32(ml * a5) + mh * a4 + hi32(ml * a4) + hi32(c4);
    const std::uint64_t p1 = (lo32(c5) << 32) | lo32(c4);
    const std::uint64_t p0 = (lo32(c3) << 32) | lo32(c2);

    const std::uint64_t sigma = u & kSign64;
    const double u1 = Double((Bits(1.0) ^ sigma) | (p1 >> 12));
    const std::uint64_t f2 = ((p1 & 0xfff) << 40) + (p0 >> 24);
    const double base2 = Double(Bits(kTwoToMinus52) ^ sigma);
    const double u2 = Double(Bits(base2) | f2) - base2;
    const std::uint64_t f3 = p0 & 0xffffff;
    const double base3 = Double(Bits(kTwoToMinus104) ^ sigma);
    const double u3 = Double(Bits(base3) | (f3 << 28)) - base3;

    const double t = u1 + kShifter43;
    Reduction64f r{};
    r.step = static_cast<int>(Bits(t) & 0x1ff);
    const double k = t - kShifter43;
    const double d = u1 - k;
    const double hi = d + u2;
    const double lo = u3 + (u2 + (d - hi));
    r.rh = hi * kTwoPiHigh;
    r.rl = std::fma(lo, kTwoPiHigh, std::fma(hi, kTwoPiLow, std::fma(kTwoPiHigh, hi, -r.rh)));
    return r;
}

double TrigScalarModel::EvaluateSinStep64f(const Reduction64f& red, const StepRow64f* table)
{
    const StepRow64f& row = table[red.step];
    const double rh = red.rh;
    const double s = std::fma(row.derivPow2, rh, row.valueHi);
    const double bigS = std::fma(row.derivLo, rh, s);
    const double l = std::fma(row.derivPow2, rh, row.valueHi - s) + std::fma(rh, row.derivLo, s - bigS);
    const double z = rh * rh;
    const double c = row.derivLo + row.derivPow2;
    const double ps = rh * (z * std::fma(kStepS5, z, kStepS3));
    const double pc = z * std::fma(std::fma(kStepC6, z, kStepC4), z, kStepC2);
    const double p = std::fma(pc, row.valueHi, std::fma(ps, c, l));
    const double d = std::fma(-row.valueHi, rh, c);
    const double q = std::fma(red.rl, d, row.valueLo);
    return (p + q) + bigS;
}

int TrigScalarModel::Sin64fLowLane(const double* arg, double* result, int level)
{
    return LowLane(arg, result, 0, level != 4);
}

int TrigScalarModel::Cos64fLowLane(const double* arg, double* result)
{
    return LowLane(arg, result, 16, true);
}

float TrigScalarModel::Evaluate32f(TrigFamily family, int level, float x)
{
    const bool fma = level >= 3;
    if (AllOnesExponent(x))
        return Special(x);
    const bool large = IsLarge32(Abs(x));
    switch (family)
    {
    case TrigFamily::Sin32fMedium:
        return large ? LargeArgument32f(x, SinStepTable, fma) : Sin32fMediumDirect(x, fma);
    case TrigFamily::Sin32fHigh:
        return large ? LargeArgument32f(x, SinStepTable, fma) : Sin32fHighDirect(x, fma);
    case TrigFamily::Sin32fLow:
        return large ? LargeArgument32f(x, SinStepTable, fma) : Sin32fLowDirect(x, fma);
    case TrigFamily::Cos32fMedium:
        return large ? LargeArgument32f(x, CosStepTable, fma) : Cos32fMediumDirect(x, fma);
    case TrigFamily::Cos32fHigh:
        return large ? LargeArgument32f(x, CosStepTable, fma) : Cos32fHighDirect(x, fma);
    case TrigFamily::Cos32fLow:
        return large ? LargeArgument32f(x, CosStepTable, fma) : Cos32fLowDirect(x, fma);
    default:
        return x;
    }
}

double TrigScalarModel::Evaluate64f(TrigFamily family, int level, double x)
{
    const bool l4 = level == 4;
    const double ax = Abs(x);
    switch (family)
    {
    case TrigFamily::Sin64fHigh:
        if (AllOnesExponent(x))
            return Special(x);
        if (Above(ax, l4 ? kTwoTo24 : kStepFastLimit))
            return WideSin(x);
        return l4 ? SinHighL4Fast(x) : SinHighL3Fast(x);
    case TrigFamily::Cos64fHigh:
        if (AllOnesExponent(x))
            return Special(x);
        if (Above(ax, l4 ? kTwoTo24 : kStepFastLimit))
            return WideCos(x);
        return l4 ? CosHighL4Fast(x) : CosHighL3Fast(x);
    case TrigFamily::Sin64fMedium:
        if (AllOnesExponent(x))
            return Special(x);
        if (Above(ax, kTwoTo24))
            return WideSin(x);
        return l4 ? SinMediumL4Fast(x) : SinMediumL3Fast(x);
    case TrigFamily::Sin64fLow:
        if (AllOnesExponent(x) || Above(ax, kTwoTo24))
        {
            double r = 0.0;
            Sin64fLowLane(&x, &r, level);
            return r;
        }
        return SinLowFast(x);
    case TrigFamily::Cos64fMedium:
        if (AllOnesExponent(x))
            return Special(x);
        if (l4)
        {
            bool wide = false;
            const double v = CosMediumL4Fast(x, wide);
            return wide ? WideCos(x) : v;
        }
        if (Above(Abs(kHalfPi64 - ax), kTwoTo23))
            return WideCos(x);
        return CosL3Fast(x, true);
    case TrigFamily::Cos64fLow:
        if (AllOnesExponent(x) || Above(Abs(kHalfPi64 - ax), kTwoTo23))
        {
            double r = 0.0;
            Cos64fLowLane(&x, &r);
            return r;
        }
        return CosL3Fast(x, false);
    default:
        return x;
    }
}

} // namespace Corvane::SignalPrimitives
