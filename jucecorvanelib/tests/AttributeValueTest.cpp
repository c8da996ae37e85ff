// Strict conversions of attribute values and their messages.

#include "jucecorvanelib/src/DeclarativeUI/AttributeValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Op = std::function<std::string(const AttributeValue&)>;

template <typename T> std::string Text(T value)
{
    return std::to_string(value);
}

// Runs a conversion and describes its result or its exception as one text.
std::string Outcome(const AttributeValue& value, const Op& op)
{
    try
    {
        return op(value);
    }
    catch (const std::out_of_range& e)
    {
        return std::string("out_of_range: ") + e.what();
    }
    catch (const std::invalid_argument& e)
    {
        return std::string("invalid_argument: ") + e.what();
    }
}

const Op asBool = [](const AttributeValue& v) { return std::string(v.AsBool() ? "true" : "false"); };
const Op asInt64 = [](const AttributeValue& v) { return Text(v.AsInt64()); };
const Op asUInt64 = [](const AttributeValue& v) { return Text(v.AsUInt64()); };
const Op asInt = [](const AttributeValue& v) { return Text(v.AsInt()); };
const Op asUnsigned = [](const AttributeValue& v) { return Text(v.AsUnsigned()); };
const Op asDouble = [](const AttributeValue& v) { return Text(v.AsDouble()); };
const Op asFloat = [](const AttributeValue& v) { return Text(v.AsFloat()); };
const Op asString = [](const AttributeValue& v) { return v.AsString(); };
const Op asColour = [](const AttributeValue& v) { return Text(v.AsColour().argb); };
const Op toColour = [](const AttributeValue& v) { return Text(v.ToColour().argb); };

struct ConversionCase
{
    const char* what;
    AttributeValue value;
    Op op;
    std::string expected;
};

const double nan = std::numeric_limits<double>::quiet_NaN();
const double twoTo63 = 9223372036854775808.0;
const ArgbColour teal(0xFF102030u);

TEST(AttributeValue, ConversionsAndTheirMessages)
{
    const std::vector<ConversionCase> cases = {
        {"int64 beyond int", std::int64_t(3000000000), asInt64, "3000000000"},
        {"int64 beyond int", std::int64_t(3000000000), asInt,
         "out_of_range: Attribute value '3000000000' doesn't fit in an int."},
        {"negative to uint64", -1, asUInt64, "out_of_range: Attribute value '-1' doesn't fit in an uint64."},
        {"2^63 unsigned to int64", std::uint64_t(1) << 63, asInt64,
         "out_of_range: Attribute value '9223372036854775808' doesn't fit in an int64."},
        {"2^32 to unsigned", std::uint64_t(1) << 32, asUnsigned,
         "out_of_range: Attribute value '4294967296' doesn't fit in an unsigned."},
        {"double 2^63 to int64", twoTo63, asInt64,
         "out_of_range: Attribute value '9223372036854775808.000000' doesn't fit in an int64."},
        {"double -2^63 to int64", -twoTo63, asInt64, "-9223372036854775808"},
        {"double -0.5 to int64", -0.5, asInt64, "0"},
        {"double -0.5 to uint64", -0.5, asUInt64,
         "out_of_range: Attribute value '-0.500000' doesn't fit in an uint64."},
        {"double -0.0 to int64", -0.0, asInt64, "0"},
        {"double -0.0 to uint64", -0.0, asUInt64, "0"},
        {"NaN to bool", nan, asBool, "false"},
        {"NaN to int64", nan, asInt64, "out_of_range: Attribute value 'nan' doesn't fit in an int64."},
        {"huge double to float", 1e39, asFloat,
         "out_of_range: Attribute value '" + Text(1e39) + "' doesn't fit in a float."},
        {"NaN to float", nan, asFloat, "out_of_range: Attribute value 'nan' doesn't fit in a float."},
        {"bool to int", true, asInt, "1"},
        {"bool to double", true, asDouble, Text(1.0)},
        {"double to bool", 0.25, asBool, "true"},
        {"colour to bool", teal, asBool,
         "invalid_argument: Colour attribute 'FF102030' can't convert to bool"},
        {"colour to int64", teal, asInt64,
         "invalid_argument: Colour attribute 'FF102030' can't convert to int"},
        {"colour to uint64", teal, asUInt64,
         "invalid_argument: Colour attribute 'FF102030' can't convert to int"},
        {"colour to double", teal, asDouble,
         "invalid_argument: Colour attribute 'FF102030' can't convert to double"},
        {"colour to string", teal, asString,
         "invalid_argument: Colour attribute 'FF102030' can't implicitly convert to string. Use ToString()."},
        {"number to string", 7, asString,
         "invalid_argument: Number attribute '7' can't implicitly convert to string. Use ToString()."},
        {"bool to string", true, asString,
         "invalid_argument: Number attribute '1' can't implicitly convert to string. Use ToString()."},
        {"number to colour", 7, asColour,
         "invalid_argument: Number attribute '7' can't convert to juce::Colour."},
        {"text to bool", "abc", asBool,
         "invalid_argument: std::string attribute 'abc' can't convert to bool."},
        {"text to int", "12", asInt,
         "invalid_argument: std::string attribute '12' can't implicitly convert to int. Use ToInt()"},
        {"text to unsigned", "abc", asUInt64,
         "invalid_argument: std::string attribute 'abc' can't implicitly convert to unsigned. Use "
         "ToUnsigned()"},
        {"text to double", "abc", asDouble,
         "invalid_argument: std::string attribute 'abc' can't implicitly convert to double. Use ToDouble()"},
        {"text to colour", "abc", asColour,
         "invalid_argument: std::string attribute 'abc' can't implicitly convert to Colour. Use ToColour()"},
        {"hex with #", "#FF102030", toColour, Text(0xFF102030u)},
        {"six digits leave alpha 0", "102030", toColour, Text(0x00102030u)},
        {"0x prefix", "0x80FF0000", toColour, Text(0x80FF0000u)},
        {"last eight digits count", "123456789", toColour, Text(0x23456789u)},
        {"no digits", "zzz", toColour, "0"},
        {"colour stays", teal, toColour, Text(0xFF102030u)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.value, c.op), c.expected) << c.what;
}

TEST(AttributeValue, TextsAreReferencedOrOwned)
{
    const std::string member = "title";
    const AttributeValue referenced{std::cref(member)};
    EXPECT_EQ(&referenced.AsString(), &member);
    EXPECT_EQ(referenced.GetKind(), AttributeKind::String);
    const AttributeValue copy = referenced;
    EXPECT_EQ(&copy.AsString(), &member);
    EXPECT_EQ(referenced, AttributeValue(std::string("title")));
    EXPECT_EQ(AttributeValue("x").AsStringView(), "x");
}

TEST(AttributeValue, EqualityComparesWithinOneKind)
{
    EXPECT_NE(AttributeValue(true), AttributeValue(1));
    EXPECT_NE(AttributeValue(1), AttributeValue(1u));
    EXPECT_NE(AttributeValue(1), AttributeValue(1.0));
    EXPECT_EQ(AttributeValue(nan), AttributeValue(nan));
    EXPECT_EQ(AttributeValue(nan), AttributeValue(1.0)); // unordered counts as equal
    EXPECT_NE(AttributeValue(0.5), AttributeValue(0.25));
    EXPECT_EQ(AttributeValue(teal), AttributeValue(ArgbColour(0xFF102030u)));
    EXPECT_NE(AttributeValue("a"), AttributeValue("ab"));
}

TEST(AttributeValue, ExplicitTextConversionsIgnoreTheLocale)
{
    EXPECT_EQ(AttributeValue("-12").ToInt(), -12);
    EXPECT_EQ(AttributeValue(" 4000000000 ").ToUnsigned(), 4000000000u);
    EXPECT_DOUBLE_EQ(AttributeValue("0.25").ToDouble(), 0.25);
    EXPECT_EQ(AttributeValue(7).ToInt(), 7);
    EXPECT_THROW(AttributeValue("1.5x").ToDouble(), std::invalid_argument);
    EXPECT_THROW(AttributeValue("3000000000").ToInt(), std::out_of_range);
    EXPECT_EQ(AttributeValue(0.1).ToString(), "0.1");
    EXPECT_EQ(AttributeValue(teal).ToString(), "FF102030");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
