// The direct convolution kernels: the worked chains of single samples, the chain that every position
// of a group takes for each alignment of x and y, the short-input order, and exact sums of integers.
#include "signalprocessing/fft/ConvolutionKernels.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::BitsOf;
using Testing::RandomFloats;

// An array of T whose element 0 sits offsetBytes past a 64-byte boundary.
template <typename T> class Placed
{
public:
    Placed(const std::vector<T>& values, std::size_t offsetBytes)
        : m_storage(values.size() * sizeof(T) + 128 + offsetBytes)
    {
        const auto base = reinterpret_cast<std::uintptr_t>(m_storage.data());
        m_data = reinterpret_cast<T*>(((base + 63) & ~std::uintptr_t{63}) + offsetBytes);
        std::copy(values.begin(), values.end(), m_data);
    }
    T* Data() { return m_data; }
    std::vector<T> Values(std::size_t count) const { return std::vector<T>(m_data, m_data + count); }

private:
    std::vector<std::uint8_t> m_storage;
    T* m_data;
};

// The chains written out from their definitions: a missing product drops out of its bracket.
template <typename T> using Opt = std::optional<T>;

template <typename T> Opt<T> Add(Opt<T> a, Opt<T> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return *a + *b;
}

template <typename T> T Form(char form, const Opt<T> (&p)[4], T yValue)
{
    const Opt<T> y = yValue;
    switch (form)
    {
    case 'H':
        return *Add(Add(Add(p[0], p[1]), Add(p[2], p[3])), y);
    case 'B':
        return *Add(Add(Add(p[3], y), p[2]), Add(p[0], p[1]));
    case 'b':
        return *Add(Add(Add(Add(p[3], y), p[2]), p[0]), p[1]); // B'
    case 'S':
        return *Add(Add(Add(Add(p[2], y), p[3]), p[1]), p[0]);
    case 'E':
        return *Add(Add(Add(p[0], y), p[1]), Add(p[2], p[3]));
    case 'F':
        return *Add(Add(Add(p[2], p[3]), p[1]), y);
    case 'D':
        return *Add(Add(Add(p[2], p[3]), y), Add(p[0], p[1]));
    case 'K':
        return *Add(Add(p[1], p[3]), Add(p[2], y));
    case 'J':
        return *Add(Add(Add(p[3], y), p[0]), Add(p[1], p[2]));
    case 'P':
        return *Add(p[0], y);
    case 'Q':
        return *Add(Add(p[0], p[1]), y);
    case 'R':
        return *Add(Add(Add(p[0], p[1]), p[2]), y);
    case 'a':
        return *Add(Add(Add(p[0], p[2]), p[1]), y);
    case 'c':
        return *Add(Add(p[0], p[1]), Add(p[2], y));
    case 'd':
        return *Add(Add(p[0], y), Add(p[1], p[2]));
    case 'e':
        return *Add(Add(p[2], y), p[1]);
    }
    ADD_FAILURE() << "no form " << form;
    return 0;
}

// Runs of one form: "4H16B3F" is four H, sixteen B, three F. P, Q, R: the last group of 1, 2, 3
// taps; a, c, d, e: the double kernel's chains of a last group of three; b: B'.
std::string Expand(const std::string& runs)
{
    std::string out;
    std::size_t count = 0;
    for (char ch : runs)
    {
        if (ch >= '0' && ch <= '9')
            count = count * 10 + static_cast<std::size_t>(ch - '0');
        else
        {
            out.append(count, ch);
            count = 0;
        }
    }
    return out;
}

// y after adding the groups whose position forms are given, group by group (the last one may be short).
template <typename T>
std::vector<T> Model(const std::vector<T>& x, const std::vector<T>& h, std::vector<T> y,
                     const std::vector<std::string>& groupForms)
{
    const auto n = static_cast<std::int64_t>(x.size());
    for (std::size_t g = 0; g < groupForms.size(); ++g)
    {
        const std::int64_t s = 4 * static_cast<std::int64_t>(g);
        const std::int64_t width = std::min<std::int64_t>(4, static_cast<std::int64_t>(h.size()) - s);
        const std::string forms = Expand(groupForms[g]);
        EXPECT_EQ(static_cast<std::size_t>(n + width - 1), forms.size()) << groupForms[g];
        for (std::int64_t pos = 0; pos < static_cast<std::int64_t>(forms.size()); ++pos)
        {
            Opt<T> p[4];
            for (std::int64_t k = 0; k < width; ++k)
                if (pos - k >= 0 && pos - k < n)
                    p[k] = x[static_cast<std::size_t>(pos - k)] * h[static_cast<std::size_t>(s + k)];
            y[static_cast<std::size_t>(s + pos)] =
                Form(forms[static_cast<std::size_t>(pos)], p, y[static_cast<std::size_t>(s + pos)]);
        }
    }
    return y;
}

template <typename T> std::vector<T> Random(std::size_t count, std::uint32_t seed)
{
    // Spread magnitudes so that different association orders round differently.
    const std::vector<float> r = RandomFloats(2 * count, seed);
    std::vector<T> v(count);
    for (std::size_t i = 0; i < count; ++i)
        v[i] =
            static_cast<T>(r[2 * i]) * static_cast<T>(std::ldexp(1.0, static_cast<int>(r[2 * i + 1] * 12)));
    return v;
}

template <typename T> bool SameBitsAs(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

template <typename T>
std::vector<T> RunKernel(void (*kernel)(const T*, std::int64_t, const T*, std::int64_t, T*),
                         const std::vector<T>& x, std::size_t xOffset, const std::vector<T>& h,
                         const std::vector<T>& y, std::size_t yOffset)
{
    Placed<T> px(x, xOffset), ph(h, 0), py(y, yOffset);
    kernel(px.Data(), static_cast<std::int64_t>(x.size()), ph.Data(), static_cast<std::int64_t>(h.size()),
           py.Data());
    return py.Values(y.size());
}

TEST(ConvolveAccumulate32f, WorkedSamplesOfTheAlignedCase)
{
    const std::vector<float> x = Random<float>(20, 1), h = Random<float>(4, 2), y0 = Random<float>(23, 3);
    const std::vector<float> y = RunKernel(Baseline::ConvolveAccumulate32f, x, 0, h, y0, 0);
    EXPECT_EQ(BitsOf(((x[7] * h[3] + y0[10]) + x[8] * h[2]) + (x[10] * h[0] + x[9] * h[1])), BitsOf(y[10]));
    EXPECT_EQ(BitsOf(((x[2] * h[0] + x[1] * h[1]) + x[0] * h[2]) + y0[2]), BitsOf(y[2]));
}

struct FormCase
{
    const char* name;
    std::size_t n;
    std::size_t taps;
    std::size_t xOffset; // bytes past a 64-byte boundary
    std::size_t yOffset;
    std::vector<std::string> groups; // the position forms of each group of taps
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvolveAccumulate32fForms : public testing::TestWithParam<FormCase>
{
};

TEST_P(ConvolveAccumulate32fForms, EveryPositionTakesItsChain)
{
    const FormCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
    {
        const std::vector<float> x = Random<float>(c.n, seed), h = Random<float>(c.taps, seed + 10);
        const std::vector<float> y0 = Random<float>(c.n + c.taps - 1, seed + 20);
        EXPECT_TRUE(SameBitsAs(Model(x, h, y0, c.groups),
                               RunKernel(Baseline::ConvolveAccumulate32f, x, c.xOffset, h, y0, c.yOffset)))
            << c.name << " seed " << seed;
    }
}

// a = floats from y to a 16-byte boundary, t = (n - a - 4) mod 8, c = x[a + 1]'s address mod 16.
INSTANTIATE_TEST_SUITE_P(
    Alignments, ConvolveAccumulate32fForms,
    testing::Values(FormCase{"aligned n20 (a0 t0 b2 c4)", 20, 4, 0, 0, {"4H16B3F"}},
                    FormCase{"x+4 y+8 (a2 c0), n24", 24, 4, 4, 8, {"4H2B16B5E"}},
                    FormCase{"c12: x+8, n20", 20, 4, 8, 0, {"4H4b4B4b4B3F"}},
                    FormCase{"c0 with t4: x+12, n16", 16, 4, 12, 0, {"4H8B4H3F"}},
                    FormCase{"b0 t6 gives S, n10", 10, 4, 0, 0, {"4H4S5E"}},
                    FormCase{"y+4 (a3), n11: b0 t4", 11, 4, 0, 4, {"4H3B4S3F"}},
                    FormCase{"two groups and one tap left", 9, 9, 0, 0, {"4H4S4E", "4H4S4E", "9P"}},
                    FormCase{"three taps only", 12, 3, 4, 12, {"14R"}},
                    FormCase{"L6: full group then two", 13, 6, 0, 0, {"4H8B4E", "14Q"}}),
    [](const testing::TestParamInfo<FormCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ConvolveAccumulate64f, FollowsItsOwnTable)
{
    const FormCase cases[] = {
        {"aligned n20 L7: t0", 20, 7, 0, 0, {"4H16D3K", "4a16d2e"}},
        {"y+8 n20 L7: a1 t3", 20, 7, 8, 8, {"4H1B12D6D", "4a1c17d"}},
        {"aligned n10 L4: t2", 10, 4, 0, 0, {"4H4D5J"}},
        {"aligned n9 L2: t1", 9, 2, 0, 0, {"10Q"}},
    };
    for (const FormCase& c : cases)
    {
        const std::vector<double> x = Random<double>(c.n, 5), h = Random<double>(c.taps, 6);
        const std::vector<double> y0 = Random<double>(c.n + c.taps - 1, 7);
        EXPECT_TRUE(SameBitsAs(Model(x, h, y0, c.groups),
                               RunKernel(Baseline::ConvolveAccumulate64f, x, c.xOffset, h, y0, c.yOffset)))
            << c.name;
    }
}

TEST(ConvolveAccumulate, ShortInputsAddTheirProductsOneByOneInTapOrder)
{
    const std::vector<float> x = Random<float>(7, 8), h = Random<float>(6, 9), y0 = Random<float>(12, 10);
    std::vector<float> expected = y0;
    for (std::size_t j = 0; j < expected.size(); ++j)
        for (std::size_t k = 0; k < h.size(); ++k)
            if (j >= k && j - k < x.size())
                expected[j] = x[j - k] * h[k] + expected[j];
    for (std::size_t yOffset : {0, 4, 8, 12})
        EXPECT_TRUE(SameBitsAs(expected, RunKernel(Baseline::ConvolveAccumulate32f, x, 4, h, y0, yOffset)))
            << yOffset;
    std::vector<double> xd(x.begin(), x.end()), hd(h.begin(), h.end()), yd(y0.begin(), y0.end());
    std::vector<double> expectedD = yd;
    for (std::size_t j = 0; j < expectedD.size(); ++j)
        for (std::size_t k = 0; k < hd.size(); ++k)
            if (j >= k && j - k < xd.size())
                expectedD[j] = xd[j - k] * hd[k] + expectedD[j];
    EXPECT_TRUE(SameBitsAs(expectedD, RunKernel(Baseline::ConvolveAccumulate64f, xd, 0, hd, yd, 8)));
}

TEST(ConvolveAccumulate, SmallIntegersGiveTheExactSumAtEveryAlignment)
{
    const std::size_t n = 37, taps = 11;
    std::vector<float> x(n), h(taps);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(static_cast<int>(i * 7 % 13) - 6);
    for (std::size_t k = 0; k < taps; ++k)
        h[k] = static_cast<float>(static_cast<int>(k * 5 % 9) - 4);
    std::vector<float> expected(n + taps - 1, 1.0f);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < taps; ++k)
            expected[i + k] += x[i] * h[k];
    const std::vector<float> ones(n + taps - 1, 1.0f);
    for (std::size_t xOffset : {0, 4, 8, 12})
        for (std::size_t yOffset : {0, 4, 8, 12})
            EXPECT_EQ(expected, RunKernel(Baseline::ConvolveAccumulate32f, x, xOffset, h, ones, yOffset))
                << xOffset << " " << yOffset;
}

} // namespace
} // namespace Corvane::SignalPrimitives
