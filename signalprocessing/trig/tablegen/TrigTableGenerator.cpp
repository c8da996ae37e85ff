#include "signalprocessing/trig/tablegen/TrigTableGenerator.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gmp.h>
#include <mpfr.h>
#include <string>

namespace Corvane::SignalPrimitives
{
namespace
{

// Enough bits for 2^1164/(2π) with several hundred fraction bits to spare.
constexpr mpfr_prec_t kPrecision = 2200;

// A small owner of one MPFR value at the working precision.
class Real
{
public:
    Real() { mpfr_init2(m_value, kPrecision); }
    ~Real() { mpfr_clear(m_value); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return m_value; }

private:
    mpfr_t m_value;
};

class Integer
{
public:
    Integer() { mpz_init(m_value); }
    ~Integer() { mpz_clear(m_value); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return m_value; }

private:
    mpz_t m_value;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string FloatLiteral(float v)
{
    return Format("%af", static_cast<double>(v));
}

std::string DoubleLiteral(double v)
{
    return Format("%a", v);
}

// ⌊2^k/(2π)⌋ mod 2^bits, as `words` words of 64 / (32) bits, most significant first.
void Window(long k, unsigned bits, unsigned wordBits, std::uint64_t* words, unsigned count)
{
    Real v;
    mpfr_const_pi(v.get(), MPFR_RNDN);
    mpfr_mul_2si(v.get(), v.get(), 1, MPFR_RNDN);
    mpfr_ui_div(v.get(), 1, v.get(), MPFR_RNDN);
    mpfr_mul_2si(v.get(), v.get(), k, MPFR_RNDN);
    Integer z;
    mpfr_get_z(z.get(), v.get(), MPFR_RNDD);
    mpz_fdiv_r_2exp(z.get(), z.get(), bits);
    for (unsigned i = 0; i < count; ++i)
    {
        Integer w;
        mpz_fdiv_q_2exp(w.get(), z.get(), wordBits * (count - 1 - i));
        mpz_fdiv_r_2exp(w.get(), w.get(), wordBits);
        words[i] = mpz_get_ui(w.get());
    }
}

// sin or cos of (numerator/denominator)·π.
void SinCosOfPiFraction(long numerator, long denominator, bool cosine, mpfr_ptr out)
{
    Real a;
    mpfr_const_pi(a.get(), MPFR_RNDN);
    mpfr_mul_si(a.get(), a.get(), numerator, MPFR_RNDN);
    mpfr_div_si(a.get(), a.get(), denominator, MPFR_RNDN);
    if (cosine)
        mpfr_cos(out, a.get(), MPFR_RNDN);
    else
        mpfr_sin(out, a.get(), MPFR_RNDN);
}

float RoundToFloat(mpfr_ptr v)
{
    return mpfr_get_flt(v, MPFR_RNDN);
}

double RoundToDouble(mpfr_ptr v)
{
    return mpfr_get_d(v, MPFR_RNDN);
}

// v − r, rounded to single.
float RemainderToFloat(mpfr_ptr v, double r)
{
    Real d;
    mpfr_sub_d(d.get(), v, r, MPFR_RNDN);
    return RoundToFloat(d.get());
}

// The signed power of two 2^k with k = ⌊log2|v| + ½⌋, that is |v|/2^k in [√½, √2); an exact √½
// (which the working value can only approach) counts as the lower end.
float LogNearestPowerOfTwo(mpfr_ptr v)
{
    Real square;
    mpfr_sqr(square.get(), v, MPFR_RNDN);
    long k = 0;
    Real scaled;
    Real tolerance;
    mpfr_set_ui_2exp(tolerance.get(), 1, -400, MPFR_RNDN);
    for (;;)
    {
        // square/4^k in [½ − tolerance, 2 − tolerance)
        mpfr_mul_2si(scaled.get(), square.get(), -2 * k, MPFR_RNDN);
        mpfr_add(scaled.get(), scaled.get(), tolerance.get(), MPFR_RNDN);
        if (mpfr_cmp_d(scaled.get(), 0.5) < 0)
            --k;
        else if (mpfr_cmp_d(scaled.get(), 2.0) >= 0)
            ++k;
        else
            break;
    }
    const float p = std::ldexp(1.0f, static_cast<int>(k));
    return mpfr_sgn(v) < 0 ? -p : p;
}

// The power of two nearest to |v| by absolute difference, with v's sign.
double NearestPowerOfTwo(mpfr_ptr v)
{
    Real a;
    mpfr_abs(a.get(), v, MPFR_RNDN);
    const long e = mpfr_get_exp(a.get()); // a in [2^(e−1), 2^e)
    Real lowGap;
    Real highGap;
    mpfr_set_ui_2exp(lowGap.get(), 1, e - 1, MPFR_RNDN);
    mpfr_sub(lowGap.get(), a.get(), lowGap.get(), MPFR_RNDN);
    mpfr_set_ui_2exp(highGap.get(), 1, e, MPFR_RNDN);
    mpfr_sub(highGap.get(), highGap.get(), a.get(), MPFR_RNDN);
    const double p = std::ldexp(1.0, static_cast<int>(mpfr_cmp(lowGap.get(), highGap.get()) < 0 ? e - 1 : e));
    return mpfr_sgn(v) < 0 ? -p : p;
}

// v − r truncated toward zero to 24 significant bits.
double TruncatedRemainder(mpfr_ptr v, double r)
{
    Real d;
    mpfr_sub_d(d.get(), v, r, MPFR_RNDN);
    mpfr_t t;
    mpfr_init2(t, 24);
    mpfr_set(t, d.get(), MPFR_RNDZ);
    const double out = mpfr_get_d(t, MPFR_RNDN);
    mpfr_clear(t);
    return out;
}

struct Row32
{
    float derivLo, valueHi, valueLo, derivPow2;
};

// Row j of the single-precision step table of sin (or cos): F and F′ at 2πj/256.
Row32 StepRow32(int j, bool cosine)
{
    if (j % 64 == 0)
    {
        // Exact rows: F, F′ in {0, ±1}; every zero is +0.
        const int quarter = (j / 64 + (cosine ? 1 : 0)) % 4;
        const float value[4] = {0.0f, 1.0f, 0.0f, -1.0f};
        const float deriv[4] = {1.0f, 0.0f, -1.0f, 0.0f};
        return {0.0f, value[quarter], 0.0f, deriv[quarter]};
    }
    Real f;
    Real d;
    SinCosOfPiFraction(2L * j, 256, cosine, f.get());
    SinCosOfPiFraction(2L * j, 256, !cosine, d.get());
    if (cosine)
        mpfr_neg(d.get(), d.get(), MPFR_RNDN);
    Row32 row{};
    row.valueHi = RoundToFloat(f.get());
    row.valueLo = RemainderToFloat(f.get(), row.valueHi);
    row.derivPow2 = LogNearestPowerOfTwo(d.get());
    row.derivLo = RemainderToFloat(d.get(), row.derivPow2);
    return row;
}

struct Row64
{
    double derivLo, derivPow2, valueHi, valueLo;
};

// Row j of the 512-step sine table: sin and cos at jπ/256.
Row64 SinStepRow64(int j)
{
    if (j % 128 == 0)
    {
        const double value[4] = {0.0, 1.0, 0.0, -1.0};
        const double deriv[4] = {1.0, 0.0, -1.0, 0.0};
        return {0.0, deriv[j / 128], value[j / 128], 0.0};
    }
    Real s;
    Real c;
    SinCosOfPiFraction(j, 256, false, s.get());
    SinCosOfPiFraction(j, 256, true, c.get());
    Row64 row{};
    row.derivPow2 = NearestPowerOfTwo(c.get());
    Real dl;
    mpfr_sub_d(dl.get(), c.get(), row.derivPow2, MPFR_RNDN);
    row.derivLo = RoundToDouble(dl.get());
    row.valueHi = RoundToDouble(s.get());
    row.valueLo = TruncatedRemainder(s.get(), row.valueHi);
    return row;
}

// Row j of the π/32 table: fields (deriv_lo, value_hi, value_lo, deriv_pow2).
Row64 LaneStepRow64(int j)
{
    if (j % 16 == 0)
    {
        switch (j / 16)
        {
        case 0:
            return {0.0, 0.0, 0.0, 1.0};
        case 1:
            return {0.0, 1.0, 0.0, -0.0};
        case 2:
            return {0.0, 0.0, 0.0, -1.0};
        default:
            return {-0.0, -1.0, 0.0, -0.0};
        }
    }
    Real s;
    Real c;
    SinCosOfPiFraction(j, 32, false, s.get());
    SinCosOfPiFraction(j, 32, true, c.get());
    const double pow2 = NearestPowerOfTwo(c.get());
    Real dl;
    mpfr_sub_d(dl.get(), c.get(), pow2, MPFR_RNDN);
    const double valueHi = RoundToDouble(s.get());
    return {RoundToDouble(dl.get()), valueHi, static_cast<double>(RemainderToFloat(s.get(), valueHi)), pow2};
}

std::uint64_t High32Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u >> 32;
}

std::string Header()
{
    return "// Generated by signalprocessing/trig/tablegen (trig_table_generator) with MPFR; do not edit.\n"
           "// clang-format off\n"
           "#include \"signalprocessing/trig/TrigTables.h\"\n\n"
           "namespace Corvane::SignalPrimitives\n{\n\n";
}

} // namespace

std::string TrigTableGenerator::GenerateSource()
{
    std::string out = Header();

    out += "const std::uint32_t InvTwoPiWindows[256][3] = {\n";
    for (int e = 0; e < 256; ++e)
    {
        std::uint64_t w[3];
        Window(e - 54, 96, 32, w, 3);
        out += Format("    {0x%08" PRIx64 "u, 0x%08" PRIx64 "u, 0x%08" PRIx64 "u},\n", w[0], w[1], w[2]);
    }
    out += "};\n\n";

    for (const bool cosine : {false, true})
    {
        out +=
            cosine ? "const StepRow32f CosStepTable[256] = {\n" : "const StepRow32f SinStepTable[256] = {\n";
        for (int j = 0; j < 256; ++j)
        {
            const Row32 r = StepRow32(j, cosine);
            out += "    {" + FloatLiteral(r.derivLo) + ", " + FloatLiteral(r.valueHi) + ", " +
                   FloatLiteral(r.valueLo) + ", " + FloatLiteral(r.derivPow2) + "},\n";
        }
        out += "};\n\n";
    }

    out += "const std::uint64_t InvTwoPiWindows64f[2048][3] = {\n";
    for (int e = 0; e < 2048; ++e)
    {
        std::uint64_t w[3];
        Window(e - 883, 192, 64, w, 3);
        out += Format("    {0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},\n", w[0], w[1], w[2]);
    }
    out += "};\n\n";

    for (const bool cosine : {false, true})
    {
        out += cosine ? "const StepRow64f Cos64fTable512[512] = {\n"
                      : "const StepRow64f Sin64fTable512[512] = {\n";
        for (int j = 0; j < 512; ++j)
        {
            // cos x = sin(x + π/2): the cosine table is the sine table a quarter turn on.
            const Row64 r = SinStepRow64(cosine ? (j + 128) % 512 : j);
            out += "    {" + DoubleLiteral(r.derivLo) + ", " + DoubleLiteral(r.derivPow2) + ", " +
                   DoubleLiteral(r.valueHi) + ", " + DoubleLiteral(r.valueLo) + "},\n";
        }
        out += "};\n\n";
    }

    out += "const LaneStepRow64f Sin64fTable64[64] = {\n";
    for (int j = 0; j < 64; ++j)
    {
        const Row64 r = LaneStepRow64(j);
        // Row64 carries (deriv_lo, value_hi, value_lo, deriv_pow2) here.
        out += "    {" + DoubleLiteral(r.derivLo) + ", " + DoubleLiteral(r.derivPow2) + ", " +
               DoubleLiteral(r.valueHi) + ", " + DoubleLiteral(r.valueLo) + "},\n";
    }
    out += "};\n\n";

    {
        std::string sk;
        std::string ck;
        std::string lk;
        for (int k = 0; k < 16; ++k)
        {
            Real s;
            Real c;
            SinCosOfPiFraction(k, 16, false, s.get());
            SinCosOfPiFraction(k, 16, true, c.get());
            double sv = RoundToDouble(s.get());
            double cv = RoundToDouble(c.get());
            std::uint64_t word = 0;
            if (k == 0)
                sv = 0.0, cv = 1.0;
            else if (k == 8)
                sv = 1.0, cv = 0.0;
            else
            {
                Real d;
                mpfr_sub_d(d.get(), c.get(), cv, MPFR_RNDN);
                const std::uint64_t cosLo = High32Bits(RoundToDouble(d.get()));
                mpfr_sub_d(d.get(), s.get(), sv, MPFR_RNDN);
                const std::uint64_t sinLo = High32Bits(RoundToDouble(d.get()));
                word = (cosLo << 32) | sinLo;
            }
            sk += "        " + DoubleLiteral(sv) + ",\n";
            ck += "        " + DoubleLiteral(cv) + ",\n";
            lk += Format("        0x%016" PRIx64 "u,\n", word);
        }
        out += "const SinCosRows16 SinCos64fTable16 = {\n    {\n" + sk + "    },\n    {\n" + ck +
               "    },\n    {\n" + lk + "    },\n};\n\n";
    }

    out += "const double FourOverPiPieces[50] = {\n    0x0p+0,\n";
    for (int k = 1; k < 50; ++k)
    {
        Real v;
        mpfr_const_pi(v.get(), MPFR_RNDN);
        mpfr_ui_div(v.get(), 4, v.get(), MPFR_RNDN);
        mpfr_mul_2si(v.get(), v.get(), 25L * k - 1, MPFR_RNDN);
        Integer z;
        mpfr_get_z(z.get(), v.get(), MPFR_RNDD);
        mpz_fdiv_r_2exp(z.get(), z.get(), 25);
        mpfr_set_z(v.get(), z.get(), MPFR_RNDN);
        mpfr_mul_2si(v.get(), v.get(), 201L - 25L * k, MPFR_RNDN);
        out += "    " + DoubleLiteral(RoundToDouble(v.get())) + ",\n";
    }
    out += "};\n\n";

    out += "const std::uint32_t TailMask32f[9][8] = {\n";
    for (int k = 0; k <= 8; ++k)
    {
        out += "    {";
        for (int lane = 0; lane < 8; ++lane)
            out += lane < k ? "0xffffffffu" : "0x00000000u", out += lane < 7 ? ", " : "";
        out += "},\n";
    }
    out += "};\n\n";
    out += "const std::uint64_t TailMask64f[5][4] = {\n";
    for (int k = 0; k <= 4; ++k)
    {
        out += "    {";
        for (int lane = 0; lane < 4; ++lane)
            out += lane < k ? "0xffffffffffffffffu" : "0x0000000000000000u", out += lane < 3 ? ", " : "";
        out += "},\n";
    }
    out += "};\n\n";

    out += "const float SineTable1024[257] = {\n";
    for (int k = 0; k <= 256; ++k)
    {
        Real s;
        SinCosOfPiFraction(2L * k, 1024, false, s.get());
        out += "    " + FloatLiteral(RoundToFloat(s.get())) + ",\n";
    }
    out += "};\n\n} // namespace Corvane::SignalPrimitives\n";
    return out;
}

} // namespace Corvane::SignalPrimitives
