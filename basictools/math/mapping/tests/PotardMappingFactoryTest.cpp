#include "basictools/math/mapping/PotardMappingUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <exception>
#include <string>

using namespace Corvane::MappingTools;
using namespace Corvane::MappingTools::PotardMappingUtils;

namespace
{

const std::string kWellFormedHint =
    " - Expected: Type(Order,Rizovi), where order is a float and type can be X,InvX,Exp,BipolarExp,BipolarX";

// The message part of the exception text, before the "(file:line)" the exception appends.
std::string FailureOf(const std::string& tag)
{
    try
    {
        CreateMappingFromName(tag, -1, 0.0f, 1.0f);
    }
    catch (const std::exception& e)
    {
        const std::string text = e.what();
        const std::size_t location = text.rfind('(');
        return location == std::string::npos ? text : text.substr(0, location);
    }
    return "";
}

TEST(MappingTag, ReadsOrderLikeTheStandardConversion)
{
    struct Case
    {
        const char* tag;
        float order;
    } const cases[] = {{"X", 1.0f},         {"X(2)", 2.0f},  {"X(2,0.3)", 2.0f}, {"X(2abc)", 2.0f},
                       {"X(1e3)", 1000.0f}, {"X( 2)", 2.0f}, {"X(2]", 2.0f},     {"X(-0.5)", -0.5f},
                       {"X(+3)", 3.0f},     {"X(.5)", 0.5f}};
    for (const Case& c : cases)
    {
        const PotardMappingHolder holder = CreateMappingFromName(c.tag, -1, 0.0f, 1.0f);
        EXPECT_EQ(holder.kind, 3) << c.tag;
        EXPECT_EQ(holder.current->GetOrder(), c.order) << c.tag;
    }
}

TEST(MappingTag, NumbersIgnoreTheLocaleDecimalSeparator)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    float order = 0.0f;
    float rizovi = 0.0f;
    ParseMappingParameters("X(2.5,0.25)", order, rizovi);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(order, 2.5f);
    EXPECT_EQ(rizovi, 0.25f);
}

TEST(MappingTag, MalformedParametersNameTheWholeTag)
{
    for (const char* tag :
         {"X(abc)", "X()", "X(,3)", "X(2,)", "X(2", "Foo(abc)", "linear(abc)", "X(1e99)", "X(+-1)"})
        EXPECT_EQ(FailureOf(tag), std::string("Not well formed mapping tag ") + tag + kWellFormedHint) << tag;
}

TEST(MappingTag, UnknownNamesAndBadRanges)
{
    EXPECT_EQ(FailureOf("Foo"), "Potard Mapping not found Foo");
    EXPECT_EQ(FailureOf("x(2)"), "Potard Mapping not found x(2)");
    EXPECT_EQ(FailureOf("X((2))"), "Potard Mapping not found X((2))");
    EXPECT_EQ(FailureOf("Inverse"), "Max value must be bigger than min value");
    for (const char* tag : {"Inverse(-1,1)", "Inverse(0,5)", "Inverse(-5,0)"})
        EXPECT_EQ(FailureOf(tag), "Inverse Mapping range should not cross 0 value") << tag;
    for (const char* tag : {"Inverse(5,1)", "Inverse(-1,-5)"})
        EXPECT_EQ(FailureOf(tag), "Max value must be bigger than min value") << tag;
    EXPECT_EQ(FailureOf("Inverse(20,20000)"), "");
    EXPECT_EQ(FailureOf("Inverse(-20,-2)"), "");
}

TEST(MappingTag, FixedCurvesIgnoreTheirParameters)
{
    EXPECT_EQ(CreateMappingFromName("VuMeter(abc)", -1, 0, 1).kind, 11);
    EXPECT_EQ(CreateMappingFromName("PotA(7)", -1, 0, 1).current->GetOrder(), 4.429489f);
    EXPECT_EQ(CreateMappingFromName("MixerTime(", -1, 0, 1).kind, 10);
}

TEST(MappingTag, NamesResolveToTheirNumbers)
{
    struct Case
    {
        const char* tag;
        unsigned number;
        int kind;
    } const cases[] = {{"linear", 1, 1},
                       {"X(2)", 2, 3},
                       {"InvX(2)", 3, 4},
                       {"Exp(2)", 4, 5},
                       {"BipolarExp(2)", 5, 6},
                       {"BipolarX(2)", 6, 7},
                       {"BipolarVariableRizoviInvPow(2)", 7, 8},
                       {"PotA", 8, 5},
                       {"EnveloppeTime", 9, 9},
                       {"MixerTime", 10, 10},
                       {"VuMeter", 11, 11},
                       {"Harmonic(4)", 12, 12},
                       {"reverse", 13, 2},
                       {"PiecewiseLinear(0.2)", 14, 13},
                       {"Inverse(1,10)", 15, 14},
                       {"StToFreq(440,13)", 16, 15}};
    for (const Case& c : cases)
    {
        float order = 0.0f;
        float rizovi = 0.0f;
        EXPECT_EQ(ResolveMappingTag(c.tag, order, rizovi), c.number) << c.tag;
        PotardMappingHolder holder;
        CreateMappingFromKind(holder, c.number, order, rizovi);
        EXPECT_EQ(holder.kind, c.kind) << c.tag;
        EXPECT_EQ(holder.kind, CreateMappingFromName(c.tag, -1, 0, 1).kind) << c.tag;
    }
}

TEST(MappingFactory, NumbersAndHolderFields)
{
    PotardMappingHolder holder;
    CreateMappingFromKind(holder, 0, 5.0f, 5.0f);
    EXPECT_EQ(holder.kind, 1);
    try
    {
        CreateMappingFromKind(holder, 17, 1.0f, 0.5f);
        FAIL() << "17 accepted";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Potard Mapping not found.(", 0), 0u) << e.what();
    }
    // A failed build leaves the holder as it was.
    PotardMappingHolder kept = CreateMappingFromName("X(3)", -1, 0, 1);
    EXPECT_THROW(CreateMappingFromKind(kept, 15, -1.0f, 1.0f), std::exception);
    EXPECT_EQ(kept.kind, 3);
    EXPECT_EQ(kept.current->Map(0.5f), 0.125f);

    const PotardMappingHolder forced(0, 2, -10.0f, 10.0f, 1.0f, 0.5f);
    EXPECT_EQ(forced.minimum, 0.0f);
    EXPECT_EQ(forced.maximum, 1.0f);
    EXPECT_EQ(forced.precision, 2);
    EXPECT_EQ(forced.finePrecision, 2);
    const PotardMappingHolder ranged(2, 1, -10.0f, 10.0f, 2.0f, 0.5f);
    EXPECT_EQ(ranged.kind, 3);
    EXPECT_EQ(ranged.minimum, -10.0f);
    EXPECT_EQ(ranged.maximum, 10.0f);

    const PotardMappingHolder named = CreateMappingFromName("Harmonic(3)", 4, 2.0f, 9.0f);
    EXPECT_EQ(named.precision, 4);
    EXPECT_EQ(named.finePrecision, 4);
    EXPECT_FALSE(named.inverted);
    EXPECT_TRUE(named.hasOwnRange);
    EXPECT_EQ(named.minimum, 2.0f);
    EXPECT_EQ(named.maximum, 9.0f);
}

} // namespace
