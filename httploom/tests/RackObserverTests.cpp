// What the rack model's state observer reports for its endpoints, over a scripted rack device.

#include "FakeRack.h"
#include "ValuePrinter.h"
#include "httploom/api/rack/SlZentorStateObserver.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::LoomApi::Test
{
namespace
{

struct Word
{
    uint16_t entity, param;
    uint8_t request;
    int16_t word;
};

struct RackObserverFixture : ::testing::Test
{
    void SetWords(const std::vector<Word>& words)
    {
        rack->words.clear();
        for (const auto& w : words)
            rack->words[{w.entity, w.param, w.request}] = uint16_t(w.word);
        rack->readLog.clear();
        rack->stringReads.clear();
    }

    // Polls and commits everything proposed.
    std::unordered_map<std::string, Value> Poll() { return PollAndCommit(observer, rack); }

    // The first report of the paths by a fresh observer (nothing for a path whose value is blank).
    std::unordered_map<std::string, Value> FirstReport(std::string paths)
    {
        observer.Clear();
        observer.GetUpdate(std::weak_ptr<DeviceAccess>());
        observer.CommitUpdate({});
        EXPECT_TRUE(observer.SetObservedEndpoints(paths));
        rack->readLog.clear();
        rack->stringReads.clear();
        return observer.GetUpdate(rack);
    }

    std::shared_ptr<FakeRack> rack = std::make_shared<FakeRack>();
    SlZentorStateObserver observer;
};

using Update = std::unordered_map<std::string, Value>;

TEST_F(RackObserverFixture, ModeDependentMuteAndDim)
{
    const struct
    {
        std::vector<Word> words;
        const char* path;
        std::optional<Value> expected;
    } cases[] = {
        {{{78, 0, 1, 1}, {40, 0, 3, 1}}, "/monitoring/mute", Value(1)},
        {{{78, 0, 1, 0}, {7, 0, 0, 1}, {40, 0, 3, 0}}, "/monitoring/mute", Value(1)},
        {{{78, 0, 1, 1}}, "/monitoring/mute", std::nullopt},
        {{{78, 0, 1, 3}}, "/monitoring/dim", Value(1)},
        {{{78, 0, 1, 1}, {27, 0, 1, 1}}, "/monitoring/dim", Value(0)},
        {{{78, 0, 1, 0}, {27, 0, 1, 1}}, "/monitoring/dim", Value(1)},
        {{{78, 0, 1, 0x1C}}, "/monitoring/lip_sync", Value(true)},
        {{{78, 0, 1, 0x1C}}, "/monitoring/bass_management", Value(true)},
        {{{79, 0, 1, 0x0800}}, "/monitoring/solo_lfe", Value(true)},
        {{{26, 0, 1, 1}}, "/monitoring/mono", Value(true)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        SetWords(c.words);
        Update update = FirstReport(c.path);
        if (c.expected)
            EXPECT_EQ(update, (Update{{c.path, *c.expected}}));
        else
            EXPECT_TRUE(update.empty());
    }
    // The immersive mute never looks at the standard word.
    SetWords({{78, 0, 1, 1}, {40, 0, 3, 1}, {7, 0, 0, 0}});
    FirstReport("/monitoring/mute");
    EXPECT_FALSE(rack->WasRead(7, 0, 0));

    // The flag bits come from the word read once at the start of the poll.
    SetWords({{78, 0, 1, 0x04}});
    EXPECT_EQ(FirstReport("/monitoring/bass_management,/monitoring/lfe_10db"),
              (Update{{"/monitoring/bass_management", true}, {"/monitoring/lfe_10db", false}}));
    EXPECT_EQ(rack->readLog.size(), 1u);
}

TEST_F(RackObserverFixture, MatchWithTheReferenceLevel)
{
    const struct
    {
        std::vector<Word> words;
        std::optional<bool> expected;
    } cases[] = {
        {{{0, 0, 3, -15360}, {92, 0, 1, -15360}}, true},
        {{{0, 0, 3, -15360}, {92, 0, 1, -15104}}, false},
        {{{92, 0, 1, -15360}}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SetWords(c.words);
        Update alone = FirstReport("/monitoring/is_at_reference_level");
        Update withVolume = FirstReport("/monitoring/volume,/monitoring/is_at_reference_level");
        for (Update* update : {&alone, &withVolume})
        {
            if (c.expected)
                EXPECT_EQ((*update)["/monitoring/is_at_reference_level"], Value(*c.expected));
            else
                EXPECT_EQ(update->count("/monitoring/is_at_reference_level"), 0u);
        }
    }
}

TEST_F(RackObserverFixture, PresetNameOfTheCurrentSlot)
{
    rack->strings[11] = std::string("Live\0junk", 9);
    rack->strings[13] = "";
    const struct
    {
        int16_t slot;
        std::optional<std::string> expected;
        std::vector<uint16_t> strings;
    } cases[] = {
        {0, std::string("Factory"), {}},
        {2, std::string("Live"), {11}},
        {4, std::nullopt, {13}},
        {-1, std::nullopt, {}},
    };
    for (const auto& c : cases)
    {
        SetWords({{8, 0, 3, c.slot}});
        Update update = FirstReport("/preset/name");
        if (c.expected)
            EXPECT_EQ(update, (Update{{"/preset/name", *c.expected}})) << c.slot;
        else
            EXPECT_TRUE(update.empty()) << c.slot;
        EXPECT_EQ(rack->stringReads, c.strings) << c.slot;
    }
}

TEST_F(RackObserverFixture, ClockSyncAndFormattedValues)
{
    rack->clockPosition = 1;
    SetWords({{2, 0, 1, 1}});
    EXPECT_EQ(FirstReport("/clock/sync,/clock/current_source,/clock/preferred_source,/clock/sample_rate"),
              (Update{{"/clock/sync", 1},
                      {"/clock/current_source", std::string("adat")},
                      {"/clock/preferred_source", std::string("adat")},
                      {"/clock/sample_rate", 48000}}));
    rack->clockGone = true;
    SetWords({{2, 0, 1, 0}});
    EXPECT_EQ(FirstReport("/clock/sync"), (Update{{"/clock/sync", 1}}));
    SetWords({{2, 0, 1, 1}});
    EXPECT_EQ(FirstReport("/clock/sync,/clock/preferred_source"),
              (Update{{"/clock/sync", 0}, {"/clock/preferred_source", std::string("internal")}}));
    // A source number outside the list is reported as null.
    SetWords({{2, 0, 1, 7}});
    EXPECT_EQ(FirstReport("/clock/current_source"), (Update{{"/clock/current_source", Value()}}));

    SetWords({{0, 0, 3, -15360}, {92, 0, 1, 512}, {9, 0, 3, 0}, {8, 0, 3, 5}});
    EXPECT_EQ(FirstReport("/monitoring/volume,/monitoring/reference_level,/preset/saved,/preset/slot"),
              (Update{{"/monitoring/volume", -60.0f},
                      {"/monitoring/reference_level", 0.0f},
                      {"/preset/saved", 1},
                      {"/preset/slot", 5}}));
    SetWords({{0, 0, 3, -32768}});
    EXPECT_EQ(FirstReport("/monitoring/volume"), (Update{{"/monitoring/volume", -90.0f}}));
}

TEST_F(RackObserverFixture, ASubscribedSwitchIsReportedWhenItsWordChanges)
{
    SetWords({{26, 0, 1, 0}});
    EXPECT_EQ(FirstReport("/monitoring/mono"), (Update{{"/monitoring/mono", false}}));
    observer.CommitUpdate({"/monitoring/mono"});
    EXPECT_TRUE(Poll().empty());
    rack->words[{26, 0, 1}] = 1;
    EXPECT_EQ(Poll(), (Update{{"/monitoring/mono", true}}));
    EXPECT_TRUE(Poll().empty());
}

} // namespace
} // namespace Corvane::LoomApi::Test
