// Error of every kernel the processor runs against MPFR, in units in the last place of the exact
// value and absolute, printed as a table per kernel: the bounds of each accuracy class on the
// direct range (|x| ≤ 10000 for single precision, the fast path for double) and beyond it.
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/tests/TrigKernelList.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

// The exact value as a double pair and its ulp in the kernel's precision.
struct Reference
{
    double hi;
    double lo;
    double ulp;
};

Reference Exact(double x, bool cosine, bool doublePrecision)
{
    mpfr_t v;
    mpfr_init2(v, 160);
    mpfr_set_d(v, x, MPFR_RNDN);
    if (cosine)
        mpfr_cos(v, v, MPFR_RNDN);
    else
        mpfr_sin(v, v, MPFR_RNDN);
    Reference r{};
    r.hi = mpfr_get_d(v, MPFR_RNDN);
    mpfr_sub_d(v, v, r.hi, MPFR_RNDN);
    r.lo = mpfr_get_d(v, MPFR_RNDN);
    const double a = std::fabs(r.hi);
    const int significand = doublePrecision ? 53 : 24;
    const int minExponent = doublePrecision ? -1074 : -149;
    int e = 0;
    std::frexp(a, &e); // a in [2^(e−1), 2^e)
    r.ulp = std::ldexp(1.0, std::max(e - significand, minExponent));
    mpfr_clear(v);
    return r;
}

struct Region
{
    std::vector<double> args;
    std::vector<Reference> sine;
    std::vector<Reference> cosine;
};

Region MakeRegion(std::vector<double> args, bool doublePrecision, bool cosine)
{
    Region r;
    r.args = std::move(args);
    for (const double x : r.args)
        (cosine ? r.cosine : r.sine).push_back(Exact(x, cosine, doublePrecision));
    return r;
}

// Direct range and beyond, for each precision and function; built once.
const Region& Regions(bool doublePrecision, bool beyond, bool cosine)
{
    static std::map<int, Region> regions;
    const int key = (doublePrecision ? 4 : 0) + (beyond ? 2 : 0) + (cosine ? 1 : 0);
    auto it = regions.find(key);
    if (it != regions.end())
        return it->second;
    std::mt19937_64 random(4949);
    std::vector<double> args;
    const double limit = doublePrecision ? 65536.0 : 10000.0;
    auto round = [&](double v) { return doublePrecision ? v : static_cast<double>(static_cast<float>(v)); };
    if (!beyond)
    {
        std::uniform_real_distribution<double> uniform(-limit, limit);
        std::uniform_real_distribution<double> exponent(-30.0, std::log2(limit));
        for (int i = 0; i < 6000; ++i)
            args.push_back(round(uniform(random)));
        for (int i = 0; i < 1500; ++i)
            args.push_back(round(std::exp2(exponent(random))));
        for (int k = 1; k < 6366; k += 5)
            args.push_back(round(k * 1.5707963267948966));
        args.push_back(416.18841552734375);
        args.push_back(0.0);
    }
    else
    {
        // Beyond every fast path: the double kernels' end between 2^16 and about 2^24.6.
        std::uniform_real_distribution<double> exponent(doublePrecision ? 25.0 : std::log2(limit) + 0.01,
                                                        doublePrecision ? 1023.9 : 127.9);
        for (int i = 0; i < 2000; ++i)
            args.push_back(round(std::exp2(exponent(random))));
        args.push_back(round(doublePrecision ? 1e22 : 1e30));
        args.push_back(round(doublePrecision ? 1.7976931348623157e308 : 3.4028234663852886e38));
    }
    return regions.emplace(key, MakeRegion(std::move(args), doublePrecision, cosine)).first->second;
}

struct Errors
{
    double maxUlp = 0.0;
    double maxAbs = 0.0;
    double worstX = 0.0;
};

Errors Measure(const TrigKernelInfo& k, const Region& region, bool cosine)
{
    const std::vector<Reference>& exact = cosine ? region.cosine : region.sine;
    const int n = static_cast<int>(region.args.size());
    std::vector<double> results(n);
    if (k.kernel32f)
    {
        std::vector<float> in(region.args.begin(), region.args.end());
        std::vector<float> out(n);
        k.kernel32f(in.data(), out.data(), n);
        results.assign(out.begin(), out.end());
    }
    else
        k.kernel64f(region.args.data(), results.data(), n);
    Errors e;
    for (int i = 0; i < n; ++i)
    {
        const double diff = std::fabs((results[i] - exact[i].hi) - exact[i].lo);
        const double ulps = diff / exact[i].ulp;
        if (ulps > e.maxUlp)
        {
            e.maxUlp = ulps;
            e.worstX = region.args[i];
        }
        e.maxAbs = std::max(e.maxAbs, diff);
    }
    return e;
}

bool IsCosine(TrigFamily f)
{
    return f == TrigFamily::Cos32fHigh || f == TrigFamily::Cos32fMedium || f == TrigFamily::Cos32fLow ||
           f == TrigFamily::Cos64fHigh || f == TrigFamily::Cos64fMedium || f == TrigFamily::Cos64fLow;
}

// Bounds per family on the direct range: ulp (0 when the class is bounded absolutely) and absolute.
struct Bound
{
    const char* name;
    TrigFamily family;
    double ulp;
    double absolute;
};

const Bound kBounds[] = {
    {"Sin32fHigh", TrigFamily::Sin32fHigh, 0.61, 0.0},
    {"Cos32fHigh", TrigFamily::Cos32fHigh, 0.61, 0.0},
    {"Sin32fMedium", TrigFamily::Sin32fMedium, 2.5, 0.0},
    {"Cos32fMedium", TrigFamily::Cos32fMedium, 2.5, 0.0},
    {"Sin32fLow", TrigFamily::Sin32fLow, 0.0, 1.51e-4},
    {"Cos32fLow", TrigFamily::Cos32fLow, 0.0, 1.6e-4},
    {"Sin64fHigh", TrigFamily::Sin64fHigh, 1.0, 0.0},
    {"Cos64fHigh", TrigFamily::Cos64fHigh, 1.0, 0.0},
    {"Sin64fMedium", TrigFamily::Sin64fMedium, 3.5, 0.0},
    {"Cos64fMedium", TrigFamily::Cos64fMedium, 3.0, 0.0},
    {"Sin64fLow", TrigFamily::Sin64fLow, 0.0, 1e-8},
    {"Cos64fLow", TrigFamily::Cos64fLow, 0.0, 1e-8},
};

void PrintTo(const Bound& b, std::ostream* os)
{
    *os << b.name;
}

class TrigAccuracy : public testing::TestWithParam<Bound>
{
};

// One family at a time, so that its exact values are computed once for all its members.
TEST_P(TrigAccuracy, StaysWithinItsClassAndUnderOneUlpBeyondTheDirectRange)
{
    const Bound& b = GetParam();
    int measured = 0;
    for (const TrigKernelInfo& k : AllTrigKernels())
    {
        if (k.family != b.family || !ProcessorLevels::Has(k.level))
            continue;
        ++measured;
        const bool doublePrecision = k.kernel64f != nullptr;
        const bool cosine = IsCosine(k.family);
        const Errors direct = Measure(k, Regions(doublePrecision, false, cosine), cosine);
        const Errors beyond = Measure(k, Regions(doublePrecision, true, cosine), cosine);
        std::printf("%-24s | direct: max %.3f ulp at %.17g, max abs %.3g | beyond: max %.3f ulp at %.17g\n",
                    k.name.c_str(), direct.maxUlp, direct.worstX, direct.maxAbs, beyond.maxUlp,
                    beyond.worstX);
        if (b.ulp > 0.0)
            EXPECT_LE(direct.maxUlp, b.ulp) << k.name;
        else
            EXPECT_LT(direct.maxAbs, b.absolute) << k.name;
        EXPECT_LT(beyond.maxUlp, 1.0) << k.name;
        if (k.family == TrigFamily::Sin32fHigh)
        {
            const Errors e = Measure(k, MakeRegion({416.18841552734375}, false, false), false);
            EXPECT_NEAR(e.maxUlp, 0.60, 0.005) << k.name;
        }
    }
    if (measured == 0)
        GTEST_SKIP() << "the processor has no level with this family";
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, TrigAccuracy, testing::ValuesIn(kBounds),
                         [](const testing::TestParamInfo<Bound>& info)
                         { return std::string(info.param.name); });

} // namespace
} // namespace Corvane::SignalPrimitives
