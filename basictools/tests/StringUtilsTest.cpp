#include "basictools/stlutils/StringUtils.h"
#include "basictools/Version.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <regex>

using namespace Corvane;
using namespace Corvane::stlutils;
using Parts = std::vector<std::string>;

TEST(Split, AnyOfAndWholeSeparatorModes)
{
    const struct
    {
        const char* text;
        const char* separator;
        bool whole;
        std::size_t max;
        Parts expected;
    } cases[] = {
        {"a,b,,c", ",", false, unlimited, {"a", "b", "c"}},
        {",a,b,", ",", false, unlimited, {"a", "b"}},
        {",,,", ",", false, unlimited, {}},
        {"", ",", false, unlimited, {}},
        {"a b", "", false, unlimited, {"a b"}},
        {"1.2_3", "._", false, unlimited, {"1", "2", "3"}},
        {"a,b,c", ",", false, 2, {"a", "b"}},
        {"a,b", ",", false, 0, {}},
        {"a,b,,c", ",", true, unlimited, {"a", "b", "", "c"}},
        {",a", ",", true, unlimited, {"a"}},
        {"a,", ",", true, unlimited, {"a", ""}},
        {"a,b,c", ",", true, 2, {"a", "b"}},
        {"", ",", true, unlimited, {""}},
        {"x::y::z", "::", true, unlimited, {"x", "y", "z"}},
        {"a,b", ",", true, 0, {}},
    };
    for (const auto& c : cases)
    {
        Parts parts;
        split(c.text, parts, c.separator, c.whole, c.max);
        EXPECT_EQ(parts, c.expected) << c.text << " / " << c.separator << " whole " << c.whole;
        std::vector<std::string_view> views;
        split_view(c.text, views, c.separator, c.whole, c.max);
        EXPECT_EQ(Parts(views.begin(), views.end()), c.expected) << c.text;
    }
}

TEST(Split, AppendsWithoutClearing)
{
    Parts parts{"kept"};
    split("x,y", parts, ",");
    EXPECT_EQ(parts, (Parts{"kept", "x", "y"}));
}

TEST(Replace, NeverSearchesInsertedText)
{
    std::string text = "aaa";
    EXPECT_TRUE(replace_all_v2(text, "a", "aa"));
    EXPECT_EQ(text, "aaaaaa");
    text = "abc";
    EXPECT_FALSE(replace_all_v2(text, "x", "y"));
    EXPECT_EQ(text, "abc");

    bool replaced = true;
    EXPECT_EQ(replace_all("a/./b/./c", "/./", "/", replaced), "a/b/c");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(replace_all("abc", "x", "y", replaced), "abc");
    EXPECT_FALSE(replaced);
}

TEST(Replace, KeysByNumbers)
{
    const std::map<std::string, double> values{{"x", 0.5}, {"width", 1234567.0}, {"pi", 3.14159265}};
    EXPECT_EQ(replace_keys_by_numbers("x+width*pi", values, {}), "0.5+1.23457e+06*3.14159");
    EXPECT_EQ(replace_keys_by_numbers("x+pi", values, {"pi"}), "0.5+pi");
}

TEST(Trim, RemovesTheSetAtBothEnds)
{
    EXPECT_EQ(trim("  x  ", " "), "x");
    EXPECT_EQ(trim("xx", "x"), "");
    EXPECT_EQ(trim("", " "), "");
    EXPECT_EQ(trim(" a b ", ""), " a b ");
    EXPECT_EQ(trim("\t\na b\n", "\t\n"), "a b");
}

TEST(IsNumber, WholeTextMustBeOneFloat)
{
    for (const char* yes : {"12", "-3.5", "+1", "1e5", "7.", "1.5"})
        EXPECT_TRUE(is_number(yes)) << yes;
    for (const char* no : {"", " 1", "1 ", "0x10", "1,5", " 1.5", "abc", "-"})
        EXPECT_FALSE(is_number(no)) << no;
}

TEST(StartsWithNoCase, IgnoresCaseOnBothSidesAndNeedsTheWholePrefix)
{
    EXPECT_TRUE(starts_with_no_case("HTTPS://host", "https://"));
    EXPECT_TRUE(starts_with_no_case("https://host", "HTTPS://"));
    EXPECT_TRUE(starts_with_no_case("mailto:", "mailto:"));
    EXPECT_FALSE(starts_with_no_case("http", "https://"));
    EXPECT_FALSE(starts_with_no_case("httpx://host", "https://"));
    EXPECT_TRUE(starts_with_no_case("anything", ""));
}

TEST(NaturalLess, OrdersNumbersByValue)
{
    const struct
    {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"a2", "a10", true},   {"a10", "a2", false}, {"", "a", true},           {"a", "", false},
        {"B", "a", false},     {"a", "B", true},     {"file9", "file10", true}, {"File2", "file3", true},
        {"01", "1", true},     {"1", "01", false},   {"a1b", "a1c", false},     {"a1c", "a1b", false},
        {"abc", "abcd", true}, {"x5", "xa", true},   {"xa", "x5", false},       {"same", "same", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(natural_less(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(NaturalLess, OverlongNumberCountsAsLargest)
{
    EXPECT_TRUE(natural_less("v5", "v99999999999999999999999"));
    EXPECT_FALSE(natural_less("v99999999999999999999999", "v5"));
}

TEST(RandomHex, ReplacesOnlyPercentSigns)
{
    const std::string made = random_hex_string("x-%%");
    EXPECT_TRUE(std::regex_match(made, std::regex("x-[0-9a-f]{2}"))) << made;
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(random_hex_string("%%%%%%%%"));
    EXPECT_GT(seen.size(), 1u);
}

TEST(AfterLastOf, CutsAtTheLastMember)
{
    EXPECT_STREQ(after_last_of("/src/a/File.cpp", "/"), "File.cpp");
    EXPECT_STREQ(after_last_of("ns::Class::Method", ":"), "Method");
    EXPECT_STREQ(after_last_of("plain", "/"), "plain");
    EXPECT_STREQ(after_last_of("a/b", ""), "a/b");
    EXPECT_STREQ(after_last_of("a/b\\c", "/\\"), "c");
    EXPECT_STREQ(after_last_of("dir/", "/"), "");
    static_assert(after_last_of("x/y", "/")[0] == 'y');
}

TEST(Join, RangesAndContainers)
{
    const Parts parts{"1", "2", "3"};
    EXPECT_EQ(join(".", parts.begin(), parts.end()), "1.2.3");
    EXPECT_EQ(join(parts.begin(), parts.end(), ", "), "1, 2, 3");
    EXPECT_EQ(join(parts, ","), "1,2,3");
    EXPECT_EQ(join(",", parts), "1,2,3");
    EXPECT_EQ(join(",", Parts{}), "");
    EXPECT_EQ(join(Parts{"only"}, ","), "only");
    const std::list<std::string_view> views{"a", "b"};
    EXPECT_EQ(join(views, "+"), "a+b");
    try
    {
        join(",", parts.end(), parts.begin());
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "stlutils::join : end must be reachable from begin");
    }
}

TEST(FloatToString, RoundsThenPrints)
{
    const struct
    {
        float value;
        int precision;
        const char* text;
    } cases[] = {
        {0.0001f, -1, "0.00"}, {0.5f, -1, "0.500"},    {5.0f, -1, "5.00"},    {50.0f, -1, "50.0"},
        {500.0f, -1, "500"},   {-0.5f, -1, "-0.500"},  {2.5f, 0, "3"},        {-2.5f, 0, "-3"},
        {1.25f, 1, "1.3"},     {0.00001f, 3, "0.000"}, {-0.0001f, 2, "0.00"}, {12.34567f, 4, "12.3457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(float_to_string(c.value, c.precision), c.text) << c.value << " / " << c.precision;
}

TEST(JsonNesting, CountsOnlyStructure)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json_nesting_within(nested(32), 32));
    EXPECT_FALSE(json_nesting_within(nested(33), 32));
    EXPECT_FALSE(json_nesting_within(std::string(100000, '['), 32));
    EXPECT_TRUE(json_nesting_within(R"({"a":"[[[[\"[[[["})", 2));
}

TEST(ParseVersion, ReadsUpToThreeNumbers)
{
    const struct
    {
        const char* text;
        Version expected;
    } cases[] = {
        {"2.5.1.7", {2, 5, 1}}, {"3", {3, 0, 0}}, {"1.x.2", {1, 0, 2}},
        {"1..2", {1, 2, 0}},    {"", {0, 0, 0}},  {" 4.-1.9z", {4, -1, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseVersion(c.text), c.expected) << c.text;
}

TEST(Version, OrdersLexicographically)
{
    EXPECT_LT((Version{1, 9, 1}), (Version{1, 10, 0}));
    EXPECT_LT((Version{1, 2, 3}), (Version{2, 0, 0}));
    EXPECT_GT((Version{1, 2, 4}), (Version{1, 2, 3}));
    EXPECT_EQ((Version{1, 2, 3}), (Version{1, 2, 3}));
    EXPECT_LE((Version{1, 2, 3}), (Version{1, 2, 3}));
    EXPECT_NE((Version{1, 2, 3}), (Version{1, 2, 0}));
}
