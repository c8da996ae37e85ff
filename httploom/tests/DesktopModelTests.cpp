// The desktop interface's registry over a scripted device: each case sets device words, makes one
// read, write or increment and checks the status, the words written in order and the answer.

#include "TestDoubles.h"
#include "ValuePrinter.h"
#include "httploom/api/Api.h"
#include "httploom/api/LoadLimiter.h"
#include "httploom/api/desktop/SlPallisApi.h"
#include "httploom/api/desktop/SlPallisStateObserver.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <thread>

namespace Corvane::LoomApi::Test
{
namespace
{

using Map = std::map<std::string, std::string>;
constexpr float kOff = -std::numeric_limits<float>::infinity();

Value Text(const char* text)
{
    return Value(std::string(text));
}

enum class Op
{
    Get,
    Put,
    Increment,
};

// A word at (entity, param) of request 0, given as the signed number it holds for levels.
struct Word
{
    uint16_t entity;
    uint16_t param;
    int value;
};

struct Case
{
    Op op;
    const char* path;
    Value request;
    std::vector<Word> words;
    Status status;
    std::vector<Word> writes;
    // Blank: the answer is not looked at.
    Value answer;
};

std::string Describe(const Case& c)
{
    std::string text = c.op == Op::Get ? "GET " : c.op == Op::Put ? "PUT " : "INCREMENT ";
    text += c.path;
    for (const auto& w : c.words)
        text +=
            " (" + std::to_string(w.entity) + "," + std::to_string(w.param) + ")=" + std::to_string(w.value);
    return text;
}

struct DesktopModel : ::testing::Test
{
    void Run(const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(Describe(c));
            device.words.clear();
            device.writes.clear();
            for (const auto& w : c.words)
                device.words[{w.entity, w.param, 0}] = uint16_t(w.value);
            Value answer;
            Status status = Status::None;
            if (c.op == Op::Get)
                status = api.GetGet(c.path)(&device, answer);
            else if (c.op == Op::Put)
                status = api.GetSet(c.path)(&device, c.request, answer);
            else
                status = api.GetApply(c.path, "increment_by")(&device, c.request, answer);
            EXPECT_EQ(status, c.status);
            std::vector<std::tuple<uint16_t, uint16_t, int16_t>> written, expected;
            for (const auto& w : device.writes)
            {
                EXPECT_EQ(w.request, 0);
                written.emplace_back(w.entity, w.param, int16_t(w.word));
            }
            for (const auto& w : c.writes)
                expected.emplace_back(w.entity, w.param, int16_t(w.value));
            EXPECT_EQ(written, expected);
            if (c.answer.which() != ValueIndex::Blank)
            {
                EXPECT_EQ(answer, c.answer);
            }
        }
    }

    SlPallisApi api{false};
    FakeDevice device{SlPallisApi::kProductId};
};

TEST_F(DesktopModel, SwitchesOfInputs1To4FollowTheInputKind)
{
    // Kinds at (50, k): 1 line, 2 microphone, 0 none.
    Run({
        {Op::Get, "/input/analog/2/phase_invert", {}, {{50, 1, 1}, {9, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Put,
         "/input/analog/2/phase_invert",
         Value(true),
         {{50, 1, 1}},
         Status::Ok,
         {{9, 1, 1}},
         Value(true)},
        {Op::Get,
         "/input/analog/2/phase_invert",
         {},
         {{50, 1, 2}, {8, 0, 2}, {9, 0, 0}},
         Status::Ok,
         {},
         Value(true)},
        {Op::Put,
         "/input/analog/2/phase_invert",
         Value(false),
         {{50, 1, 2}},
         Status::Ok,
         {{8, 1, 0}},
         Value(false)},
        {Op::Get, "/input/analog/1/48v", {}, {{50, 0, 1}, {49, 0, 1}}, Status::InvalidRequest, {}, {}},
        {Op::Put, "/input/analog/3/48v", Value(true), {{50, 2, 2}}, Status::Ok, {{49, 2, 1}}, {}},
        {Op::Get, "/input/analog/1/inst", {}, {{50, 0, 2}, {7, 0, 1}}, Status::InvalidRequest, {}, {}},
        {Op::Get, "/input/analog/4/inst", {}, {{50, 3, 1}, {7, 0, 8}}, Status::Ok, {}, Value(true)},
        {Op::Put, "/input/analog/4/inst", Value(true), {{50, 3, 0}}, Status::InvalidRequest, {}, {}},
        {Op::Get, "/input/analog/4/phase_invert", {}, {{50, 3, 3}}, Status::Error, {}, {}},
        {Op::Get, "/input/analog/4/phase_invert", {}, {}, Status::Error, {}, {}},
        {Op::Put, "/input/analog/1/phase_invert", Value(1), {{50, 0, 1}}, Status::InvalidValueType, {}, {}},
    });
}

TEST_F(DesktopModel, PadsOfInputs1To4)
{
    Run({
        // Microphone input 3: boost wins over pad.
        {Op::Get,
         "/input/analog/3/pad",
         {},
         {{50, 2, 2}, {6, 0, 4}, {4, 0, 4}},
         Status::Ok,
         {},
         Text("Boost")},
        {Op::Get, "/input/analog/3/pad", {}, {{50, 2, 2}, {6, 0, 0}, {4, 0, 4}}, Status::Ok, {}, Text("Pad")},
        {Op::Get, "/input/analog/3/pad", {}, {{50, 2, 2}, {6, 0, 3}, {4, 0, 3}}, Status::Ok, {}, Text("Off")},
        {Op::Put,
         "/input/analog/3/pad",
         Text("boost"),
         {{50, 2, 2}},
         Status::Ok,
         {{6, 2, 1}, {4, 2, 0}},
         Text("boost")},
        {Op::Put, "/input/analog/3/pad", Text("pad"), {{50, 2, 2}}, Status::Ok, {{4, 2, 1}, {6, 2, 0}}, {}},
        {Op::Put, "/input/analog/3/pad", Text("off"), {{50, 2, 2}}, Status::Ok, {{4, 2, 0}, {6, 2, 0}}, {}},
        {Op::Put, "/input/analog/3/pad", Text("Pad"), {{50, 2, 2}}, Status::InvalidValue, {}, {}},
        // Line input 1.
        {Op::Get, "/input/analog/1/pad", {}, {{50, 0, 1}, {5, 0, 1}}, Status::Ok, {}, Text("Pad")},
        {Op::Put, "/input/analog/1/pad", Text("boost"), {{50, 0, 1}}, Status::InvalidValue, {}, {}},
        {Op::Put, "/input/analog/1/pad", Text("pad"), {{50, 0, 1}}, Status::Ok, {{5, 0, 1}}, {}},
        {Op::Put, "/input/analog/1/pad", Text("pad"), {{50, 0, 0}}, Status::InvalidRequest, {}, {}},
        {Op::Put, "/input/analog/1/pad", Value(true), {{50, 0, 1}}, Status::InvalidValueType, {}, {}},
    });
}

TEST_F(DesktopModel, MicrophonePadWriteThatFailsIsReported)
{
    // The pad write fails: the boost is left alone and the failure answered.
    device.words[{50, 0, 0}] = 2;
    device.failWrites = true;
    Value answer;
    EXPECT_EQ(api.GetSet("/input/analog/1/pad")(&device, Text("pad"), answer), Status::Error);
    ASSERT_EQ(device.writes.size(), 1u);
    EXPECT_EQ(device.writes[0].entity, 4);
}

TEST_F(DesktopModel, PadModeLinkAndGainOfInputs5To8)
{
    Run({
        // Pads, present per the availability mask (74, 0).
        {Op::Get, "/input/analog/6/pad", {}, {{74, 0, 2}, {63, 0, 2}}, Status::Ok, {}, Text("Pad")},
        {Op::Get, "/input/analog/6/pad", {}, {{74, 0, 1}, {63, 0, 2}}, Status::InvalidRequest, {}, {}},
        {Op::Put, "/input/analog/8/pad", Text("pad"), {{74, 0, 15}}, Status::Ok, {{63, 3, 1}}, {}},
        {Op::Put, "/input/analog/8/pad", Text("boost"), {{74, 0, 15}}, Status::InvalidValue, {}, {}},
        // One mode word per pair.
        {Op::Put, "/input/analog/5/mode", Text("phono"), {}, Status::Ok, {{62, 0, 2}}, {}},
        {Op::Get, "/input/analog/6/mode", {}, {{62, 0, 2}}, Status::Ok, {}, Text("phono")},
        {Op::Put, "/input/analog/7/mode", Text("phono"), {}, Status::InvalidValue, {}, {}},
        {Op::Get, "/input/analog/8/mode", {}, {{73, 0, 1}}, Status::Ok, {}, Text("bluetooth")},
        // Links: bit p of (301, 0).
        {Op::Get, "/input/analog/5/link", {}, {{74, 0, 15}, {301, 0, 2}}, Status::Ok, {}, Value(false)},
        {Op::Get, "/input/analog/8/link", {}, {{74, 0, 15}, {301, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Get, "/input/analog/7/link", {}, {{74, 0, 12}, {301, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Get, "/input/analog/5/link", {}, {{74, 0, 12}, {301, 0, 2}}, Status::Error, {}, {}},
        {Op::Get, "/input/analog/5/link", {}, {{74, 0, 7}, {301, 0, 2}}, Status::Error, {}, {}},
        {Op::Get, "/input/analog/5/link", {}, {{74, 0, 0}}, Status::Ok, {}, Value(false)},
        {Op::Put, "/input/analog/7/link", Value(true), {{74, 0, 7}}, Status::InvalidRequest, {}, {}},
        {Op::Put, "/input/analog/5/link", Value(true), {{74, 0, 0}}, Status::InvalidRequest, {}, {}},
        // Linking changes the pair's own bit of the one link word, then lowers the louder gain to
        // the quieter one; the other pair's bit stays as it was.
        {Op::Put,
         "/input/analog/5/link",
         Value(true),
         {{74, 0, 15}, {301, 0, 2}, {296, 0, 2560}, {296, 1, 1024}},
         Status::Ok,
         {{301, 0, 3}, {296, 0, 1024}},
         Value(true)},
        {Op::Put,
         "/input/analog/8/link",
         Value(false),
         {{74, 0, 12}, {301, 0, 3}, {296, 2, 512}, {296, 3, 512}},
         Status::Ok,
         {{301, 0, 1}, {296, 2, 512}},
         {}},
        {Op::Put, "/input/analog/6/link", Value(true), {{74, 0, 15}}, Status::Error, {}, {}},
        // Gains of 0 to 24 dB; linked pairs move together.
        {Op::Get, "/input/analog/6/gain", {}, {{296, 1, 7000}}, Status::Ok, {}, Value(24.0f)},
        {Op::Put,
         "/input/analog/7/gain",
         Value(30),
         {{301, 0, 2}},
         Status::Ok,
         {{296, 2, 6144}, {296, 3, 6144}},
         Value(24.0f)},
        {Op::Put,
         "/input/analog/7/gain",
         Value(2.5f),
         {{301, 0, 1}},
         Status::Ok,
         {{296, 2, 640}},
         Value(2.5f)},
        {Op::Put, "/input/analog/7/gain", Text("10"), {{301, 0, 2}}, Status::Error, {}, {}},
        {Op::Put, "/input/analog/7/gain", Value(3), {}, Status::Error, {}, {}},
        {Op::Increment,
         "/input/analog/7/gain",
         Value(-6),
         {{301, 0, 2}, {296, 2, 2560}, {296, 3, 1024}},
         Status::Ok,
         {{296, 2, 1024}, {296, 3, 0}},
         Value(0.0f)},
        {Op::Increment,
         "/input/analog/6/gain",
         Value(1),
         {{301, 0, 2}, {296, 1, 0}},
         Status::Ok,
         {{296, 1, 256}},
         Value(1.0f)},
        {Op::Increment,
         "/input/analog/6/gain",
         Text("1"),
         {{301, 0, 2}, {296, 1, 0}},
         Status::InvalidValueType,
         {},
         {}},
    });
}

TEST_F(DesktopModel, MonitoringFollowsTheSpeakerSet)
{
    Run({
        {Op::Get, "/monitoring/volume", {}, {{84, 0, 1}, {87, 1, -8704}}, Status::Ok, {}, Value(-34.0f)},
        {Op::Put,
         "/monitoring/volume",
         Value(-20),
         {{84, 0, 1}},
         Status::Ok,
         {{87, 1, -5120}},
         Value(-20.0f)},
        {Op::Put, "/monitoring/volume", Value(-80), {{84, 0, 1}}, Status::Ok, {{87, 1, -32768}}, Value(kOff)},
        {Op::Put, "/monitoring/volume", Value(3), {{84, 0, 0}}, Status::Ok, {{87, 0, 0}}, Value(0.0f)},
        {Op::Put, "/monitoring/volume", Text("-3"), {{84, 0, 0}}, Status::InvalidValueType, {}, {}},
        {Op::Put, "/monitoring/volume", Value(-3), {}, Status::Error, {}, {}},
        {Op::Increment,
         "/monitoring/volume",
         Value(-10),
         {{84, 0, 0}, {87, 0, -17920}},
         Status::Ok,
         {{87, 0, -32768}},
         Value(kOff)},
        {Op::Increment,
         "/monitoring/volume",
         Value(10.0f),
         {{84, 0, 0}, {87, 0, -1280}},
         Status::Ok,
         {{87, 0, 0}},
         Value(0.0f)},
        // Switches and selectors of the monitoring section.
        {Op::Get, "/monitoring/phones/1/mono", {}, {{80, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Put, "/monitoring/phones/1/mono", Value(false), {}, Status::Ok, {{80, 1, 0}}, {}},
        {Op::Put, "/monitoring/phones/2/ab_speaker_set", Value(true), {}, Status::Ok, {{89, 0, 1}}, {}},
        {Op::Get, "/monitoring/phones/2/source", {}, {{81, 2, 1}}, Status::Ok, {}, Text("cue_mix_1")},
        {Op::Put, "/monitoring/source", Text("cue_mix_2"), {}, Status::Ok, {{81, 0, 2}}, {}},
        {Op::Get, "/output/aux/r/reamp", {}, {{90, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Put, "/output/aux/r/reamp", Value(true), {}, Status::Ok, {{90, 1, 1}}, {}},
    });
}

TEST_F(DesktopModel, AuxPairLevelsAndLink)
{
    Run({
        {Op::Put,
         "/output/aux/l/volume",
         Value(-6),
         {{304, 0, 1}},
         Status::Ok,
         {{307, 0, -1536}, {307, 1, -1536}},
         Value(-6.0f)},
        {Op::Put, "/output/aux/l/volume", Value(-6), {{304, 0, 0}}, Status::Ok, {{307, 0, -1536}}, {}},
        {Op::Put,
         "/output/aux/r/volume",
         Value(-95),
         {{304, 0, 0}},
         Status::Ok,
         {{307, 1, -32768}},
         Value(kOff)},
        {Op::Put,
         "/output/aux/r/volume",
         Value(20.0f),
         {{304, 0, 0}},
         Status::Ok,
         {{307, 1, 3072}},
         Value(12.0f)},
        {Op::Put, "/output/aux/r/volume", Value(true), {{304, 0, 0}}, Status::Error, {}, {}},
        {Op::Put, "/output/aux/r/volume", Value(-6), {}, Status::Error, {}, {}},
        {Op::Get, "/output/aux/r/volume", {}, {{307, 1, -32768}}, Status::Ok, {}, Value(-90.0f)},
        {Op::Increment,
         "/output/aux/l/volume",
         Value(3),
         {{304, 0, 1}, {307, 0, -2560}, {307, 1, -5120}},
         Status::Ok,
         {{307, 0, -1792}, {307, 1, -4352}},
         Value(-17.0f)},
        {Op::Increment, "/output/aux/l/volume", Text("3"), {{304, 0, 1}}, Status::Error, {}, {}},
        // Linking lowers the louder side; an unchanged link writes nothing; unlinking aligns nothing.
        {Op::Put,
         "/output/aux/r/link",
         Value(true),
         {{304, 0, 0}, {307, 0, -2560}, {307, 1, -5120}},
         Status::Ok,
         {{304, 0, 1}, {307, 0, -5120}},
         Value(true)},
        {Op::Put, "/output/aux/l/link", Value(true), {{304, 0, 1}}, Status::Ok, {}, Value(true)},
        {Op::Put, "/output/aux/l/link", Value(false), {{304, 0, 1}}, Status::Ok, {{304, 0, 0}}, Value(false)},
        {Op::Get, "/output/aux/l/link", {}, {{304, 0, 2}}, Status::Ok, {}, Value(true)},
        {Op::Put, "/output/aux/l/link", Value(1), {{304, 0, 1}}, Status::InvalidValueType, {}, {}},
        // Sources.
        {Op::Put, "/output/aux/r/source", Text("adc_3"), {}, Status::Ok, {{305, 1, 5}}, {}},
        {Op::Get, "/output/aux/l/source", {}, {{305, 0, 7}}, Status::Ok, {}, Text("daw")},
    });
}

TEST_F(DesktopModel, AdatSpdifLoopbackAndClockWords)
{
    Run({
        {Op::Put, "/output/adat/2/source", Text("usb"), {}, Status::Ok, {{316, 0, 3}}, {}},
        {Op::Get, "/output/adat/1/source", {}, {{316, 0, 3}}, Status::Ok, {}, Text("usb")},
        {Op::Put, "/output/adat/7/source", Text("adat_in_7_8"), {}, Status::Ok, {{316, 3, 4}}, {}},
        {Op::Put, "/output/adat/3/source", Text("adat_in_1_2"), {}, Status::InvalidValue, {}, {}},
        {Op::Put, "/output/adat/1/source", Text("cue1"), {}, Status::InvalidValue, {}, {}},
        {Op::Put, "/output/spdif/source", Text("cue1"), {}, Status::Ok, {{321, 0, 1}}, {}},
        {Op::Put, "/output/loopback/source", Text("disabled"), {}, Status::Ok, {{334, 0, 0}}, {}},
        {Op::Get, "/clock/current_source", {}, {{324, 0, 2}}, Status::Ok, {}, Text("adat")},
        {Op::Get, "/clock/current_source", {}, {}, Status::Error, {}, Text("internal")},
        {Op::Get, "/clock/sync", {}, {{325, 0, 1}}, Status::Ok, {}, Value(1)},
    });
    // Words that name no option.
    for (const auto& [path, entity, param] :
         {std::tuple{"/output/adat/6/source", 316, 2}, std::tuple{"/input/analog/5/mode", 62, 0},
          std::tuple{"/clock/current_source", 324, 0}})
    {
        device.words[{uint16_t(entity), uint16_t(param), 0}] = 5;
        Value answer;
        EXPECT_THROW(api.GetGet(path)(&device, answer), std::out_of_range) << path;
    }
}

TEST_F(DesktopModel, OptionListsNeedNoDevice)
{
    const struct
    {
        const char* path;
        const char* keys;
        const char* labels;
    } cases[] = {
        {"/input/analog/3/pad_options", "off,pad,boost", "Off,Pad,Boost"},
        {"/input/analog/6/pad_options", "off,pad", "Off,Pad"},
        {"/input/analog/5/mode_options", "line_trs,line_rca,phono", "Line TRS,Line RCA,Phono"},
        {"/input/analog/8/mode_options", "line,bluetooth", "Line,Bluetooth"},
        {"/output/adat/4/source_options", "main,cue_1,cue_2,usb,adat_in_3_4",
         "Main,Cue 1,Cue 2,USB,ADAT IN 3-4"},
        {"/clock/sample_rate_options", "44100,48000,88200,96000,176400,192000",
         "44.1 kHz,48.0 kHz,88.2 kHz,96.0 kHz,176.4 kHz,192.0 kHz"},
        {"/clock/source_options", "internal,spdif,adat,word", "Internal,S/PDIF,ADAT,WORD"},
        {"/monitoring/phones/2/source_options", "main_mix,cue_mix_1,cue_mix_2",
         "Main Mix,Cue Mix 1,Cue Mix 2"},
        {"/output/spdif/source_options", "main,cue1,cue2,usb,speakers,spdif",
         "Main,Cue 1,Cue 2,USB,Speakers,S/PDIF IN 1-2"},
    };
    for (const auto& c : cases)
    {
        Value answer;
        ASSERT_EQ(api.GetGet(c.path)(nullptr, answer), Status::Ok) << c.path;
        EXPECT_EQ(answer, Value(Map{{"keys", c.keys}, {"labels", c.labels}})) << c.path;
    }
}

// Through the dispatcher: the registry's vocabulary, its access rules and its load limits.
struct DesktopDispatch : ::testing::Test
{
    DesktopDispatch()
    {
        device = directory.Add("D", SlPallisApi::kProductId);
        Api::ModelApis models;
        auto model = std::make_unique<SlPallisApi>(false);
        registry = model.get();
        models.emplace(SlPallisApi::kProductId, std::move(model));
        api = std::make_unique<Api>(directory, std::move(models));
    }
    Status Put(const std::string& path, const Value& request)
    {
        Value result;
        return api->Set("D", path, request, result);
    }

    FakeDirectory directory;
    std::shared_ptr<FakeDevice> device;
    SlPallisApi* registry = nullptr;
    std::unique_ptr<Api> api;
};

TEST_F(DesktopDispatch, VocabularyAndAccess)
{
    // 95 paths and the sentinel; seven increments.
    EXPECT_EQ(registry->GetUris().size(), 96u);
    EXPECT_EQ(registry->mApplies.size(), 7u);
    const struct
    {
        const char* path;
        bool put;
        Status status;
    } cases[] = {
        {"/monitoring/phones/1/ab_speaker_set", false, Status::NotAvailable},
        {"/input/analog/2/gain", false, Status::NotAvailable},
        {"/input/analog/5/48v", false, Status::NotAvailable},
        {"/input/analog/6/phase_invert", true, Status::NotAvailable},
        {"/input/analog/7/inst", false, Status::NotAvailable},
        {"/input/analog/9/pad", false, Status::NotAvailable},
        {"/clock/sync", true, Status::ReadOnly},
        {"/clock/current_source", true, Status::ReadOnly},
        {"/input/analog/3/pad_options", true, Status::ReadOnly},
        {"/output/aux/l/source_options", true, Status::ReadOnly},
        {"/update/endpoints", false, Status::WriteOnly},
    };
    for (const auto& c : cases)
    {
        Value result;
        const Status status =
            c.put ? api->Set("D", c.path, Value(true), result) : api->Get("D", c.path, result);
        EXPECT_EQ(status, c.status) << c.path;
        registry->mLoadLimiter->Tick();
    }
}

TEST_F(DesktopDispatch, SetQuotaAndClockHolds)
{
    // Three counted sets per period.
    EXPECT_EQ(Put("/monitoring/mute", Value(true)), Status::Ok);
    EXPECT_EQ(Put("/monitoring/dim", Value(true)), Status::Ok);
    EXPECT_EQ(Put("/monitoring/mono", Value(true)), Status::Ok);
    EXPECT_EQ(Put("/monitoring/ab_speaker_set", Value(true)), Status::TooManyRequests);
    registry->mLoadLimiter->Tick();

    // A rate the model does not offer is refused and holds nothing back.
    EXPECT_EQ(Put("/clock/sample_rate", Value(47000)), Status::InvalidValue);
    EXPECT_EQ(Put("/clock/sample_rate", Value(48000)), Status::Ignored);
    EXPECT_EQ(Put("/clock/sample_rate", Value(96000)), Status::Ok);
    EXPECT_EQ(device->sampleRate, 96000u);
    EXPECT_EQ(Put("/clock/sample_rate", Value(44100)), Status::TooManyRequests);
    EXPECT_EQ(Put("/clock/preferred_source", Text("spdif")), Status::Ok);
    EXPECT_EQ(Put("/clock/preferred_source", Text("adat")), Status::TooManyRequests);
    // Held for 40 periods of 100 ms.
    for (int tick = 0; tick < 39; ++tick)
        registry->mLoadLimiter->Tick();
    EXPECT_EQ(Put("/clock/sample_rate", Value(44100)), Status::TooManyRequests);
    registry->mLoadLimiter->Tick();
    EXPECT_EQ(Put("/clock/sample_rate", Value(44100)), Status::Ok);
}

// The registry as the plug-in makes it, with its limiter's checker thread, serving two clients.
TEST(DesktopRegistry, ServesConcurrentClientsWhileItsLimiterRuns)
{
    FakeDirectory directory;
    auto device = directory.Add("D", SlPallisApi::kProductId);
    for (const auto& [entity, param] : {std::pair{85, 0}, {304, 0}, {307, 0}, {307, 1}})
        device->words[{uint16_t(entity), uint16_t(param), 0}] = 0;
    Api::ModelApis models;
    models.emplace(SlPallisApi::kProductId, std::make_unique<SlPallisApi>());
    Api api(directory, std::move(models));
    std::vector<std::thread> clients;
    for (const char* path : {"/monitoring/mute", "/output/aux/l/link"})
        clients.emplace_back(
            [&api, path]
            {
                for (int i = 0; i < 50; ++i)
                {
                    Value result;
                    const Status status = api.Set("D", path, Value(i % 2 == 0), result);
                    EXPECT_TRUE(status == Status::Ok || status == Status::TooManyRequests) << int(status);
                    api.Get("D", path, result);
                }
            });
    for (auto& client : clients)
        client.join();
}

// The observer reports each subscribed endpoint in the client's form: levels, option keys, the
// bits of the shared mono word.
TEST(DesktopObserver, ReportsSubscribedValuesInTheClientsForm)
{
    auto device = std::make_shared<FakeDevice>(SlPallisApi::kProductId);
    SlPallisStateObserver observer;
    observer.GetUpdate(std::weak_ptr<DeviceAccess>());
    std::string endpoints = "/monitoring/volume,/monitoring/mono,/monitoring/phones/1/mono,"
                            "/monitoring/phones/2/mono,/monitoring/phones/1/source,/monitoring/source,"
                            "/clock/preferred_source,/clock/sample_rate,/monitoring/dim,/output/aux/l/volume";
    ASSERT_TRUE(observer.SetObservedEndpoints(endpoints));
    EXPECT_EQ(endpoints.find("/output/aux/l/volume"), std::string::npos);

    const struct
    {
        std::vector<Word> words;
        uint8_t clock;
        std::unordered_map<std::string, Value> expected;
    } polls[] = {
        {{{87, 0, -8704}, {80, 0, 5}, {81, 1, 2}, {81, 0, 0}, {86, 0, 0}},
         1,
         {{"/monitoring/volume", Value(-34.0f)},
          {"/monitoring/mono", Value(true)},
          {"/monitoring/phones/1/mono", Value(false)},
          {"/monitoring/phones/2/mono", Value(true)},
          {"/monitoring/phones/1/source", Text("cue_mix_2")},
          {"/monitoring/source", Text("main_mix")},
          {"/clock/preferred_source", Text("spdif")},
          {"/clock/sample_rate", Value(48000)},
          {"/monitoring/dim", Value(false)}}},
        // Only what changed; a position no option has is reported as unknown.
        {{{87, 0, -32768}, {80, 0, 5}, {81, 1, 2}, {81, 0, 7}, {86, 0, 3}},
         1,
         {{"/monitoring/volume", Value(-76.0f)},
          {"/monitoring/source", Value()},
          {"/monitoring/dim", Value(true)}}},
        {{{87, 0, 256}, {80, 0, 2}, {81, 1, 2}, {81, 0, 7}, {86, 0, 3}},
         1,
         {{"/monitoring/volume", Value(0.0f)},
          {"/monitoring/mono", Value(false)},
          {"/monitoring/phones/1/mono", Value(true)},
          {"/monitoring/phones/2/mono", Value(false)}}},
    };
    for (const auto& poll : polls)
    {
        device->words.clear();
        for (const auto& w : poll.words)
            device->words[{w.entity, w.param, 0}] = uint16_t(w.value);
        device->clockPosition = poll.clock;
        EXPECT_EQ(PollAndCommit(observer, device), poll.expected);
    }
}

} // namespace
} // namespace Corvane::LoomApi::Test
