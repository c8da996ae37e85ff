#include "httploom/v1/CsvToJsonArray.h"
#include "httploom/v1/JsonValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Corvane::HttpLoom
{
namespace
{

using LoomApi::Value;
using nlohmann::json;

TEST(JsonValueTest, DigitRunsBecomeOneCharacter)
{
    EXPECT_EQ(ReplaceNumbersWithChar("/monitoring/phones/12/volume", 'i'), "/monitoring/phones/i/volume");
    EXPECT_EQ(ReplaceNumbersWithChar("/a1b22c/3", 'i'), "/aibic/i");
    EXPECT_EQ(ReplaceNumbersWithChar("/clock/sample_rate", 'i'), "/clock/sample_rate");
}

TEST(JsonValueTest, ListFormatBothWays)
{
    CsvToJsonArray csv;
    EXPECT_EQ(csv.ToJson(Value(std::string("a,,b"))), json::parse(R"(["a","","b"])"));
    EXPECT_EQ(csv.ToJson(Value(std::string("a,"))), json::parse(R"(["a",""])"));
    EXPECT_TRUE(csv.ToJson(Value(std::string())).is_null());
    EXPECT_TRUE(csv.ToJson(Value(3)).is_null());
    std::map<std::string, std::string> map{{"k", "p,q"}, {"e", ""}};
    EXPECT_EQ(csv.ToJson(Value(map)), json::parse(R"({"e":[""],"k":["p","q"]})"));
    EXPECT_TRUE(csv.ToJson(Value(std::map<std::string, std::string>())).is_null());

    EXPECT_EQ(boost::get<std::string>(csv.ToValue(json::array())), "");
    EXPECT_EQ(boost::get<std::string>(csv.ToValue(json::parse(R"(["x","y"])"))), "x,y");
    using Map = std::map<std::string, std::string>;
    const Map expected{{"m", "p,q"}};
    EXPECT_EQ(boost::get<Map>(csv.ToValue(json::parse(R"({"m":["p","q"]})"))), expected);
    EXPECT_EQ(csv.ToValue(json::parse(R"({"m":1})")).which(), LoomApi::ValueIndex::Blank);
    EXPECT_EQ(csv.ToValue(json("x")).which(), LoomApi::ValueIndex::Blank);
    EXPECT_THROW(csv.ToValue(json::parse("[1]")), json::type_error);
}

TEST(JsonValueTest, PlainConversionRefusesIntegersAnIntCannotHold)
{
    EXPECT_EQ(boost::get<int>(GetJsonValue(json(-5), nullptr)), -5);
    EXPECT_EQ(boost::get<int>(GetJsonValue(json(2147483647u), nullptr)), 2147483647);
    EXPECT_EQ(boost::get<int>(GetJsonValue(json(int64_t(-2147483648LL)), nullptr)), -2147483647 - 1);
    EXPECT_THROW(GetJsonValue(json(4294967297ull), nullptr), IntegerOutOfRange);
    EXPECT_THROW(GetJsonValue(json(2147483648ull), nullptr), IntegerOutOfRange);
    EXPECT_THROW(GetJsonValue(json(int64_t(-2147483649LL)), nullptr), IntegerOutOfRange);
    EXPECT_EQ(boost::get<float>(GetJsonValue(json(2.5), nullptr)), 2.5f);
    EXPECT_EQ(boost::get<bool>(GetJsonValue(json(true), nullptr)), true);
    EXPECT_EQ(boost::get<std::string>(GetJsonValue(json("t"), nullptr)), "t");
    EXPECT_EQ(GetJsonValue(json::array(), nullptr).which(), LoomApi::ValueIndex::Blank);
    EXPECT_EQ(GetJsonValue(json(), nullptr).which(), LoomApi::ValueIndex::Blank);
}

TEST(JsonValueTest, AnswersSerialiseCompactlyWithFloatsWidened)
{
    const struct
    {
        Value value;
        const char* text;
    } cases[] = {
        {Value(-20.0f), "-20.0"},
        {Value(0.1f), "0.10000000149011612"},
        {Value(-12.5f), "-12.5"},
        {Value(-INFINITY), "null"},
        {Value(7), "7"},
        {Value(true), "true"},
        {Value(std::string("é")), "\"é\""},
        {Value(), "null"},
    };
    for (const auto& c : cases)
    {
        json j;
        SetJsonValue(j, c.value, nullptr);
        EXPECT_EQ(j.dump(), c.text);
    }
    json kept = 3;
    SetJsonValue(kept, Value(std::map<std::string, std::string>()), nullptr);
    EXPECT_EQ(kept, json(3));
}

TEST(JsonValueTest, PathFormNestsUpToSixSegments)
{
    json doc;
    SetJsonValue(doc, "/a/b/", Value(1), nullptr);
    SetJsonValue(doc, "/a/c", Value(2), nullptr);
    SetJsonValue(doc, "/a/d", Value(), nullptr);
    EXPECT_EQ(doc.dump(), R"({"a":{"b":1,"c":2,"d":null}})");
    EXPECT_THROW(SetJsonValue(doc, "/a/b/x", Value(3), nullptr), json::type_error);
    try
    {
        SetJsonValue(doc, "/a/b/c/d/e/f/g", Value(3), nullptr);
        ADD_FAILURE();
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Uri depth is limited to 6.");
    }
    EXPECT_EQ(doc.dump(), R"({"a":{"b":1,"c":2,"d":null}})");
    json root;
    SetJsonValue(root, "/", Value(4), nullptr);
    EXPECT_EQ(root, json(4));
}

TEST(JsonValueTest, InnerDataDropsTheLeadingSegments)
{
    const json doc = json::parse(R"({"output":{"analog":{"3":{"volume":1}}}})");
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/output/analog/3", R"({"3":{"volume":1}})"},
        {"/output", R"({"output":{"analog":{"3":{"volume":1}}}})"},
        {"/input/analog", "null"},
    };
    for (const auto& c : cases)
    {
        json copy = doc;
        ExtractInnerData(copy, c.path);
        EXPECT_EQ(copy.dump(), c.expected) << c.path;
    }
}

} // namespace
} // namespace Corvane::HttpLoom
