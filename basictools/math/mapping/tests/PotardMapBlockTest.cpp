#include "basictools/math/mapping/PotardBlockKernels.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Corvane::MappingTools;
using namespace Corvane::MappingTools::PotardMappingUtils;

namespace
{

// A 16-byte aligned array of positions over the whole travel, the ends and the centre included.
struct Positions
{
    explicit Positions(std::size_t count) : storage(count + 4)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
        data = storage.data() + ((16 - address % 16) % 16) / sizeof(float);
        for (std::size_t i = 0; i < count; ++i)
            data[i] = static_cast<float>(i) / static_cast<float>(count - 1);
        data[count / 2] = 0.5f;
        size = count;
    }
    std::vector<float> storage;
    float* data;
    std::size_t size;
};

bool Close(float got, float want, float relative)
{
    if (std::isnan(want))
        return std::isnan(got);
    if (got == want)
        return true;
    return std::fabs(got - want) <= relative * std::fmax(1.0f, std::fabs(want));
}

struct KindCase
{
    const char* tag;
    float relative;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c)
{
    return os << c.tag;
}

class BlockAgreesWithMap : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(BlockAgreesWithMap, OverTheWholeTravel)
{
    const PotardMappingHolder holder = CreateMappingFromName(GetParam().tag, -1, 0.0f, 1.0f);
    Positions positions(1001 + 3); // a multiple of four
    std::vector<float> input(positions.data, positions.data + positions.size);
    holder.current->MapBlock(positions.data, static_cast<unsigned>(positions.size));
    for (std::size_t i = 0; i < positions.size; ++i)
        ASSERT_TRUE(Close(positions.data[i], holder.current->Map(input[i]), GetParam().relative))
            << "position " << input[i] << ": block " << positions.data[i] << ", Map "
            << holder.current->Map(input[i]);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BlockAgreesWithMap,
    ::testing::Values(KindCase{"linear", 0.0f}, KindCase{"reverse", 0.0f}, KindCase{"X(2)", 4e-6f},
                      KindCase{"X(0.3)", 4e-6f}, KindCase{"X(3.7)", 4e-6f}, KindCase{"InvX(2)", 4e-6f},
                      KindCase{"InvX(0.5)", 4e-6f}, KindCase{"Exp(3)", 4e-6f}, KindCase{"Exp(-5)", 4e-6f},
                      KindCase{"PotA", 4e-6f}, KindCase{"BipolarExp(3)", 4e-6f},
                      KindCase{"BipolarExp(-2)", 4e-6f}, KindCase{"BipolarX(2)", 0.0f},
                      KindCase{"BipolarVariableRizoviInvPow(2,0.3)", 4e-6f},
                      KindCase{"BipolarVariableRizoviInvPow(0.5,0.7)", 4e-6f},
                      KindCase{"EnveloppeTime", 0.0f}, KindCase{"MixerTime", 0.0f}, KindCase{"VuMeter", 0.0f},
                      KindCase{"Harmonic(4)", 4e-6f}, KindCase{"Harmonic(16)", 4e-6f},
                      KindCase{"PiecewiseLinear(0.2)", 0.0f}, KindCase{"Inverse(20,20000)", 0.0f},
                      KindCase{"StToFreq(440,13)", 0.0f}));

TEST(BlockAgreesWithMap, TableKind)
{
    const TablePotardMapping table({0.0f, 0.01f, 0.2f, 0.25f, 0.9f, 1.0f});
    Positions positions(400);
    std::vector<float> input(positions.data, positions.data + positions.size);
    table.MapBlock(positions.data, 400);
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(positions.data[i], table.Map(input[i])) << input[i];
}

TEST(MapBlock, VectorKindsMapWholeGroupsOnly)
{
    // Callers pass counts in fours; a ragged end stays as it was.
    for (const char* tag : {"reverse", "X(2)", "InvX(2)", "Exp(2)", "BipolarExp(2)",
                            "BipolarVariableRizoviInvPow(2)", "Harmonic(4)"})
    {
        const PotardMappingHolder holder = CreateMappingFromName(tag, -1, 0, 1);
        alignas(16) float three[3] = {0.25f, 0.5f, 0.75f};
        holder.current->MapBlock(three, 3);
        EXPECT_EQ(three[0], 0.25f) << tag;
        EXPECT_EQ(three[2], 0.75f) << tag;
        alignas(16) float six[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.25f, 0.75f};
        holder.current->MapBlock(six, 6);
        EXPECT_NEAR(six[1], holder.current->Map(0.2f), 1e-5f) << tag;
        EXPECT_EQ(six[4], 0.25f) << tag;
        EXPECT_EQ(six[5], 0.75f) << tag;
    }
}

TEST(MapBlock, PowerLanesAtTheEndsOfTheirDomain)
{
    const PotardMappingHolder square = CreateMappingFromName("X(2)", -1, 0, 1);
    alignas(16) float v[4] = {0.0f, -0.5f, std::nanf(""), 1.0f};
    square.current->MapBlock(v, 4);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_TRUE(std::isnan(v[1])); // ln of a negative lane
    EXPECT_TRUE(std::isnan(v[2]));
    EXPECT_NEAR(v[3], 1.0f, 1e-6f);

    const PotardMappingHolder inverse = CreateMappingFromName("InvX(2)", -1, 0, 1);
    alignas(16) float w[4] = {1.0f, 0.0f, 0.5f, 0.5f};
    inverse.current->MapBlock(w, 4);
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_EQ(w[1], 0.0f);

    const PotardMappingHolder centred =
        CreateMappingFromName("BipolarVariableRizoviInvPow(2,0.25)", -1, 0, 1);
    alignas(16) float c[4] = {0.0f, 1.0f, 0.25f, 0.125f};
    centred.current->MapBlock(c, 4);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 1.0f);
    EXPECT_NEAR(c[2], 0.25f, 1e-6f);
    EXPECT_NEAR(c[3], 0.0625f, 1e-6f);
}

TEST(BlockKernelModel, LogAndExpFollowTheLibrary)
{
    using K = PotardBlockKernels;
    for (float v = 1e-30f; v < 1e30f; v *= 1.37f)
        ASSERT_NEAR(K::Log(v), std::log(static_cast<double>(v)),
                    2e-7 * std::fmax(1.0, std::fabs(std::log(v))))
            << v;
    // The one-constant range reduction rounds n ln 2, which costs about half an ulp of |v| in the
    // reduced argument: the error grows slowly with |v|.
    for (float v = -87.0f; v < 88.0f; v += 0.0173f)
    {
        const double want = std::exp(static_cast<double>(v));
        ASSERT_NEAR(K::Exp(v), want, (2e-7 + 6e-8 * std::fabs(v)) * want) << v;
    }
    EXPECT_TRUE(std::isnan(K::Log(0.0f)));
    EXPECT_TRUE(std::isnan(K::Log(-1.0f)));
    EXPECT_TRUE(std::isnan(K::Log(std::nanf(""))));
    EXPECT_TRUE(std::isnan(K::Exp(std::nanf(""))));
    EXPECT_EQ(K::Exp(-1000.0f), K::Exp(-88.37626f));
    EXPECT_EQ(K::Exp(1000.0f), K::Exp(88.37626f));
    EXPECT_TRUE(std::isfinite(K::Exp(1000.0f)));
}

std::uint32_t Bits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Inputs over and beyond each kernel's domain, in whole groups.
std::vector<float> Probe()
{
    std::vector<float> v;
    for (int i = -40; i <= 140; ++i)
        v.push_back(static_cast<float>(i) / 100.0f);
    // A dense sweep of the travel, and the lanes around the bends (0.5, the centre 0.3 used below).
    for (int i = 0; i <= 8192; ++i)
        v.push_back(static_cast<float>(i) / 8192.0f);
    for (float bend : {0.5f, 0.3f, 1.0f, 0.0f})
    {
        float up = bend;
        float down = bend;
        for (int step = 0; step < 8;
             ++step, up = std::nextafter(up, 2.0f), down = std::nextafter(down, -2.0f))
        {
            v.push_back(up);
            v.push_back(down);
        }
    }
    for (float f : {0.0f, -0.0f, 1e-39f, 1e-20f, 0.99999994f, 1.0000001f, 3.0e6f, -3.0e6f, std::nanf(""),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        v.push_back(f);
    while (v.size() % 4)
        v.push_back(0.5f);
    return v;
}

void ExpectSameLanes(const PotardBlockKernels& level, float relative)
{
    const PotardBlockKernels& model = PotardBlockKernels::ScalarModel();
    struct Run
    {
        const char* name;
        bool reciprocal; // estimates the reciprocal in hardware: agreement to rounding only
        void (*call)(const PotardBlockKernels&, float*, std::size_t);
    } const runs[] = {
        {"reverse", false, [](const PotardBlockKernels& k, float* v, std::size_t g) { k.reverse(v, g); }},
        {"polynomial", false,
         [](const PotardBlockKernels& k, float* v, std::size_t g) { k.polynomial(v, g, 2.7f); }},
        {"invPolynomial", false,
         [](const PotardBlockKernels& k, float* v, std::size_t g) { k.invPolynomial(v, g, 0.3f); }},
        {"exponential", false,
         [](const PotardBlockKernels& k, float* v, std::size_t g)
         { k.exponential(v, g, 4.429489f, 0.012064393f); }},
        {"bipolarExp", false,
         [](const PotardBlockKernels& k, float* v, std::size_t g) { k.bipolarExp(v, g, -3.0f, -1.05f); }},
        {"bipolarVariableRizoviInvPow", true,
         [](const PotardBlockKernels& k, float* v, std::size_t g)
         { k.bipolarVariableRizoviInvPow(v, g, 2.0f, 0.3f); }},
        {"harmonic", true,
         [](const PotardBlockKernels& k, float* v, std::size_t g) { k.harmonic(v, g, 8.0f); }},
    };
    for (const Run& run : runs)
    {
        std::vector<float> fast = Probe();
        std::vector<float> scalar = fast;
        const std::vector<float> input = fast;
        run.call(level, fast.data(), fast.size() / 4);
        run.call(model, scalar.data(), scalar.size() / 4);
        for (std::size_t i = 0; i < fast.size(); ++i)
        {
            if (run.reciprocal)
                EXPECT_TRUE(Close(fast[i], scalar[i], relative))
                    << run.name << "(" << input[i] << "): " << fast[i] << " vs " << scalar[i];
            else if (std::isnan(scalar[i]))
                EXPECT_TRUE(std::isnan(fast[i])) << run.name << "(" << input[i] << ")";
            else
                EXPECT_EQ(Bits(fast[i]), Bits(scalar[i]))
                    << run.name << "(" << input[i] << "): " << fast[i] << " vs " << scalar[i];
        }
    }
}

TEST(BlockKernelLevels, Sse2MatchesTheScalarModel)
{
    const PotardBlockKernels* sse2 = PotardBlockKernels::Sse2();
    if (!sse2)
        GTEST_SKIP() << "processor without SSE2";
    ExpectSameLanes(*sse2, 2e-6f);
}

TEST(BlockKernelLevels, Avx2MatchesTheScalarModel)
{
    const PotardBlockKernels* avx2 = PotardBlockKernels::Avx2();
    if (!avx2)
        GTEST_SKIP() << "processor without AVX2";
    ExpectSameLanes(*avx2, 2e-6f);
}

TEST(BlockKernelLevels, Avx2TakesPairsOfGroupsAndALoneOne)
{
    // Seven groups: one step of four, one pair and a lone group, each lane as the model maps it;
    // the values after the last whole group stay as they were.
    const PotardBlockKernels* avx2 = PotardBlockKernels::Avx2();
    if (!avx2)
        GTEST_SKIP() << "processor without AVX2";
    std::vector<float> fast(7 * 4 + 3);
    for (std::size_t i = 0; i < fast.size(); ++i)
        fast[i] = static_cast<float>(i) / static_cast<float>(fast.size());
    std::vector<float> scalar = fast;
    const std::vector<float> input = fast;
    for (std::size_t groups = 1; groups <= 7; ++groups)
    {
        fast = scalar = input;
        avx2->polynomial(fast.data(), groups, 2.5f);
        PotardBlockKernels::ScalarModel().polynomial(scalar.data(), groups, 2.5f);
        for (std::size_t i = 0; i < fast.size(); ++i)
            ASSERT_EQ(Bits(fast[i]), Bits(i < groups * 4 ? scalar[i] : input[i]))
                << groups << " groups, " << i;
    }
}

TEST(BlockKernelLevels, ActiveIsTheBestAvailable)
{
    const PotardBlockKernels* avx2 = PotardBlockKernels::Avx2();
    const PotardBlockKernels* sse2 = PotardBlockKernels::Sse2();
    EXPECT_EQ(&PotardBlockKernels::Active(), avx2 ? avx2 : sse2 ? sse2 : &PotardBlockKernels::ScalarModel());
}

} // namespace
