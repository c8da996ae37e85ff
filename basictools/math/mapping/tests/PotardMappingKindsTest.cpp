#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace Corvane::MappingTools;
using namespace Corvane::MappingTools::PotardMappingUtils;

namespace
{

struct Point
{
    const char* tag;
    enum Direction
    {
        kMap,
        kUnmap
    } direction;
    float input;
    float expected;
    float tolerance;
};

std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << p.tag << (p.direction == Point::kMap ? " Map(" : " Unmap(") << p.input << ")";
}

class MappingPoints : public ::testing::TestWithParam<Point>
{
};

TEST_P(MappingPoints, GivesTheCurveValue)
{
    const Point& p = GetParam();
    const PotardMappingHolder holder = CreateMappingFromName(p.tag, -1, 0.0f, 1.0f);
    const float got =
        p.direction == Point::kMap ? holder.current->Map(p.input) : holder.current->Unmap(p.input);
    if (std::isinf(p.expected))
        EXPECT_EQ(got, p.expected);
    else
        EXPECT_NEAR(got, p.expected, p.tolerance);
}

constexpr float kExact = 0.0f;
constexpr float kRounding = 2e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MappingPoints,
    ::testing::Values(
        Point{"linear", Point::kMap, 0.3f, 0.3f, kExact}, Point{"reverse", Point::kMap, 0.25f, 0.75f, kExact},
        Point{"reverse", Point::kUnmap, 0.75f, 0.25f, kExact},
        Point{"X(2)", Point::kMap, 0.5f, 0.25f, kExact}, Point{"X(2)", Point::kUnmap, 0.25f, 0.5f, kExact},
        Point{"InvX(2)", Point::kMap, 0.5f, 0.75f, kExact},
        Point{"InvX(2)", Point::kUnmap, 0.75f, 0.5f, kExact},
        Point{"PotA", Point::kMap, 0.5f, 0.0984f, 1e-4f}, Point{"PotA", Point::kMap, 1.0f, 1.0f, 1e-5f},
        Point{"Exp(3)", Point::kMap, 0.0f, 0.0f, kExact}, Point{"Exp(3)", Point::kMap, 1.0f, 1.0f, kRounding},
        Point{"Exp(-3)", Point::kMap, 1.0f, 1.0f, kRounding},
        Point{"Exp(3)", Point::kUnmap, 1.0f, 1.0f, kRounding},
        Point{"BipolarExp(3)", Point::kMap, 0.5f, 0.5f, kExact},
        Point{"BipolarExp(3)", Point::kMap, 0.0f, 0.0f, kRounding},
        Point{"BipolarExp(3)", Point::kMap, 1.0f, 1.0f, kRounding},
        Point{"BipolarExp(3)", Point::kUnmap, 1.0f, 1.0f, kRounding},
        Point{"BipolarExp(3)", Point::kUnmap, 0.0f, 0.0f, kRounding},
        Point{"BipolarX(2)", Point::kMap, 0.25f, 0.375f, kExact},
        Point{"BipolarX(2)", Point::kMap, 0.75f, 0.625f, kExact},
        Point{"BipolarX(2)", Point::kUnmap, 0.375f, 0.25f, kRounding},
        Point{"BipolarVariableRizoviInvPow(2,0.25)", Point::kMap, 0.25f, 0.25f, kExact},
        Point{"BipolarVariableRizoviInvPow(2,0.25)", Point::kMap, 0.125f, 0.0625f, kExact},
        Point{"BipolarVariableRizoviInvPow(2,0.25)", Point::kMap, 0.625f, 0.8125f, kRounding},
        Point{"BipolarVariableRizoviInvPow(2,0.25)", Point::kUnmap, 0.8125f, 0.625f, kRounding},
        Point{"EnveloppeTime", Point::kMap, 0.5f, 0.037835404f, kExact},
        Point{"EnveloppeTime", Point::kMap, 1.5f, 1.0f, kExact},
        Point{"EnveloppeTime", Point::kMap, -0.2f, 0.0f, kExact},
        Point{"EnveloppeTime", Point::kMap, 0.99999994f, 1.0f, 1e-5f},
        Point{"EnveloppeTime", Point::kUnmap, 0.037835404f, 0.5f, kRounding},
        Point{"EnveloppeTime", Point::kUnmap, std::nanf(""), 0.0f, kExact},
        Point{"MixerTime", Point::kMap, 0.0f, 0.0f, kExact},
        Point{"MixerTime", Point::kMap, 1.0f, 1.0f, kExact},
        Point{"MixerTime", Point::kMap, 0.5f, 0.028821716f, kRounding},
        Point{"MixerTime", Point::kUnmap, -0.1f, 0.0f, kExact},
        Point{"MixerTime", Point::kUnmap, 0.55262184f, 8.0f / 9.0f, kRounding},
        Point{"VuMeter", Point::kUnmap, 0.0f, 0.0f, kExact},
        Point{"VuMeter", Point::kUnmap, 1.0f / 3.0f, 0.5f, kRounding},
        Point{"VuMeter", Point::kUnmap, 0.45f, 0.64f, kRounding},
        Point{"VuMeter", Point::kUnmap, 2.0f, 1.0f, kExact},
        Point{"VuMeter", Point::kUnmap, -0.2f, -0.3f, kRounding},
        Point{"VuMeter", Point::kMap, 1.0f, 1.0f, kExact}, Point{"VuMeter", Point::kMap, 0.5f, 0.0f, kExact},
        Point{"Harmonic(4)", Point::kMap, 0.0f, 0.25f, kExact},
        Point{"Harmonic(4)", Point::kMap, 0.5f, 1.0f, kExact},
        Point{"Harmonic(4)", Point::kMap, 1.0f, 4.0f, kExact},
        Point{"Harmonic(4)", Point::kUnmap, 1.0f, 0.5f, kExact},
        Point{"Harmonic(4)", Point::kUnmap, 2.5f, 0.75f, kExact},
        Point{"Harmonic(4)", Point::kUnmap, 0.25f, 0.0f, kRounding},
        Point{"PiecewiseLinear(0.2)", Point::kMap, 0.75f, 0.2f, kRounding},
        Point{"PiecewiseLinear(0.2)", Point::kMap, 1.0f, 1.0f, kExact},
        Point{"PiecewiseLinear(0.2)", Point::kMap, 0.375f, 0.1f, kRounding},
        Point{"PiecewiseLinear(0.2)", Point::kUnmap, 2.0f, 1.0f, kExact},
        Point{"PiecewiseLinear(0.2)", Point::kUnmap, -1.0f, 0.0f, kExact},
        Point{"PiecewiseLinear(0.2)", Point::kUnmap, 0.6f, 0.875f, kRounding},
        Point{"Inverse(1,10)", Point::kMap, 0.0f, 1.0f, kRounding},
        Point{"Inverse(1,10)", Point::kMap, 1.0f, 0.0f, kRounding},
        Point{"Inverse(1,10)", Point::kUnmap, 1.0f, 0.0f, kRounding},
        Point{"Inverse(1,10)", Point::kUnmap, 0.0f, 1.0f, kRounding},
        // Reciprocal 0.55 lies halfway between 1/10 and 1/1: value 1/0.55, normalised by 1..10.
        Point{"Inverse(1,10)", Point::kMap, 0.5f, (1.0f / 0.55f - 1.0f) / 9.0f, kRounding},
        Point{"StToFreq(440,13)", Point::kMap, 0.0f, 440.0f, kExact},
        Point{"StToFreq(440,13)", Point::kMap, 1.0f, 880.0f, kExact},
        Point{"StToFreq(440,13)", Point::kMap, 0.25f, 523.2511f, 1e-3f},
        Point{"StToFreq(440,13)", Point::kUnmap, 880.0f, 1.0f, kRounding}));

TEST(MappingOwnRange, OnlyHarmonicSemitonesAndTablesGiveFinalValues)
{
    const char* const tags[] = {"linear",
                                "reverse",
                                "X(2)",
                                "InvX(2)",
                                "Exp(2)",
                                "PotA",
                                "BipolarExp(2)",
                                "BipolarX(2)",
                                "BipolarVariableRizoviInvPow(2)",
                                "EnveloppeTime",
                                "MixerTime",
                                "VuMeter",
                                "Harmonic(4)",
                                "PiecewiseLinear(0.2)",
                                "Inverse(1,10)",
                                "StToFreq(440,13)"};
    for (const char* tag : tags)
    {
        const PotardMappingHolder holder = CreateMappingFromName(tag, -1, 0.0f, 1.0f);
        const bool own = holder.kind == 12 || holder.kind == 15;
        EXPECT_EQ(holder.hasOwnRange, own) << tag;
        EXPECT_EQ(holder.current->HasOwnRange(), own) << tag;
    }
    const TablePotardMapping table({0.0f, 1.0f});
    EXPECT_TRUE(PotardMappingHolder(&table).hasOwnRange);
}

TEST(MappingParameters, OrderAndRizoviAsStored)
{
    struct Case
    {
        const char* tag;
        int kind;
        float order;
        float rizovi;
    } const cases[] = {
        {"X(2,0.3)", 3, 2.0f, 0.0f},
        {"Exp", 5, 1.0f, 0.0f},
        {"PotA", 5, 4.429489f, 0.0f},
        {"BipolarVariableRizoviInvPow(3)", 8, 3.0f, 0.5f},
        {"BipolarVariableRizoviInvPow(3,0.25)", 8, 3.0f, 0.25f},
        {"Inverse(20,20000)", 14, 20.0f, 20000.0f},
        {"StToFreq(440,13)", 15, 440.0f, 13.0f},
        {"Harmonic(4)", 12, 4.0f, 0.0f},
        {"EnveloppeTime", 9, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        const PotardMappingHolder holder = CreateMappingFromName(c.tag, -1, 0.0f, 1.0f);
        EXPECT_EQ(holder.kind, c.kind) << c.tag;
        EXPECT_EQ(holder.current->GetOrder(), c.order) << c.tag;
        EXPECT_EQ(holder.current->GetRizovi(), c.rizovi) << c.tag;
    }
    // "Exp" alone: k = 1 and s = 1 / (e - 1).
    EXPECT_NEAR(CreateMappingFromName("Exp", -1, 0, 1).current->Map(0.5f), (std::exp(0.5f) - 1.0f) * 0.58198f,
                1e-5f);
}

TEST(TableMapping, InterpolatesBetweenEquallySpacedValues)
{
    const TablePotardMapping table({0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(table.Map(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(table.Map(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(table.Unmap(0.75f), 0.75f);
    EXPECT_EQ(table.Unmap(-1.0f), 0.0f);
    EXPECT_EQ(table.Unmap(std::nanf("")), 0.0f);
    EXPECT_EQ(table.Unmap(2.0f), kInf);
    EXPECT_EQ(table.GetFirstValue(), 0.0f);
    EXPECT_EQ(table.GetLastValue(), 1.0f);

    const TablePotardMapping uneven({-1.0f, 0.0f, 4.0f, 5.0f});
    EXPECT_FLOAT_EQ(uneven.Map(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(uneven.Unmap(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(uneven.Unmap(4.5f), 5.0f / 6.0f);
}

TEST(TableMapping, PositionsOutsideTheTravelStayOnTheTable)
{
    // Positions index the table: out-of-range and not-a-number ones must not read past its ends.
    const TablePotardMapping table({0.1f, 0.2f, 0.4f});
    EXPECT_FLOAT_EQ(table.Map(7.0f), 0.4f);
    EXPECT_FLOAT_EQ(table.Map(-3.0f), 0.1f);
    EXPECT_FLOAT_EQ(table.Map(std::nanf("")), 0.1f);
    alignas(16) float block[8] = {7.0f, -3.0f, 1e30f, -1e30f, 0.5f, 1.0f, 0.0f, 0.25f};
    table.MapBlock(block, 8);
    const float expected[8] = {0.4f, 0.1f, 0.4f, 0.1f, 0.2f, 0.4f, 0.1f, 0.15f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(block[i], expected[i]) << i;
}

TEST(TableMapping, RefusesEmptyAndNotIncreasingLists)
{
    const auto message = [](const std::vector<float>& values)
    {
        try
        {
            TablePotardMapping table(values);
        }
        catch (const std::invalid_argument& e)
        {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message({}), "TablePotardMapping: empty table.");
    EXPECT_EQ(message({0.0f, 0.5f, 0.5f}), "TablePotardMapping: table is not striclty increasing.");
    EXPECT_EQ(message({1.0f, 0.5f}), "TablePotardMapping: table is not striclty increasing.");
    EXPECT_EQ(message({0.5f}), "no exception");
}

} // namespace
