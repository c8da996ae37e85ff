#include "slcc/src/devices/tests/ZentorRackFixture.h"

#include "slcc/src/Controller/ParamValueConversions.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;
using namespace Corvane::SonicLoom::Testing;

namespace
{

constexpr int kGetUpdate = 0x88;
constexpr int kLevelMeters = 192;
constexpr int kPresets = 72;
constexpr int kSetString = 0x18;

// Without a device: only the registration tables and the parameter set.
class ZentorConstruction : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(shell.GetParameterDescriptors().LoadBaseParameters()); }

    juce::ScopedJuceInitialiser_GUI juce;
    SonicloomController shell;
};

template <class Handler>
std::vector<const StateAccessor*> AccessorsOf(const Handler& handler, const std::string& name)
{
    std::vector<const StateAccessor*> found;
    for (const auto& record : handler.records)
        if (record.params.at("default")->name == name)
            found.push_back(&record.accessors.at("default"));
    return found;
}

TEST_F(ZentorConstruction, RegistersEveryParameterOfTheRackOnItsField)
{
    auto& set = shell.GetParameterDescriptors();
    ASSERT_TRUE(set.LoadDeviceParameters(RackDescription()));
    SlZentor::SonicloomZentorStateController controller(shell, nullptr, set);
    EXPECT_EQ(controller.Volatiles().records.size(), 148u);
    EXPECT_EQ(controller.MainState().records.size(), 1851u);
    EXPECT_EQ(controller.Names().records.size(), 76u);
    EXPECT_EQ(controller.Globals().records.size(), 108u);

    struct Case
    {
        std::string name;
        std::vector<std::pair<int, int>> fields; // (index, sub-index) of every record, in order
    };
    const Case mainCases[] = {
        {"InputLinkBack_3", {{24, 6}, {24, 7}}},
        {"OutputLink_2", {{32, 4}, {32, 5}}},
        {"MidiSource_3", {{12, 4}}},
        {"MidiSource_4", {{16, 0}}},
        {"ConsumerModeFrontLine_3", {{67, 3}}},
        {"ImmersiveControls_0", {{78, 0}}},
        {"MainMixLevelChannel_63", {{36, 63}}},
    };
    for (const auto& c : mainCases)
    {
        std::vector<std::pair<int, int>> fields;
        for (const StateAccessor* a : AccessorsOf(controller.MainState(), c.name))
            fields.emplace_back(a->index, a->subIndex);
        EXPECT_EQ(fields, c.fields) << c.name;
    }
    EXPECT_TRUE(AccessorsOf(controller.MainState(), "ConsumerModeFrontMic_2").empty());
    // Each output's source selection carries the matrix buttons of all 70 sources; the cue
    // selections are registered once with their matrix button and once plainly.
    for (const auto& record : controller.MainState().records)
    {
        const std::string& name = record.params.at("default")->name;
        if (name == "OutputSourceSelection_0")
        {
            EXPECT_EQ(record.params.size(), 71u);
            EXPECT_EQ(record.params.at("Analog1")->name, "Matrix_SpeakersL_Analog1");
        }
        if (name == "CueSelectionL_7" && record.params.size() > 1)
        {
            EXPECT_EQ(record.params.at("MatrixButtonParam")->name, "Matrix_Analog6_CueL");
        }
    }
    EXPECT_EQ(AccessorsOf(controller.MainState(), "CueSelectionL_7").size(), 2u);

    const std::pair<const char*, int> names[] = {
        {"AnalogInName1", 0}, {"AnalogOutName12", 27}, {"ADATOutName16", 59}, {"ImmersiveChannelName1", 60}};
    for (const auto& [name, index] : names)
    {
        const auto found = AccessorsOf(controller.Names(), name);
        ASSERT_EQ(found.size(), 1u) << name;
        EXPECT_EQ(found[0]->index, index) << name;
        EXPECT_TRUE(found[0]->isString) << name;
    }
    const auto preset3 = AccessorsOf(controller.Globals(), "PresetName3");
    ASSERT_EQ(preset3.size(), 1u);
    EXPECT_EQ(std::make_pair(preset3[0]->index, preset3[0]->subIndex), std::make_pair(12, 0));
    const auto clipping = AccessorsOf(controller.Volatiles(), "ClippingStates_101");
    ASSERT_EQ(clipping.size(), 1u);
    EXPECT_EQ(clipping[0]->subIndex, 101);

    // The front output mode also watches the link of outputs 3/4.
    for (const auto& record : controller.MainState().records)
    {
        if (record.params.at("default")->name == "FrontOutputMode")
        {
            EXPECT_EQ(record.accessors.at("AnalogOut3_4").index, 32);
        }
    }
}

TEST_F(ZentorConstruction, ADescriptionLackingARegisteredNameFailsConstruction)
{
    std::ifstream in(RackDescription());
    std::stringstream text;
    text << in.rdbuf();
    // A matrix button (a related parameter) and a registered parameter of the volatile block.
    for (const std::string name : {"Matrix_PhonesR_USB32", "ClippingStates_57"})
    {
        TempFolder folder;
        const std::string reduced =
            std::regex_replace(text.str(), std::regex("\\s*<param name=\"" + name + "\"[^\\n]*"), "");
        USBParameterDescriptors set;
        ASSERT_TRUE(set.LoadBaseParameters());
        ASSERT_TRUE(set.LoadDeviceParameters(folder.Write("Zentor/param.xml", reduced)));
        ASSERT_THROW(set.GetParamByName(name), std::out_of_range);
        try
        {
            SlZentor::SonicloomZentorStateController controller(shell, nullptr, set);
            ADD_FAILURE() << "constructed without " << name;
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_EQ(error.what(), "no parameter with name " + name);
        }
    }
}

TEST_F(ZentorRack, PollsUpdatesMetersRateAndClockAtTheirOwnPeriods)
{
    Open();
    ASSERT_TRUE(controller->SetInitDone());
    // Long enough for the slow polls to run a few times.
    ASSERT_TRUE(PumpUntil([&] { return RequestsOf(processor, kLevelMeters).size() >= 30; }));
    controller->StopTasks();

    const auto requests = Requests();
    ASSERT_FALSE(requests.empty());
    const auto first = [&](const std::function<bool(const devsim_request&)>& what)
    { return std::find_if(requests.begin(), requests.end(), what) - requests.begin(); };
    const auto isUpdate = [&](const devsim_request& r)
    { return r.device == processor && (r.request & 0xF8) == kGetUpdate; };
    const auto isMeters = [&](const devsim_request& r)
    { return r.device == processor && r.request == kLevelMeters; };
    // The sample rate and the clock source are read from the audio device; the clock-source names
    // are its string descriptors.
    const auto isAudio = [&](const devsim_request& r) { return r.device == audio; };
    const auto isNames = [&](const devsim_request& r)
    { return r.device == audio && r.request == 6 && (r.value >> 8) == 3; };
    // The first round runs the tasks in their order: update cycle, sample rate and clock source,
    // clock-source names, level meters.
    EXPECT_EQ(first(isUpdate), 0);
    EXPECT_LT(first(isUpdate), first(isAudio));
    EXPECT_LT(first(isAudio), first(isNames));
    EXPECT_LT(first(isNames), first(isMeters));

    const auto meters = RequestsOf(processor, kLevelMeters);
    for (const auto& m : meters)
    {
        EXPECT_EQ(m.length, 236);
        EXPECT_EQ(m.value, 0);
        EXPECT_EQ(m.index, 0);
        EXPECT_EQ(m.timeout, 1000u);
    }
    const auto updates = static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), isUpdate));
    const auto nameRounds =
        static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), isNames)) / 3;
    // No poll runs more often than its period allows over the time the polls ran (5, 10 and
    // 60 ms from the worker's start, which the first update marks; a slow round reads three
    // names). A machine too busy to keep up only makes them rarer: the most urgent poll still
    // goes first, so the updates never fall behind the meters.
    const double spanMs = static_cast<double>(requests.back().time_us - requests.front().time_us) / 1000.0;
    EXPECT_LE(static_cast<double>(updates), spanMs / 5 + 2);
    EXPECT_LE(static_cast<double>(meters.size()), spanMs / 10 + 2);
    EXPECT_LE(static_cast<double>(nameRounds), spanMs / 60 + 2);
    EXPECT_GE(updates + 1, meters.size());
    EXPECT_GE(nameRounds, 3u);
}

TEST_F(ZentorRack, SampleRateLevelsAndClockReachTheParameters)
{
    Open();
    Store("MainMixChanShow_23", 1.0f);
    Store("MainMixChanShow_24", 1.0f);
    Store("MainMixChanStereoShow_12", 1.0f);
    ASSERT_EQ(devsim_set_sample_rate(audio, 96000), 0);
    ASSERT_EQ(devsim_set_level(processor, 0, 32767), 0);
    ASSERT_EQ(devsim_set_level(processor, 117, 16384), 0);
    ASSERT_EQ(devsim_select_clock(audio, 2), 0);
    ASSERT_TRUE(controller->SetInitDone());

    const SUSBParameterInfo& group = Set().GetParamByName("SampleRateGroup");
    // The group and the channels it hides reach the parameters one message each.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Value("SampleRateGroup") == GetNormalizedParamValue(group, 1.0f) &&
                   Value("MainMixChanShow_24") == 0.0f && Value("MainMixChanStereoShow_12") == 0.0f;
        }));
    EXPECT_EQ(Value("MainMixChanShow_23"), 1.0f);
    const SUSBParameterInfo& rate = Set().GetParamByName("Sample Rate");
    EXPECT_EQ(Value("Sample Rate"), GetNormalizedParamValue(rate, 96000.0f));

    // The meters of one poll reach the parameters one message each: both are waited for.
    ASSERT_TRUE(
        PumpUntil([&] { return Value("Input 0 Vu") == 1.0f && Value("Immersive Channel 15 Vu") != 0.0f; }));
    EXPECT_FLOAT_EQ(Value("Immersive Channel 15 Vu"), 16384.0f / 32767.0f);

    // The device's clock choice reaches the parameter; the user's choice then goes to the device.
    const SUSBParameterInfo& clockSource = Set().GetParamByName("Clock Source");
    ASSERT_TRUE(
        PumpUntil([&] { return Value("Clock Source") == GetNormalizedParamValue(clockSource, 2.0f); }));
    Store("Clock Source", GetNormalizedParamValue(clockSource, 1.0f));
    ASSERT_TRUE(PumpUntil([&] { return devsim_get_selected_clock(audio) == 1; }));

    // The clock-source names get the current frequency of each source appended.
    ASSERT_TRUE(PumpUntil([&] { return Set().GetParamByName("Clock Source").items.size() == 3; }));
    const auto items = Set().GetParamByName("Clock Source").items;
    EXPECT_NE(items[0].find("("), std::string::npos) << items[0];
    controller->StopTasks();
}

// The device's clock-source names replace the description's list, for the polls' conversions as
// well: both directions use the number of sources the GUI shows.
TEST_F(ZentorRack, ClockChoicesFollowTheDevicesListOfSources)
{
    Open([](USBParameterDescriptors& set)
         { set.GetParamById(set.GetParamByName("Clock Source").id).items.push_back("Spare"); });
    // The clock poll first shows the device's own choice, over whatever the parameter held: a
    // user's choice is only sent once that happened. The names poll may run before it (and, on
    // a slow machine, long before), so the test waits for the device's choice to show.
    ASSERT_EQ(devsim_select_clock(audio, 2), 0);
    const float initial = Value("Clock Source");
    ASSERT_TRUE(controller->SetInitDone());
    ASSERT_TRUE(PumpUntil([&] { return Set().GetParamByName("Clock Source").items.size() == 3; }));
    ASSERT_TRUE(PumpUntil([&] { return Value("Clock Source") != initial; }));
    const SUSBParameterInfo& clockSource = Set().GetParamByName("Clock Source");

    Store("Clock Source", GetNormalizedParamValue(clockSource, 1.0f));
    ASSERT_TRUE(PumpUntil([&] { return devsim_get_selected_clock(audio) == 1; }));
    ASSERT_EQ(devsim_select_clock(audio, 2), 0);
    EXPECT_TRUE(
        PumpUntil([&] { return Value("Clock Source") == GetNormalizedParamValue(clockSource, 2.0f); }));
    controller->StopTasks();
}

// The device's clock-source names are handed to the GUI thread's list only when they changed:
// between changes the list the GUI thread holds is left alone.
TEST_F(ZentorRack, ClockNamesReplaceTheSharedListOnlyWhenTheyChange)
{
    Open();
    const std::uint32_t clock = Id("Clock Source");
    Store("ClockFreqInternal", 0.0f);
    // On the message thread the replacement happens at once.
    controller->PollClockSourceNames();
    const std::vector<std::string> reported = Set().GetParamById(clock).items;
    ASSERT_EQ(reported.size(), 3u);

    const std::vector<std::string> held{"Held"};
    Set().GetParamById(clock).items = held;
    controller->PollClockSourceNames();
    EXPECT_EQ(Set().GetParamById(clock).items, held);

    // Another frequency of the internal clock renames the first source.
    Store("ClockFreqInternal", 1.0f);
    controller->PollClockSourceNames();
    const std::vector<std::string> renamed = Set().GetParamById(clock).items;
    ASSERT_EQ(renamed.size(), 3u);
    EXPECT_NE(renamed[0], reported[0]);
    EXPECT_EQ(renamed[1], reported[1]);
    EXPECT_EQ(renamed[2], reported[2]);
}

// A reply shorter than asked for is no reply: neither a state block nor the level meters post
// anything from it, and the block read next still sees every change the short one carried.
TEST_F(ZentorRack, ShortRepliesOfTheRackChangeNoParameter)
{
    Open();
    constexpr int kGetGlobals = 0x80 + 3;
    // In the globals block "PresetHasChanged" is word 25 (within the 64 bytes the short reply
    // gives), "MuteButtonMode" word 154 (beyond them).
    const char* const head = "PresetHasChanged";
    const char* const tail = "MuteButtonMode";
    Store(head, 7.0f);
    Store(tail, 7.0f);
    ASSERT_EQ(devsim_set_state_word(processor, 3, 9, 0, 1), 0);
    ASSERT_EQ(devsim_set_state_word(processor, 3, 41, 0, 1), 0);
    const devsim_fault shortState{DEVSIM_FAULT_SHORT_REPLY, kGetGlobals, 1, 64};
    ASSERT_EQ(devsim_inject_fault(processor, &shortState), 0);
    controller->ReadStateBlock(3, true);
    ASSERT_EQ(RequestsOf(processor, kGetGlobals).back().result, 64);
    EXPECT_EQ(Value(head), 7.0f);
    EXPECT_EQ(Value(tail), 7.0f);
    controller->ReadStateBlock(3, false);
    EXPECT_EQ(Value(head), 1.0f);
    EXPECT_EQ(Value(tail), 1.0f);

    ASSERT_EQ(devsim_set_level(processor, 0, 32767), 0);
    ASSERT_EQ(devsim_set_level(processor, 117, 16384), 0);
    Store("Input 0 Vu", 0.25f);
    Store("Immersive Channel 15 Vu", 0.25f);
    const devsim_fault shortMeters{DEVSIM_FAULT_SHORT_REPLY, kLevelMeters, 1, 10};
    ASSERT_EQ(devsim_inject_fault(processor, &shortMeters), 0);
    controller->PollLevelMeters();
    ASSERT_EQ(RequestsOf(processor, kLevelMeters).back().result, 10);
    EXPECT_EQ(Value("Input 0 Vu"), 0.25f);
    EXPECT_EQ(Value("Immersive Channel 15 Vu"), 0.25f);
    controller->PollLevelMeters();
    EXPECT_EQ(Value("Input 0 Vu"), 1.0f);
    EXPECT_FLOAT_EQ(Value("Immersive Channel 15 Vu"), 16384.0f / 32767.0f);
}

TEST_F(ZentorRack, PresetButtonsDriveTheDeviceSlots)
{
    Open();
    struct Case
    {
        const char* name;
        float value;
        int presetValue; // wValue of the request, -1 when nothing is sent
        int slot;
    };
    const Case cases[] = {
        {"Save3", 1.0f, 1, 3}, {"Save3", 0.0f, -1, 0}, {"Save8", 1.0f, 1, 8},
        {"Load0", 1.0f, 0, 0}, {"Load8", 1.0f, 0, 8},  {"Load4", 0.5f, -1, 0},
    };
    for (const auto& c : cases)
    {
        devsim_clear_requests();
        sleeps.clear();
        EXPECT_TRUE(Change(c.name, c.value)) << c.name;
        const auto sent = RequestsOf(processor, kPresets);
        if (c.presetValue < 0)
        {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].value, c.presetValue) << c.name;
        EXPECT_EQ(sent[0].index, c.slot) << c.name;
        EXPECT_EQ(sleeps, std::vector<int>{1000}) << c.name;
    }

    // The current preset is saved in its own slot, never over the factory slot 0.
    const std::pair<float, int> current[] = {{5.0f, 5}, {0.0f, -1}, {9.0f, -1}};
    for (const auto& [preset, slot] : current)
    {
        Store("CurrentPreset", preset);
        devsim_clear_requests();
        EXPECT_TRUE(Change("SaveCurrent", 1.0f));
        const auto sent = RequestsOf(processor, kPresets);
        if (slot < 0)
            EXPECT_TRUE(sent.empty()) << preset;
        else
        {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].index, slot);
        }
    }
    EXPECT_EQ(Value("BASE_Show_Loading_Screen"), 0.0f);
}

TEST_F(ZentorRack, SerialNumberTextOnlyWhenItFitsAndIsPrintable)
{
    Open();
    const auto bytes = [](const std::string& text)
    { return SonicloomController::Bytes(text.begin(), text.end()); };
    struct Case
    {
        std::string text;
        bool held;
        bool sent;
    };
    const Case cases[] = {
        {"ZR-000123", false, true},
        {std::string("ZR-9") + '\0' + "junk", false, true}, // up to the first zero byte
        {"123456789012345", false, true},                   // 15 characters and the zero fill 16 bytes
        {"1234567890123456", false, false},
        {"", false, false},
        {"ZR\n01", false, false},
        {"ZR-000123", true, false}, // a preset import never reaches it
    };
    for (const auto& c : cases)
    {
        shell.SetLoadingScreenHeld(c.held);
        devsim_clear_requests();
        EXPECT_TRUE(Change("SN Edit Text", 0.0f, bytes(c.text)));
        const auto sent = RequestsOf(processor, kSetString + 3);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.text;
        if (!c.sent)
            continue;
        const std::string expected = c.text.substr(0, c.text.find('\0')) + '\0';
        EXPECT_EQ(sent[0].value, 5);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data), sent[0].data_length), expected);
    }
    shell.SetLoadingScreenHeld(false);
    // Neither the serial nor its editor is written to a preset file.
    for (const char* name : {"SN Edit Text", "SerialNumber"})
        EXPECT_EQ(Set().GetParamByName(name).flags & SUSBParameterInfo::kFlagExportable, 0u) << name;
}

TEST_F(ZentorRack, ScreenshotsAreNewFilesInTheDownloadsFolder)
{
    Open();
    namespace fs = std::filesystem;
    const fs::path downloads = folder.Root() / "home" / "Downloads";
    fs::create_directories(downloads);
    // Every name the next seconds could take is already there, one of them a link.
    const auto stamp = [](std::time_t t)
    {
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
        return "slcc_screenshot_" + std::string(text);
    };
    const std::time_t now = std::time(nullptr);
    const fs::path victim = folder.Root() / "victim";
    std::ofstream(victim) << "keep";
    for (std::time_t t = now; t < now + 10; ++t)
        fs::create_symlink(victim, downloads / (stamp(t) + ".png"));

    EXPECT_TRUE(Change("Take Screenshot", 1.0f));
    EXPECT_TRUE(Change("Take Screenshot", 0.0f));

    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(downloads))
        if (!entry.is_symlink())
            made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0].filename().string().find("_1.png"), std::string::npos) << made[0];
    std::ifstream png(made[0], std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::ifstream kept(victim);
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "keep");
}

TEST_F(ZentorRack, MidiLearnButtonsMakeTheLearnWord)
{
    Open();
    struct Case
    {
        const char* name;
        float value;
        float word;
    };
    const Case cases[] = {
        {"MidiLearn_MASTER_AUX2", 1.0f, 386.0f},
        {"MidiLearn_CONFIG_INCRBANK", 0.0f, 144.0f},
        {"MidiLearn_STRIP3_PAN", 1.0f, 3 * 16 + 1 + 256.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Change(c.name, c.value)) << c.name;
        EXPECT_EQ(Value("MidiLearn"), c.word) << c.name;
    }
}

TEST_F(ZentorRack, DeviceLearnWordSelectsItsButtonAndEnablesLearning)
{
    Open();
    Store("MidiLearn_STRIP0_FADER", 1.0f);
    Store("MidiLearn_CONFIG_DECRBANK", 1.0f);
    Store("MidiLearnEnable", 0.0f);
    controller->UpdateMidiLearnState(386.0f);
    EXPECT_EQ(Value("MidiLearn_MASTER_AUX2"), 1.0f);
    EXPECT_EQ(Value("MidiLearn_STRIP0_FADER"), 0.0f);
    EXPECT_EQ(Value("MidiLearn_CONFIG_DECRBANK"), 0.0f);
    EXPECT_EQ(Value("MidiLearnEnable"), 1.0f);

    // A button the user has just pressed keeps its state.
    controller->MarkRecentlySet(static_cast<int>(Id("MidiLearn_STRIP2_MUTE")));
    controller->UpdateMidiLearnState(2 * 16 + 2 + 256.0f);
    EXPECT_EQ(Value("MidiLearn_STRIP2_MUTE"), 0.0f);
    EXPECT_EQ(Value("MidiLearn_MASTER_AUX2"), 0.0f);
}

TEST_F(ZentorRack, CurrentPresetNameIsCopiedToItsSlot)
{
    Open();
    Set().SetParamValue(Id("CurrentPresetName"), "Live", false);
    for (float preset : {0.0f, 9.0f})
    {
        Store("CurrentPreset", preset);
        EXPECT_TRUE(Change("CurrentPresetName", 0.0f));
    }
    EXPECT_TRUE(RequestsOf(processor, kSetString + 3).empty());

    Store("CurrentPreset", 3.0f);
    EXPECT_TRUE(Change("CurrentPresetName", 0.0f));
    const auto& slot = Set().GetParamByName("PresetName3").value;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot.GetBytes()), 4), "Live");
    const auto sent = RequestsOf(processor, kSetString + 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data), sent[0].data_length),
              std::string("Live", 5));
}

TEST_F(ZentorRack, CurrentInputsFollowTheFrontDetections)
{
    Open();
    const auto normalised = [&](const char* name, float scaled)
    { return GetNormalizedParamValue(Set().GetParamByName(name), scaled); };
    struct Case
    {
        float detect0, detect1, force0, mic0, mic1;
        float link, type0, type1;
    };
    const Case cases[] = {
        // Line in front 0, nothing in front 1: the pair is split.
        {1, 0, 0, 0, 0, 1.0f, normalised("CurrentInputType_0", 2), normalised("CurrentInputType_1", 0)},
        // Forced to the rear: both read as nothing, linked as the back inputs.
        {1, 0, 1, 0, 0, normalised("CurrentInputLink_12", 1), normalised("CurrentInputType_0", 1),
         normalised("CurrentInputType_1", 1)},
        // Two microphones with different phantom power never show as linked.
        {2, 2, 0, 1, 0, 1.0f, normalised("CurrentInputType_0", 4), normalised("CurrentInputType_1", 4)},
    };
    Store("InputLinkBack_0", 1.0f);
    Store("InputLinkFrontMic", 0.0f);
    for (const auto& c : cases)
    {
        Store("FrontInput0_Detect", c.detect0);
        Store("FrontInput1_Detect", c.detect1);
        Store("ForceRearInput_0", c.force0);
        Store("ForceRearInput_1", c.force0);
        Store("Act48VFrontMic_0", c.mic0);
        Store("Act48VFrontMic_1", c.mic1);
        controller->UpdateCurrentInputTypes();
        EXPECT_EQ(Value("CurrentInputLink_12"), c.link) << c.detect0 << c.force0;
        EXPECT_EQ(Value("CurrentInputType_0"), c.type0) << c.detect0 << c.force0;
        EXPECT_EQ(Value("CurrentInputType_1"), c.type1) << c.detect0 << c.force0;
    }
}

TEST_F(ZentorRack, MidiMixControlWarnsOfEqualCodesWithinOneBank)
{
    Open();
    Store("MidiMixCtlChannelsPerBank", 8.0f);
    const auto check = [&](const char* control, int code)
    { controller->CheckMidiMixControl(Id(control), code, 8, false); };
    check("MIDIMIXCTLSTRIPFADER_3", 0x0105);
    check("MIDIMIXCTLSTRIPFADER_5", 0x0105);
    EXPECT_EQ(Value("MidiMixCtlWarning_STRIPFADER_3"), 1.0f);
    EXPECT_EQ(Value("MidiMixCtlWarning_STRIPFADER_5"), 1.0f);
    EXPECT_EQ(Value("ShowMidiMixCtlWarning"), 1.0f);

    check("MIDIMIXCTLSTRIPFADER_5", 0x0106);
    EXPECT_EQ(Value("MidiMixCtlWarning_STRIPFADER_3"), 0.0f);
    EXPECT_EQ(Value("MidiMixCtlWarning_STRIPFADER_5"), 0.0f);
    EXPECT_EQ(Value("ShowMidiMixCtlWarning"), 0.0f);

    // Codes with bit 15 set never conflict.
    check("MIDIMIXCTLSTRIPPAN_1", 0x8107);
    check("MIDIMIXCTLSTRIPPAN_2", 0x8107);
    EXPECT_EQ(Value("MidiMixCtlWarning_STRIPPAN_2"), 0.0f);
    EXPECT_EQ(Value("ShowMidiMixCtlWarning"), 0.0f);
}

TEST_F(ZentorRack, MidiMixControlParametersComposeTheCode)
{
    Open();
    const auto scaled = [&](const char* name, float value)
    { Store(name, GetNormalizedParamValue(Set().GetParamByName(name), value)); };
    scaled("MidiMixCtlChannel_STRIPFADER_3", 2.0f);
    scaled("MidiMixCtlType_STRIPFADER_3", 1.0f);
    scaled("MidiMixCtlValue_STRIPFADER_3", 7.0f);
    EXPECT_TRUE(Change("MidiMixCtlValue_STRIPFADER_3", 0.0f));
    EXPECT_EQ(Value("MIDIMIXCTLSTRIPFADER_3"), 16384.0f + 2 * 256 + 7);

    // A number outside 0-127 changes nothing.
    scaled("MidiMixCtlValue_STRIPFADER_3", 128.0f);
    EXPECT_TRUE(Change("MidiMixCtlValue_STRIPFADER_3", 0.0f));
    EXPECT_EQ(Value("MIDIMIXCTLSTRIPFADER_3"), 16384.0f + 2 * 256 + 7);
}

TEST_F(ZentorRack, DeviceEchoWithinTheHoldOffLeavesTheControlAlone)
{
    Open();
    const std::string mute = "MainMixMuteChannel_0";
    Store(mute, 1.0f);
    ASSERT_TRUE(Change(mute, 1.0f));
    const auto written = RequestsOf(processor, 0x10 + 1);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].value, 38);
    EXPECT_EQ(written[0].index, 0);

    // The device's own echo and a panel change 40 ms later: the user's value stays.
    clock.Advance(40);
    ASSERT_EQ(devsim_set_state_word(processor, 1, 38, 0, 0), 0);
    controller->UpdateStates();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(Value(mute), 1.0f);

    // 60 ms after the set the device is shown again.
    clock.Advance(20);
    ASSERT_EQ(devsim_set_state_word(processor, 1, 38, 0, 1), 0);
    ASSERT_EQ(devsim_set_state_word(processor, 1, 38, 0, 0), 0);
    controller->UpdateStates();
    EXPECT_TRUE(PumpUntil([&] { return Value(mute) == 0.0f; }));

    // Every further set restarts the hold-off.
    const int id = static_cast<int>(Id(mute));
    controller->MarkRecentlySet(id);
    clock.Advance(40);
    controller->MarkRecentlySet(id);
    clock.Advance(40);
    EXPECT_TRUE(controller->IsRecentlySet(id));
    clock.Advance(20);
    EXPECT_FALSE(controller->IsRecentlySet(id));
}

TEST_F(ZentorRack, DeviceNameGoesToTheDeviceWithItsTerminatingZero)
{
    Open();
    Set().SetParamValue(Id("DeviceName"), "ABC", false);
    EXPECT_TRUE(Change("DeviceName", 0.0f));
    const auto sent = RequestsOf(processor, kSetString + 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data), sent[0].data_length),
              std::string("ABC", 4));
}

} // namespace
