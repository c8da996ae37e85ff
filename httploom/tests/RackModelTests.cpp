// The rack model's registry through the dispatcher, over a scripted device: each case gives the
// device words before the call, the request, and the expected status, value and written words.

#include "FakeRack.h"
#include "ValuePrinter.h"
#include "httploom/api/Api.h"
#include "httploom/api/LoadLimiter.h"
#include "httploom/api/rack/SlZentorApi.h"
#include "httploom/api/rack/SlZentorPreset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace Corvane::LoomApi::Test
{
namespace
{

using Options = std::map<std::string, std::string>;

struct Word
{
    uint16_t entity, param;
    uint8_t request;
    int16_t word;
};

bool operator==(const FakeDevice::Write& a, const Word& b)
{
    return a.entity == b.entity && a.param == b.param && a.request == b.request && a.word == uint16_t(b.word);
}

enum class Call
{
    Get,
    Put,
    Increment,
};

struct Case
{
    Call call;
    const char* path;
    std::vector<Word> words;
    Value request;
    Status status;
    Value result;
    std::vector<Word> written;
};

const float kMinusInfinity = -std::numeric_limits<float>::infinity();

struct RackFixture : ::testing::Test
{
    RackFixture()
    {
        rack = std::make_shared<FakeRack>();
        directory.entries.push_back({"RK-1", rack});
        Api::ModelApis models;
        auto model = std::make_unique<SlZentorApi>(false);
        zentor = model.get();
        models.emplace(SlZentorApi::kProductId, std::move(model));
        api = std::make_unique<Api>(directory, std::move(models));
    }

    void Reset(const std::vector<Word>& words)
    {
        rack->words.clear();
        rack->writes.clear();
        rack->reads = 0;
        for (const auto& w : words)
            rack->words[{w.entity, w.param, w.request}] = uint16_t(w.word);
        // Every test case stands alone: no load-limiter hold or quota carries over.
        for (int i = 0; i < 40; ++i)
            zentor->mLoadLimiter->Tick();
    }

    void Run(const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.path);
            Reset(c.words);
            Value result;
            Status status = Status::None;
            switch (c.call)
            {
            case Call::Get:
                status = api->Get("RK-1", c.path, result);
                break;
            case Call::Put:
                status = api->Set("RK-1", c.path, c.request, result);
                break;
            case Call::Increment:
                status = api->Apply("RK-1", c.path, "increment_by", c.request, result);
                break;
            }
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(result, c.result);
            ASSERT_EQ(rack->writes.size(), c.written.size());
            for (std::size_t i = 0; i < c.written.size(); ++i)
                EXPECT_TRUE(rack->writes[i] == c.written[i])
                    << "write " << i << ": " << rack->writes[i].entity << "," << rack->writes[i].param
                    << " = " << int16_t(rack->writes[i].word) << " request " << int(rack->writes[i].request);
        }
    }

    FakeDirectory directory;
    std::shared_ptr<FakeRack> rack;
    SlZentorApi* zentor = nullptr;
    std::unique_ptr<Api> api;
};

const Value kNone;

TEST_F(RackFixture, RegistryHoldsTheWholeVocabulary)
{
    EXPECT_EQ(zentor->mEndpoints.size(), 122u);
    EXPECT_EQ(zentor->mApplies.size(), 25u);
    EXPECT_EQ(zentor->mGetUris.size(), 123u); // with the sentinel
    ASSERT_NE(api->GetModelApi(SlZentorApi::kProductId), nullptr);
    EXPECT_NE(MakeModelApis().count(SlZentorApi::kProductId), 0u);
}

TEST_F(RackFixture, AccessOfPathsAndMissingEndpoints)
{
    Run({
        {Call::Put, "/clock/current_source", {}, std::string("adat"), Status::ReadOnly, kNone, {}},
        {Call::Put, "/clock/sync", {}, true, Status::ReadOnly, kNone, {}},
        {Call::Put, "/preset/names", {}, std::string("a"), Status::ReadOnly, kNone, {}},
        {Call::Put, "/clock/source_options", {}, std::string("a"), Status::ReadOnly, kNone, {}},
        {Call::Put, "/input/analog/3/source", {}, std::string("Back Line"), Status::ReadOnly, kNone, {}},
        {Call::Get, "/preset/save_to", {}, kNone, Status::WriteOnly, kNone, {}},
        {Call::Get, "/update/endpoints", {}, kNone, Status::WriteOnly, kNone, {}},
        {Call::Get, "/output/analog/1/volume", {}, kNone, Status::NotAvailable, kNone, {}},
        {Call::Get, "/output/analog/11/link", {}, kNone, Status::NotAvailable, kNone, {}},
        {Call::Get, "/input/analog/5/rear", {}, kNone, Status::NotAvailable, kNone, {}},
        {Call::Get, "/input/analog/3/inst", {}, kNone, Status::NotAvailable, kNone, {}},
        {Call::Get, "/input/analog/3/48v", {}, kNone, Status::NotAvailable, kNone, {}},
        {Call::Increment, "/monitoring/volume", {}, 1, Status::NotAvailable, kNone, {}},
        {Call::Get,
         "/clock/sample_rate_options",
         {},
         kNone,
         Status::Ok,
         Options{{"keys", "44100,48000,88200,96000,176400,192000"},
                 {"labels", "44.1 kHz,48.0 kHz,88.2 kHz,96.0 kHz,176.4 kHz,192.0 kHz"}},
         {}},
        {Call::Get,
         "/clock/source_options",
         {},
         kNone,
         Status::Ok,
         Options{{"keys", "internal,adat,word"}, {"labels", "Internal,ADAT,WORD"}},
         {}},
    });
    EXPECT_EQ(rack->reads, 0);
}

TEST_F(RackFixture, MonitoringFollowsTheMode)
{
    Run({
        {Call::Get, "/monitoring/mono", {{26, 0, 1, 2}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/monitoring/mono", {}, kNone, Status::Error, false, {}},
        {Call::Put, "/monitoring/mono", {}, true, Status::Ok, true, {{26, 0, 1, 1}}},
        {Call::Put, "/monitoring/mono", {}, 1, Status::InvalidValueType, kNone, {}},
        // Volume: standard and immersive words, limited to -90 ... 0, no minus infinity.
        {Call::Get, "/monitoring/volume", {{78, 0, 1, 0}, {0, 0, 3, -15360}}, kNone, Status::Ok, -60.0f, {}},
        {Call::Get, "/monitoring/volume", {{78, 0, 1, 1}, {39, 0, 3, -15360}}, kNone, Status::Ok, -60.0f, {}},
        {Call::Get, "/monitoring/volume", {}, kNone, Status::Error, kNone, {}},
        {Call::Put, "/monitoring/volume", {{78, 0, 1, 0}}, -100, Status::Ok, -90.0f, {{0, 0, 3, -23040}}},
        {Call::Put, "/monitoring/volume", {{78, 0, 1, 0}}, 3, Status::Ok, 0.0f, {{0, 0, 3, 0}}},
        {Call::Put, "/monitoring/volume", {{78, 0, 1, 0}}, -0.001f, Status::Ok, -0.001f, {{0, 0, 3, 0}}},
        {Call::Put, "/monitoring/volume", {{78, 0, 1, 1}}, -6, Status::Ok, -6.0f, {{39, 0, 3, -1536}}},
        {Call::Put, "/monitoring/volume", {}, -6, Status::Error, -6.0f, {}},
        {Call::Put, "/monitoring/volume", {}, std::string("loud"), Status::InvalidValueType, kNone, {}},
        // Reference level: minus infinity at its minimum.
        {Call::Put,
         "/monitoring/reference_level",
         {},
         -100,
         Status::Ok,
         kMinusInfinity,
         {{92, 0, 1, -32768}}},
        {Call::Increment,
         "/monitoring/reference_level",
         {{92, 0, 1, -5120}},
         2,
         Status::Ok,
         -18.0f,
         {{92, 0, 1, -4608}}},
        // Dim and mute: the immersive mode's words.
        {Call::Get, "/monitoring/dim", {{78, 0, 1, 3}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/monitoring/dim", {{78, 0, 1, 1}, {27, 0, 1, 1}}, kNone, Status::Ok, false, {}},
        {Call::Get, "/monitoring/dim", {{78, 0, 1, 0}, {27, 0, 1, 1}}, kNone, Status::Ok, true, {}},
        {Call::Put, "/monitoring/dim", {{78, 0, 1, 1}}, true, Status::Ok, true, {{78, 1, 1, 1}}},
        {Call::Put, "/monitoring/dim", {{78, 0, 1, 0}}, true, Status::Ok, true, {{27, 0, 1, 1}}},
        {Call::Put, "/monitoring/dim", {}, true, Status::Error, true, {}},
        {Call::Get, "/monitoring/mute", {{78, 0, 1, 1}, {40, 0, 3, 1}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/monitoring/mute", {{78, 0, 1, 0}, {7, 0, 0, 1}}, kNone, Status::Ok, true, {}},
        {Call::Put, "/monitoring/mute", {{78, 0, 1, 1}}, false, Status::Ok, false, {{40, 0, 3, 0}}},
        {Call::Put, "/monitoring/mute", {{78, 0, 1, 0}}, true, Status::Ok, true, {{7, 0, 0, 1}}},
        // Alternative speaker set only where the device has one.
        {Call::Put, "/monitoring/ab_speaker_set", {{76, 0, 1, 0}}, true, Status::InvalidRequest, kNone, {}},
        {Call::Put, "/monitoring/ab_speaker_set", {{76, 0, 1, 1}}, true, Status::Ok, true, {{31, 0, 1, 1}}},
        {Call::Put, "/monitoring/ab_speaker_set", {}, true, Status::Error, kNone, {}},
        {Call::Get, "/monitoring/ab_speaker_set", {{31, 0, 1, 1}}, kNone, Status::Ok, true, {}},
        // Match with the reference level, always against the standard volume.
        {Call::Get,
         "/monitoring/is_at_reference_level",
         {{0, 0, 3, -5120}, {92, 0, 1, -5120}},
         kNone,
         Status::Ok,
         true,
         {}},
        {Call::Get,
         "/monitoring/is_at_reference_level",
         {{0, 0, 3, -5120}, {92, 0, 1, -5376}},
         kNone,
         Status::Ok,
         false,
         {}},
        {Call::Get, "/monitoring/is_at_reference_level", {{0, 0, 3, -5120}}, kNone, Status::Error, kNone, {}},
        {Call::Put, "/monitoring/is_at_reference_level", {}, false, Status::InvalidValue, kNone, {}},
        {Call::Put, "/monitoring/is_at_reference_level", {}, true, Status::Ok, true, {{34, 0, 0, 1}}},
        // Speaker-group and flag bits.
        {Call::Get, "/monitoring/lip_sync", {{78, 0, 1, 0x10}}, kNone, Status::Ok, true, {}},
        {Call::Put, "/monitoring/solo_lfe", {}, true, Status::Ok, true, {{79, 11, 1, 1}}},
        {Call::Put, "/monitoring/mute_fronts", {}, false, Status::Ok, false, {{79, 0, 1, 0}}},
    });
}

TEST_F(RackFixture, ClockState)
{
    Run({
        {Call::Get, "/clock/current_source", {{2, 0, 1, 1}}, kNone, Status::Ok, std::string("adat"), {}},
        {Call::Get, "/clock/current_source", {{2, 0, 1, 2}}, kNone, Status::Ok, std::string("word"), {}},
        {Call::Get, "/clock/current_source", {{2, 0, 1, 3}}, kNone, Status::Error, kNone, {}},
        {Call::Get, "/clock/current_source", {}, kNone, Status::Error, std::string("internal"), {}},
        {Call::Get, "/clock/sync", {{2, 0, 1, 0}}, kNone, Status::Ok, true, {}},
    });
    rack->clockPosition = 1;
    Run({
        {Call::Get, "/clock/sync", {{2, 0, 1, 1}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/clock/sync", {{2, 0, 1, 0}}, kNone, Status::Ok, false, {}},
    });
    rack->clockGone = true;
    Run({{Call::Get, "/clock/sync", {{2, 0, 1, 0}}, kNone, Status::Ok, true, {}}});

    // Only the rates the model offers reach the device.
    const struct
    {
        int rate;
        Status status;
        uint32_t after;
    } rates[] = {
        {96000, Status::Ok, 96000},      {50000, Status::InvalidValue, 48000},
        {48000, Status::Ignored, 48000}, {-1, Status::InvalidValue, 48000},
        {192000, Status::Ok, 192000},
    };
    for (const auto& r : rates)
    {
        Reset({});
        rack->sampleRate = 48000;
        Value result;
        EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", r.rate, result), r.status) << r.rate;
        EXPECT_EQ(rack->sampleRate, r.after) << r.rate;
    }
}

TEST_F(RackFixture, OutputAndBackInputSwitchesAndLevels)
{
    Run({
        {Call::Get, "/output/analog/3/link", {{32, 0, 1, 1}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/output/analog/4/link", {{32, 0, 1, 1}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/output/analog/5/link", {{32, 0, 1, 1}}, kNone, Status::Ok, false, {}},
        {Call::Put, "/output/analog/4/link", {}, true, Status::Ok, true, {{32, 0, 1, 1}}},
        {Call::Put, "/output/analog/9/link", {}, true, Status::Ok, true, {{32, 6, 1, 1}}},
        {Call::Put, "/output/analog/10/link", {}, false, Status::Ok, false, {{32, 6, 1, 0}}},
        {Call::Get, "/output/analog/10/volume", {{33, 7, 1, -2560}}, kNone, Status::Ok, -10.0f, {}},
        {Call::Put, "/output/analog/3/volume", {}, -100, Status::Ok, -60.0f, {{33, 0, 1, -15360}}},
        {Call::Put, "/input/analog/5/link", {}, true, Status::Ok, true, {{24, 4, 1, 1}}},
        {Call::Put, "/input/analog/6/link", {}, true, Status::Ok, true, {{24, 4, 1, 1}}},
        {Call::Get, "/input/analog/16/link", {{24, 0, 1, 0x4000}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/input/analog/16/link", {}, kNone, Status::Error, false, {}},
        {Call::Get, "/input/analog/5/phase_invert", {{19, 0, 1, 0x10}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/input/analog/16/phase_invert", {{19, 0, 1, -32768}}, kNone, Status::Ok, true, {}},
        {Call::Put, "/input/analog/16/phase_invert", {}, true, Status::Ok, true, {{19, 15, 1, 1}}},
        {Call::Put, "/input/analog/16/phase_invert", {}, 1, Status::InvalidValueType, kNone, {}},
        {Call::Get, "/input/analog/5/gain", {{20, 4, 1, 1536}}, kNone, Status::Ok, 6.0f, {}},
        {Call::Increment,
         "/input/analog/16/gain",
         {{20, 15, 1, 3000}},
         1,
         Status::Ok,
         12.0f,
         {{20, 15, 1, 3072}}},
        {Call::Get, "/input/analog/9/source", {}, kNone, Status::Ok, std::string("Back Line"), {}},
    });
}

TEST_F(RackFixture, FrontInputsFollowTheirSource)
{
    Run({
        // Source word 0x0031: inputs 1 and 2 on the front line, 3 and 4 on the vudi front line.
        {Call::Get,
         "/input/analog/1/source",
         {{1, 0, 0, 0x31}},
         kNone,
         Status::Ok,
         std::string("Front Line"),
         {}},
        {Call::Get,
         "/input/analog/2/source",
         {{1, 0, 0, 0x31}},
         kNone,
         Status::Ok,
         std::string("Front Line"),
         {}},
        {Call::Get,
         "/input/analog/3/source",
         {{1, 0, 0, 0x31}},
         kNone,
         Status::Ok,
         std::string("Vudi Front Line"),
         {}},
        {Call::Get,
         "/input/analog/4/source",
         {{1, 0, 0, 0x31}},
         kNone,
         Status::Ok,
         std::string("Vudi Front Line"),
         {}},
        {Call::Get, "/input/analog/1/source", {}, kNone, Status::Error, kNone, {}},
        // Source word 0x0022: input 1 front microphone, input 2 front line.
        {Call::Put, "/input/analog/1/link", {{1, 0, 0, 0x22}}, true, Status::InvalidRequest, kNone, {}},
        {Call::Put, "/input/analog/1/48v", {{1, 0, 0, 0x22}}, true, Status::Ok, true, {{6, 0, 0, 1}}},
        {Call::Put, "/input/analog/2/48v", {{1, 0, 0, 0x22}}, true, Status::InvalidRequest, kNone, {}},
        {Call::Put, "/input/analog/2/inst", {{1, 0, 0, 0x22}}, true, Status::Ok, true, {{69, 1, 1, 1}}},
        {Call::Put, "/input/analog/1/inst", {{1, 0, 0, 0x22}}, true, Status::InvalidRequest, kNone, {}},
        {Call::Put, "/input/analog/1/inst", {}, true, Status::InvalidRequest, kNone, {}},
        {Call::Get, "/input/analog/2/inst", {{69, 0, 1, 2}}, kNone, Status::Ok, true, {}},
        {Call::Put,
         "/input/analog/1/phase_invert",
         {{1, 0, 0, 0x22}},
         true,
         Status::Ok,
         true,
         {{17, 0, 1, 1}}},
        {Call::Put,
         "/input/analog/2/phase_invert",
         {{1, 0, 0, 0x22}},
         true,
         Status::Ok,
         true,
         {{18, 1, 1, 1}}},
        // Both on the front line: the pair's link word at param 0; front-line link read per input bit.
        {Call::Put, "/input/analog/2/link", {{1, 0, 0, 0x21}}, true, Status::Ok, true, {{22, 0, 1, 1}}},
        {Call::Get, "/input/analog/2/link", {{1, 0, 0, 0x21}, {22, 0, 1, 2}}, kNone, Status::Ok, true, {}},
        // Back line: each input's own bits.
        {Call::Put, "/input/analog/2/phase_invert", {{1, 0, 0, 0}}, true, Status::Ok, true, {{19, 1, 1, 1}}},
        {Call::Get,
         "/input/analog/2/phase_invert",
         {{1, 0, 0, 0}, {19, 0, 1, 2}},
         kNone,
         Status::Ok,
         true,
         {}},
        {Call::Put, "/input/analog/2/phase_invert", {}, true, Status::Error, true, {}},
        {Call::Put, "/input/analog/1/link", {{1, 0, 0, 0}}, true, Status::Ok, true, {{24, 0, 1, 1}}},
        {Call::Put, "/input/analog/3/link", {{1, 0, 0, 0}}, false, Status::Ok, false, {{24, 2, 1, 0}}},
        // Vudi front line on inputs 3 and 4: always linked, gain of the pair channel.
        {Call::Get, "/input/analog/4/gain", {{1, 0, 0, 0x10}, {21, 1, 1, 1536}}, kNone, Status::Ok, 6.0f, {}},
        {Call::Get, "/input/analog/4/link", {{1, 0, 0, 0x10}}, kNone, Status::Ok, true, {}},
        {Call::Put, "/input/analog/4/link", {{1, 0, 0, 0x10}}, false, Status::InvalidRequest, kNone, {}},
        {Call::Put, "/input/analog/4/link", {{1, 0, 0, 0x10}}, true, Status::Error, true, {}},
        {Call::Put, "/input/analog/3/gain", {{1, 0, 0, 0x10}}, 3, Status::Ok, 3.0f, {{21, 0, 1, 768}}},
        // Preamp steps of the front line.
        {Call::Get, "/input/analog/1/gain", {{1, 0, 0, 1}, {71, 0, 1, 30}}, kNone, Status::Ok, 30, {}},
        {Call::Increment,
         "/input/analog/1/gain",
         {{1, 0, 0, 1}, {71, 0, 1, 30}},
         -2.5f,
         Status::Ok,
         27.5f,
         {{71, 0, 1, 27}}},
        {Call::Put, "/input/analog/1/gain", {{1, 0, 0, 1}}, 60.7f, Status::Ok, 55, {{71, 0, 1, 55}}},
        {Call::Put, "/input/analog/2/gain", {{1, 0, 0, 0x40}}, -3, Status::Ok, 0, {{70, 1, 1, 0}}},
        // Back-line levels.
        {Call::Get, "/input/analog/3/gain", {{1, 0, 0, 0}, {20, 2, 1, 1536}}, kNone, Status::Ok, 6.0f, {}},
        {Call::Put, "/input/analog/3/gain", {{1, 0, 0, 0}}, 20, Status::Ok, 12.0f, {{20, 2, 1, 3072}}},
        {Call::Put, "/input/analog/3/gain", {}, 20, Status::Error, 12.0f, {}},
        {Call::Put,
         "/input/analog/3/gain",
         {{1, 0, 0, 0}},
         std::string("x"),
         Status::InvalidValueType,
         kNone,
         {}},
        {Call::Put, "/input/analog/4/rear", {{1, 0, 0, 0x10}}, true, Status::Ok, true, {{72, 3, 1, 1}}},
        {Call::Get, "/input/analog/4/rear", {{72, 0, 1, 8}}, kNone, Status::Ok, true, {}},
    });
}

TEST_F(RackFixture, Presets)
{
    const std::string twelve = "ABCDEFGHIJKL";
    for (uint16_t n = 10; n <= 17; ++n)
        rack->strings[n] = twelve;
    rack->strings[12] = std::string("Drums\0xyz", 9);
    Run({
        {Call::Get, "/preset/name", {{8, 0, 3, 0}}, kNone, Status::Ok, std::string("Factory"), {}},
        {Call::Get, "/preset/name", {{8, 0, 3, 3}}, kNone, Status::Ok, std::string("Drums"), {}},
        {Call::Get, "/preset/name", {{8, 0, 3, 9}}, kNone, Status::Ok, kNone, {}},
        {Call::Get, "/preset/name", {}, kNone, Status::Error, kNone, {}},
        {Call::Get,
         "/preset/names",
         {},
         kNone,
         Status::Ok,
         std::string("ABCDEFGHIJKL,ABCDEFGHIJKL,Drums,ABCDEFGHIJKL,ABCDEFGHIJKL,ABCDEFGHIJKL,ABCDEFGHIJKL,"
                     "ABCDEFGHIJKL"),
         {}},
        {Call::Get, "/preset/saved", {{9, 0, 3, 0}}, kNone, Status::Ok, true, {}},
        {Call::Get, "/preset/slot", {{8, 0, 3, 4}}, kNone, Status::Ok, 4, {}},
    });
    EXPECT_EQ(rack->stringReads.size(), 9u);
    EXPECT_EQ(rack->stringReads.front(), 12u); // slot 3's name, the factory name is not read

    rack->strings[15] = "";
    Run({{Call::Get, "/preset/names", {}, kNone, Status::Error, kNone, {}}});

    // Writing names: printable UTF-8 of at most 12 bytes, on user slots only.
    const struct
    {
        std::string name;
        uint16_t slot;
        Status status;
        bool written;
    } names[] = {
        {"Mix A", 2, Status::Ok, true},
        {twelve, 2, Status::Ok, true},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, Status::Ok, true}, // six two-byte letters
        {"", 2, Status::Ok, true},
        {"Fifteen letters", 2, Status::InvalidValue, false},
        {"Tab\there", 2, Status::InvalidValue, false},
        {"Del\x7F", 2, Status::InvalidValue, false},
        {"\xC2\x85", 2, Status::InvalidValue, false},     // C1 control
        {"Bad \xFF", 2, Status::InvalidValue, false},     // not UTF-8
        {"\xC0\xAF", 2, Status::InvalidValue, false},     // overlong
        {"\xED\xA0\x80", 2, Status::InvalidValue, false}, // surrogate
        {"\xE2\x82", 2, Status::InvalidValue, false},     // cut sequence
        {"Mix A", 0, Status::Ok, false},
    };
    for (const auto& n : names)
    {
        Reset({{8, 0, 3, int16_t(n.slot)}});
        rack->stringWrites.clear();
        Value result;
        EXPECT_EQ(api->Set("RK-1", "/preset/name", n.name, result), n.status) << n.name;
        ASSERT_EQ(rack->stringWrites.size(), n.written ? 1u : 0u) << n.name;
        if (n.written)
        {
            std::string field = n.name;
            field.resize(12, '\0');
            EXPECT_EQ(rack->stringWrites[0].first, n.slot + 9) << n.name;
            EXPECT_EQ(rack->stringWrites[0].second, field) << n.name;
        }
    }
    EXPECT_FALSE(IsValidPresetName("Thirteen byte"));
    Value result;
    EXPECT_EQ(api->Set("RK-1", "/preset/name", 3, result), Status::InvalidValueType);
}

TEST_F(RackFixture, PresetLoadsAndSaves)
{
    const struct
    {
        const char* path;
        std::vector<Word> words;
        Value request;
        Status status;
        std::vector<uint16_t> loads, saves;
    } cases[] = {
        {"/preset/slot", {{8, 0, 3, 3}}, 3, Status::Ignored, {}, {}},
        {"/preset/slot", {{8, 0, 3, 3}}, 9, Status::InvalidValue, {}, {}},
        {"/preset/slot", {{8, 0, 3, 3}}, -1, Status::InvalidValue, {}, {}},
        {"/preset/slot", {{8, 0, 3, 3}}, 65537, Status::InvalidValue, {}, {}},
        {"/preset/slot", {{8, 0, 3, 3}}, true, Status::InvalidValueType, {}, {}},
        {"/preset/slot", {{8, 0, 3, 3}}, 0, Status::Ok, {0}, {}},
        {"/preset/slot", {}, 5, Status::Ok, {5}, {}},
        {"/preset/saved", {{9, 0, 3, 0}, {8, 0, 3, 4}}, true, Status::Ignored, {}, {}},
        {"/preset/saved", {{9, 0, 3, 1}, {8, 0, 3, 0}}, true, Status::InvalidValue, {}, {}},
        {"/preset/saved", {{9, 0, 3, 1}, {8, 0, 3, 4}}, true, Status::Ok, {}, {4}},
        {"/preset/saved", {{9, 0, 3, 1}}, true, Status::Error, {}, {}},
        {"/preset/saved", {{9, 0, 3, 1}, {8, 0, 3, 4}}, false, Status::InvalidValue, {}, {}},
        {"/preset/save_to", {{8, 0, 3, 2}}, 0, Status::Ok, {}, {0}},
        {"/preset/save_to", {{8, 0, 3, 2}}, 2, Status::Ignored, {}, {}},
        {"/preset/save_to", {{8, 0, 3, 2}}, 9, Status::InvalidValue, {}, {}},
    };
    for (const auto& c : cases)
    {
        Reset(c.words);
        rack->loads.clear();
        rack->saves.clear();
        Value result;
        EXPECT_EQ(api->Set("RK-1", c.path, c.request, result), c.status) << c.path;
        EXPECT_EQ(rack->loads, c.loads) << c.path;
        EXPECT_EQ(rack->saves, c.saves) << c.path;
    }
}

TEST_F(RackFixture, HoldsStartOnlyWithWritesThatReachTheDevice)
{
    Reset({{8, 0, 3, 1}});
    Value result;
    // Refused and ignored writes of the slow paths leave them free.
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 50000, result), Status::InvalidValue);
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 48000, result), Status::Ignored);
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 96000, result), Status::Ok);
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 88200, result), Status::TooManyRequests);
    EXPECT_EQ(api->Set("RK-1", "/clock/preferred_source", std::string("word"), result), Status::Ok);
    EXPECT_EQ(api->Set("RK-1", "/clock/preferred_source", std::string("adat"), result),
              Status::TooManyRequests);
    for (int i = 0; i < 39; ++i)
        zentor->mLoadLimiter->Tick();
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 88200, result), Status::TooManyRequests);
    zentor->mLoadLimiter->Tick();
    EXPECT_EQ(api->Set("RK-1", "/clock/sample_rate", 88200, result), Status::Ok);

    // A preset load holds every write of the model; a refused or ignored one holds nothing.
    EXPECT_EQ(api->Set("RK-1", "/preset/slot", 9, result), Status::InvalidValue);
    EXPECT_EQ(api->Set("RK-1", "/preset/slot", 1, result), Status::Ignored);
    EXPECT_EQ(api->Set("RK-1", "/monitoring/mono", true, result), Status::Ok);
    EXPECT_EQ(api->Set("RK-1", "/preset/slot", 3, result), Status::Ok);
    EXPECT_EQ(api->Set("RK-1", "/monitoring/mono", false, result), Status::TooManyRequests);
    EXPECT_EQ(api->Set("RK-1", "/preset/slot", 4, result), Status::TooManyRequests);
    for (int i = 0; i < 40; ++i)
        zentor->mLoadLimiter->Tick();
    EXPECT_EQ(api->Set("RK-1", "/monitoring/mono", false, result), Status::Ok);
}

TEST_F(RackFixture, FiveOrdinaryWritesAndTenReadsPerPeriod)
{
    Reset({{26, 0, 1, 1}});
    Value result;
    const char* paths[] = {"/monitoring/mono", "/monitoring/lip_sync", "/monitoring/solo_lfe",
                           "/output/analog/3/link", "/input/analog/5/link"};
    for (const char* path : paths)
        EXPECT_EQ(api->Set("RK-1", path, true, result), Status::Ok) << path;
    EXPECT_EQ(api->Set("RK-1", "/monitoring/mute_lfe", true, result), Status::TooManyRequests);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(api->Get("RK-1", "/monitoring/mono", result), Status::Ok);
    EXPECT_EQ(api->Get("RK-1", "/monitoring/mono", result), Status::TooManyRequests);
    zentor->mLoadLimiter->Tick();
    EXPECT_EQ(api->Set("RK-1", "/monitoring/mute_lfe", true, result), Status::Ok);
    EXPECT_EQ(api->Get("RK-1", "/monitoring/mono", result), Status::Ok);
}

} // namespace
} // namespace Corvane::LoomApi::Test
