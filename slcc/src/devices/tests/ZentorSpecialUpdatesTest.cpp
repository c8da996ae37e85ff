#include "ZentorBehaviourFixture.h"

#include "slcc/src/Controller/VersionTriplet.h"

#include <cmath>
#include <limits>

using namespace ZentorBehaviourTest;

namespace
{

TEST(ZentorConversions, GainWordsToPositions)
{
    MappingTools::PotardMappingHolder gain;
    gain.minimum = -60.0f;
    gain.maximum = 6.0f;
    MappingTools::PotardMappingHolder equal;
    equal.minimum = equal.maximum = 3.0f;
    struct Case
    {
        std::uint16_t word;
        const MappingTools::PotardMappingHolder* mapping;
        float position;
    };
    const Case cases[] = {
        {static_cast<std::uint16_t>(-1536), &gain, 54.0f / 66.0f}, // -6 dB
        {0x8000, &gain, 0.0f},                                     // below the range
        {2560, &gain, 1.0f},                                       // +10 dB, above it
        {1536, &gain, 1.0f},
        {static_cast<std::uint16_t>(-15360), &gain, 0.0f},
        {1536, &equal, 0.0f}, // an empty range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_FLOAT_EQ(ZentorSpecialUpdates::GainPosition(c.word, *c.mapping), c.position);
    }
    EXPECT_NEAR(ZentorSpecialUpdates::GainPosition(static_cast<std::uint16_t>(-1536), gain), 0.8181, 1e-4);
}

TEST(ZentorConversions, ScaledGainsToWords)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double scaled;
        bool minimumIsOff;
        std::int16_t word;
    };
    const Case cases[] = {
        {-60.0, false, -15360}, {-60.0, true, -32768},  {6.0, false, 1536},
        {6.0, true, 1536},      {-60.5, false, -32768}, {-59.99, true, -15357},
        {nan, false, -32768},   {200.0, false, 32767},  {-0.001, false, 0}, // truncated toward zero
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.scaled) + (c.minimumIsOff ? " off" : ""));
        EXPECT_EQ(static_cast<std::int16_t>(ZentorSpecialUpdates::GainWord(c.scaled, -60.0f, c.minimumIsOff)),
                  c.word);
    }
}

TEST(ZentorConversions, SerialNumbers)
{
    const std::pair<std::string, bool> serials[] = {
        // 15 characters and the NUL fill the 16-byte field.
        {"", false},          {"ZT1234567890ABC", true},       {"ZT1234567890ABCD", false},
        {"ZT 12~", true},     {std::string("ZT\0", 3), false}, {"ZT\x7F", false},
        {"ZT\xC3\xA9", false}};
    for (const auto& [serial, accepted] : serials)
        EXPECT_EQ(ZentorSpecialUpdates::IsAcceptableSerialNumber(serial), accepted) << serial;
}

TEST(ZentorConversions, ValuesToWordsAndVersions)
{
    const std::pair<double, std::uint16_t> words[] = {{-1.0, 65535}, {3.9, 3},     {-3.9, 65533},
                                                      {65536.0, 0},  {65537.5, 1}, {std::nan(""), 0}};
    for (const auto& [value, word] : words)
        EXPECT_EQ(ZentorSpecialUpdates::Low16(value), word) << value;

    struct Version
    {
        const char* text;
        int numbers[3];
    };
    // Numbers the text lacks keep the caller's values (7 here).
    const Version versions[] = {{"1.9.1", {1, 9, 1}},
                                {"1.10.0", {1, 10, 0}},
                                {"2", {2, 7, 7}},
                                {"3.x.1", {3, 7, 7}},
                                {"", {7, 7, 7}}};
    for (const Version& v : versions)
    {
        int parsed[3] = {7, 7, 7};
        ParseVersionTriplet(parsed, v.text);
        EXPECT_EQ(parsed[0], v.numbers[0]) << v.text;
        EXPECT_EQ(parsed[1], v.numbers[1]) << v.text;
        EXPECT_EQ(parsed[2], v.numbers[2]) << v.text;
    }
}

// Main-block registrations of the one-field behaviours, on fields of their own.
class MainBlockBehaviours : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        Load(R"(<param name="Plain" paramid="next" valtype="value" mapping-min="0" mapping-max="65535"/>
                <param name="Inverted" paramid="next" valtype="bitfield"/>
                <param name="Ranged" paramid="next" valtype="value" mapping-min="0" mapping-max="100"/>
                <param name="RangedInverted" paramid="next" valtype="value" mapping-min="0" mapping-max="100"/>
                <param name="Gain" paramid="next" valtype="level" mapping-min="-60" mapping-max="6"/>
                <param name="GainOff" paramid="next" valtype="level" mapping-min="-60" mapping-max="6"/>
                <param name="GainCurved" paramid="next" valtype="level" mapping="X" mapping-min="-60" mapping-max="6"/>
                <param name="Norm" paramid="next" valtype="value" mapping-min="0" mapping-max="10"/>
                <param name="Flag" paramid="next" valtype="bitfield"/>
                <param name="Link" paramid="next" valtype="bitfield"/>
                <param name="Cue" paramid="next" valtype="value"/>
                <param name="CueButton" paramid="next" valtype="value"/>
                <param name="FrontOutputMode" paramid="next" valtype="enum"><item text="a"/><item text="b"/></param>
                <param name="OutputLink_0" paramid="next" valtype="bitfield"/>)");
        set.GetParamByName("RangedInverted").mapping.inverted = true;
        Add(main, "Plain", 0, 0, 0, 0);
        Add(main, "Inverted", 66, 1, 2, 2);
        Add(main, "Ranged", 70, 0, 3, 3);
        Add(main, "RangedInverted", 70, 1, 3, 3);
        Add(main, "Gain", 21, 0, 4, 6);
        Add(main, "GainOff", 21, 1, 4, 5);
        Add(main, "GainCurved", 21, 2, 4, 6);
        Add(main, "Norm", 28, 0, 7, 7);
        Add(main, "Flag", 72, 0, 1, 1);
        Add(main, "Link", 24, 0, 13, 13);
        Add(main, "Cue", 93, 7, 9, 9)->AddRelatedParam(P("CueButton"), "MatrixButtonParam");
        Add(main, "FrontOutputMode", 73, 0, 7, 27)->AddAccessor("AnalogOut3_4", P("OutputLink_0"), 32, 0);
    }

    // What the field's registration makes of a word the device reports.
    float Reported(const std::string& name, int index, int subIndex, std::uint16_t word)
    {
        host.Forget();
        main.ApplyUpdate({static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(subIndex), word});
        return Stored(name);
    }

    // The word the registration sends for a value set in the application.
    std::uint16_t Sent(const std::string& name, float value)
    {
        host.Forget();
        host.recent.clear();
        SetValue(name, value);
        EXPECT_TRUE(main.OnParamChanged(static_cast<int>(Id(name))));
        EXPECT_FALSE(host.writes.empty()) << name;
        if (host.writes.empty())
            return 0;
        EXPECT_EQ(host.writes.back().block, 1);
        EXPECT_EQ(std::count(host.marks.begin(), host.marks.end(), Id(name)), 1) << name;
        return host.writes.back().word;
    }
};

TEST_F(MainBlockBehaviours, WordsReadAsValues)
{
    SetValue("Gain", 0.5f);
    SetValue("GainCurved", 0.5f);
    struct Case
    {
        const char* name;
        int index, subIndex;
        std::uint16_t word;
        float value;
    };
    const Case cases[] = {
        {"Plain", 0, 0, 65535, 65535.0f},
        {"Inverted", 66, 1, 0, 1.0f},
        {"Inverted", 66, 1, 7, 0.0f},
        {"Ranged", 70, 0, 13, 0.13f},
        {"Ranged", 70, 0, 250, 1.0f},
        {"RangedInverted", 70, 1, 25, 0.75f},
        {"Gain", 21, 0, static_cast<std::uint16_t>(-1536), 54.0f / 66.0f},
        {"Gain", 21, 0, 0x8000, 0.0f},
        {"Gain", 21, 0, 2560, 1.0f},
        // Linear in decibels whatever the mapping's curve.
        {"GainCurved", 21, 2, static_cast<std::uint16_t>(-1536), 54.0f / 66.0f},
        {"Norm", 28, 0, 5, 0.5f},
        {"Flag", 72, 0, 1, 1.0f},
        {"Link", 24, 0, 1, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.word));
        EXPECT_FLOAT_EQ(Reported(c.name, c.index, c.subIndex, c.word), c.value);
    }
}

TEST_F(MainBlockBehaviours, ValuesSentAsWords)
{
    struct Case
    {
        const char* name;
        float value;
        std::uint16_t word;
    };
    const Case cases[] = {
        {"Plain", 65535.0f, 65535},
        {"Plain", -1.0f, 65535},
        {"Plain", 3.9f, 3},
        {"Inverted", 0.0f, 1},
        {"Inverted", 1.0f, 0},
        {"Inverted", 0.5f, 1},
        {"Ranged", 0.125f, 13}, // 12.5 rounded away from zero
        {"Ranged", 1.5f, 100},
        {"RangedInverted", 0.25f, 75},
        {"Gain", 0.0f, static_cast<std::uint16_t>(-15360)}, // the minimum gain itself
        {"GainOff", 0.0f, 0x8000},                          // the lowest position is off
        {"Gain", 1.0f, 1536},
        {"GainOff", 1.0f, 1536},
        {"Norm", 0.55f, 5},
        {"Flag", 0.6f, 0}, // truncated, not made a flag
        {"Link", 2.0f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        EXPECT_EQ(Sent(c.name, c.value), c.word);
    }
    // The field of the registration, with the block's index and sub-index.
    Sent("RangedInverted", 0.5f);
    EXPECT_EQ(host.writes.back().index, 70);
    EXPECT_EQ(host.writes.back().subIndex, 1);
}

TEST_F(MainBlockBehaviours, HoldOffKeepsTheParameterButNotItsFollowers)
{
    SetValue("Plain", 4.0f);
    host.recent = {Id("Plain"), Id("Flag"), Id("Norm"), Id("Cue")};
    EXPECT_FLOAT_EQ(Reported("Plain", 0, 0, 9), 4.0f);
    EXPECT_TRUE(host.posts.empty());

    // A flag still has the current inputs recomputed.
    EXPECT_FLOAT_EQ(Reported("Flag", 72, 0, 1), 0.0f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"UpdateCurrentInputTypes"});

    // The matrix button follows its field whatever the hold-off.
    Reported("Cue", 93, 7, 1);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].id, Id("CueButton"));

    host.recent.clear();
    Reported("Norm", 28, 0, 3);
    Reported("Norm", 28, 0, 3);
    // Normalised values are posted on every report, the others only when they differ.
    EXPECT_EQ(host.PostsTo(Id("Norm")).size(), 1u);
    main.ApplyUpdate({28, 0, 3});
    EXPECT_EQ(host.PostsTo(Id("Norm")).size(), 2u);
    Reported("Plain", 0, 0, 9);
    main.ApplyUpdate({0, 0, 9});
    EXPECT_EQ(host.PostsTo(Id("Plain")).size(), 1u);
}

TEST_F(MainBlockBehaviours, InputFlagsAreStoredBeforeTheInputsAreRecomputed)
{
    host.Forget();
    main.ApplyUpdate({72, 0, 1});
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].kind, RecordingHost::Kind::Sync);
    EXPECT_EQ(host.calls, std::vector<std::string>{"UpdateCurrentInputTypes"});
}

TEST_F(MainBlockBehaviours, MatrixButtonSendsTheButton)
{
    SetValue("CueButton", 3.7f);
    SetValue("Cue", 1.0f);
    host.Forget();
    // A change of either parameter sends the button's value.
    ASSERT_TRUE(main.OnParamChanged(static_cast<int>(Id("Cue"))));
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].word, 3);
    EXPECT_FLOAT_EQ(Stored("Cue"), 3.0f);
    ASSERT_TRUE(main.OnParamChanged(static_cast<int>(Id("CueButton"))));
    EXPECT_EQ(host.writes.size(), 2u);
    EXPECT_EQ(host.PostsTo(Id("Cue")).size(), 1u); // unchanged the second time
}

TEST_F(MainBlockBehaviours, FrontOutputModeDrivesTheOutputLink)
{
    Poke(main, 32, 0, 0);
    SetValue("OutputLink_0", 0.0f);
    struct Case
    {
        float mode;
        std::uint16_t linkField;
        float link;
    };
    // Above 0.9 the link is forced; at 0.9 exactly it shows the field of the rear outputs.
    const Case cases[] = {{1.0f, 0, 1.0f}, {0.9f, 1, 1.0f}, {0.9f, 0, 0.0f}, {0.0f, 1, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Poke(main, 32, 0, c.linkField);
        EXPECT_EQ(Sent("FrontOutputMode", c.mode), c.mode >= 0.5f ? 1 : 0); // the option index
        ASSERT_FALSE(host.posts.empty());
        EXPECT_EQ(host.posts[0].id, Id("OutputLink_0"));
        EXPECT_FLOAT_EQ(host.posts[0].value, c.link);
    }
}

TEST_F(MainBlockBehaviours, NothingWithoutTheBlockMirror)
{
    host.handlers = {&volatiles, &names, &globals};
    SetValue("Plain", 5.0f);
    main.ApplyUpdate({0, 0, 9});
    EXPECT_TRUE(main.OnParamChanged(static_cast<int>(Id("Plain"))));
    EXPECT_TRUE(host.posts.empty());
    EXPECT_TRUE(host.writes.empty());
    EXPECT_TRUE(host.marks.empty());
}

} // namespace
