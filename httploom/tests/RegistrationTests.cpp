#include "TestDoubles.h"
#include "httploom/api/SlClock.h"
#include "httploom/api/SlGeneric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::LoomApi::Test
{
namespace
{

struct RegistrationFixture : ::testing::Test
{
    Status Set(const std::string& path, const Value& request, Value& result)
    {
        return api.GetSet(path)(&device, request, result);
    }
    Status Get(const std::string& path, Value& result) { return api.GetGet(path)(&device, result); }
    Status Increment(const std::string& path, const Value& step, Value& result)
    {
        return api.GetApply(path, "increment_by")(&device, step, result);
    }
    uint16_t& Word(uint16_t entity, uint16_t param, uint8_t request = 1)
    {
        return device.words[{entity, param, request}];
    }

    PrimaryApi api{nullptr};
    FakeDevice device{1};
};

TEST_F(RegistrationFixture, LevelReadLimitsToTheRange)
{
    RegisterLevels(api, "/output/analog/:index/volume", 33, 1, -60, 0, false, {3, 8, -3});
    const struct
    {
        int16_t word;
        float level;
    } cases[] = {{-15360, -60}, {128, 0}, {-32768, -60}, {-3200, -12.5f}};
    for (const auto& c : cases)
    {
        Word(33, 0) = uint16_t(c.word);
        Value value;
        EXPECT_EQ(Get("/output/analog/3/volume", value), Status::Ok);
        EXPECT_EQ(boost::get<float>(value), c.level) << c.word;
    }
    device.failReads = true;
    Value value;
    EXPECT_EQ(Get("/output/analog/3/volume", value), Status::Error);
}

TEST_F(RegistrationFixture, LevelWriteLimitsMutesAndTruncates)
{
    RegisterLevel(api, "/muted", 92, 0, 1, -90, 0, true);
    RegisterLevel(api, "/plain", 93, 0, 1, -90, 0, false);
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* path;
        Value request;
        int16_t word;
        float result;
    } cases[] = {
        {"/muted", Value(-100.0f), -32768, -inf},
        {"/muted", Value(-89.5f), -22912, -89.5f},
        {"/muted", Value(5.0f), 0, 0},
        {"/muted", Value(-30), -7680, -30},
        {"/muted", Value(NAN), -32768, -inf},
        {"/plain", Value(-100.0f), -23040, -90},
        {"/plain", Value(-0.001f), 0, -0.001f},
    };
    for (const auto& c : cases)
    {
        device.writes.clear();
        Value result;
        ASSERT_EQ(Set(c.path, c.request, result), Status::Ok) << c.path;
        ASSERT_EQ(device.writes.size(), 1u);
        EXPECT_EQ(int16_t(device.writes[0].word), c.word) << c.path << " " << c.word;
        EXPECT_EQ(boost::get<float>(result), c.result) << c.path << " " << c.word;
    }
    device.writes.clear();
    Value result;
    EXPECT_EQ(Set("/muted", Value(std::string("-3")), result), Status::InvalidValueType);
    EXPECT_TRUE(device.writes.empty());
}

TEST_F(RegistrationFixture, LevelIncrementStartsFromTheDevice)
{
    RegisterLevel(api, "/level", 92, 0, 1, -90, 0, true);
    const struct
    {
        float start;
        Value step;
        int16_t word;
        float result;
    } cases[] = {
        {-85, Value(-10), -32768, -std::numeric_limits<float>::infinity()},
        {-1, Value(3.0f), 0, 0},
        {-20, Value(2.5f), -4480, -17.5f},
    };
    for (const auto& c : cases)
    {
        Word(92, 0) = uint16_t(LevelToWord(c.start));
        Value result;
        EXPECT_EQ(Increment("/level", c.step, result), Status::Ok);
        EXPECT_EQ(int16_t(Word(92, 0)), c.word);
        EXPECT_EQ(boost::get<float>(result), c.result);
    }
    device.failReads = true;
    device.writes.clear();
    Value result;
    EXPECT_EQ(Increment("/level", Value(1), result), Status::Error);
    EXPECT_TRUE(device.writes.empty());
}

TEST_F(RegistrationFixture, IndexedExpansion)
{
    RegisterLevels(api, "/output/analog/:index/volume", 33, 1, -60, 0, false, {3, 8, -3});
    RegisterLevels(api, "/none/:index", 33, 1, -60, 0, false, {1, 0, 0});
    RegisterBits(api, "/same", 80, 0, {1, 2, 0});
    EXPECT_EQ(api.mGetUris.size(), 1u + 8u + 1u);
    EXPECT_TRUE(api.GetGet("/output/analog/10/volume"));
    EXPECT_FALSE(api.GetGet("/output/analog/11/volume"));
    device.writes.clear();
    Value result;
    EXPECT_EQ(Set("/output/analog/3/volume", Value(0), result), Status::Ok);
    EXPECT_EQ(device.writes.at(0).param, 0);
    // The last index's functions remain for a pattern without ":index".
    EXPECT_EQ(Set("/same", Value(true), result), Status::Ok);
    EXPECT_EQ(device.writes.at(1).param, 2);
}

TEST_F(RegistrationFixture, BitsAndOptions)
{
    RegisterBit(api, "/b2", 78, 2, 1);
    RegisterBit(api, "/b0", 78, 0, 1);
    RegisterCombo(api, "/source", 81, 0, 1, Indexer<std::string>{"a", "b", "b"});
    Word(78, 0) = 6;
    Value value;
    EXPECT_EQ(Get("/b2", value), Status::Ok);
    EXPECT_TRUE(boost::get<bool>(value));
    EXPECT_EQ(Get("/b0", value), Status::Ok);
    EXPECT_FALSE(boost::get<bool>(value));
    Value result;
    EXPECT_EQ(Set("/b2", Value(1), result), Status::InvalidValueType);
    EXPECT_EQ(Set("/b2", Value(false), result), Status::Ok);
    EXPECT_EQ(device.writes.back().param, 2);
    EXPECT_EQ(device.writes.back().word, 0);

    Word(81, 0) = 1;
    EXPECT_EQ(Get("/source", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "b");
    Word(81, 0) = 3;
    EXPECT_THROW(Get("/source", value), std::out_of_range);
    Value untouched;
    EXPECT_EQ(Set("/source", Value(std::string("c")), untouched), Status::InvalidValue);
    EXPECT_EQ(untouched.which(), ValueIndex::Blank);
    EXPECT_EQ(Set("/source", Value(std::string("b")), result), Status::Ok);
    EXPECT_EQ(device.writes.back().word, 1); // first of the equal texts
    EXPECT_THROW(Indexer<std::string>({"x"}).ToIndex("y"), std::invalid_argument);
}

TEST_F(RegistrationFixture, DualChannelsMeetAtTheLowerLevel)
{
    const struct
    {
        float left, right;
        uint16_t param;
    } cases[] = {{-10, -20, 4}, {-20, -10, 5}, {-15, -15, 4}};
    for (const auto& c : cases)
    {
        Word(7, 4) = uint16_t(LevelToWord(c.left));
        Word(7, 5) = uint16_t(LevelToWord(c.right));
        device.writes.clear();
        EXPECT_TRUE(SetDualChannelsAtSameLowerLevel(&device, 7, 4, 1, -60, 0, false));
        ASSERT_EQ(device.writes.size(), 1u);
        EXPECT_EQ(device.writes[0].param, c.param);
        EXPECT_EQ(int16_t(device.writes[0].word), LevelToWord(std::min(c.left, c.right)));
    }
    device.failReads = true;
    const int before = device.reads;
    EXPECT_FALSE(SetDualChannelsAtSameLowerLevel(&device, 7, 4, 1, -60, 0, false));
    EXPECT_EQ(device.reads, before + 1);
}

TEST_F(RegistrationFixture, ClockSourceAndSampleRate)
{
    RegisterPreferredClockSource(api, "/clock/preferred_source",
                                 Indexer<std::string>{"internal", "adat", "word"});
    RegisterSampleRate(api, "/clock/sample_rate", {"44100", "48000", "96000"});
    Value value;
    device.clockPosition = 1;
    EXPECT_EQ(Get("/clock/preferred_source", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "adat");
    device.clockPosition = 3;
    EXPECT_THROW(Get("/clock/preferred_source", value), std::out_of_range);
    device.clockPosition = 1;
    Value result;
    EXPECT_EQ(Set("/clock/preferred_source", Value(std::string("adat")), result), Status::Ignored);
    EXPECT_EQ(Set("/clock/preferred_source", Value(std::string("spdif")), result), Status::InvalidValue);
    EXPECT_EQ(boost::get<std::string>(result), "spdif");
    EXPECT_EQ(Set("/clock/preferred_source", Value(1), result), Status::InvalidValueType);
    EXPECT_EQ(Set("/clock/preferred_source", Value(std::string("word")), result), Status::Ok);
    EXPECT_EQ(device.clockPosition, 2);

    EXPECT_EQ(Set("/clock/sample_rate", Value(48000), result), Status::Ignored);
    EXPECT_EQ(Set("/clock/sample_rate", Value(std::string("48000")), result), Status::InvalidValueType);
    // Only the listed rates reach the device.
    for (int refused : {-48000, 0, 47999, 100000, 192000})
        EXPECT_EQ(Set("/clock/sample_rate", Value(refused), result), Status::InvalidValue) << refused;
    EXPECT_EQ(device.sampleRate, 48000u);
    EXPECT_EQ(Set("/clock/sample_rate", Value(96000), result), Status::Ok);
    EXPECT_EQ(device.sampleRate, 96000u);
    device.sampleRate = 0;
    EXPECT_EQ(Get("/clock/sample_rate", value), Status::Error);
    EXPECT_EQ(boost::get<int>(value), 0);
}

} // namespace
} // namespace Corvane::LoomApi::Test
