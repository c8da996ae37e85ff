#include "slcc/src/devices/StateRegistration.h"
#include "slcc/src/devices/ZentorStateHandlers.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{

std::string SourceDir()
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return source != nullptr ? source : "";
}

struct BlockCase
{
    IStateHandler* handler;
    std::uint8_t id;
    std::uint16_t size;
    const std::uint16_t* shift;
    std::size_t count;
};

TEST(StateBlocks, IdsSizesAndShiftTablesFitTheirBlocks)
{
    VolatilesStateHandler h0;
    MainStateHandler h1;
    NamesStateHandler h2;
    GlobalsStateHandler h3;
    const BlockCase cases[] = {
        {&h0, 0, 136, Sl16Fw::slss_volatiles_state_param_shift, 38},
        {&h1, 1, 1672, Sl16Fw::slss_state_param_shift, 98},
        {&h2, 2, 912, Sl16Fw::slss_names_state_param_shift, 76},
        {&h3, 3, 312, Sl16Fw::slss_globals_state_param_shift, 43},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.id));
        EXPECT_EQ(c.handler->GetStateId(), c.id);
        EXPECT_EQ(c.handler->GetStateSize(), c.size);
        EXPECT_EQ(c.shift[0], 0);
        for (std::size_t i = 1; i < c.count; ++i)
            EXPECT_LT(c.shift[i - 1], c.shift[i]) << "index " << i;
        EXPECT_LT(c.shift[c.count - 1], c.size / 2);
    }
}

// Every entry of the four shift tables, from the fields' widths: a field is one word unless listed.
TEST(StateBlocks, ShiftTablesFollowTheFieldWidthsExactly)
{
    struct Table
    {
        const std::uint16_t* shift;
        std::size_t count;
        std::uint16_t blockWords;
        std::map<std::size_t, std::uint16_t> wide;
    };
    std::map<std::size_t, std::uint16_t> names;
    for (std::size_t i = 0; i < 76; ++i)
        names[i] = 6;
    std::map<std::size_t, std::uint16_t> globals{{5, 8}, {6, 4}, {7, 7}, {34, 2}};
    for (std::size_t i = 10; i < 18; ++i)
        globals[i] = 6;
    for (std::size_t i = 20; i < 28; ++i)
        globals[i] = 8;
    const Table tables[] = {
        {Sl16Fw::slss_volatiles_state_param_shift,
         38,
         68,
         {{0, 3}, {13, 7}, {16, 11}, {17, 11}, {26, 2}, {37, 2}}},
        {Sl16Fw::slss_state_param_shift,
         98,
         836,
         {{4, 2},   {20, 16}, {21, 2},  {33, 8},  {34, 4},  {35, 2},  {36, 64}, {37, 64}, {38, 4}, {39, 4},
          {40, 64}, {41, 64}, {42, 64}, {43, 64}, {44, 4},  {45, 4},  {46, 4},  {47, 4},  {48, 4}, {49, 2},
          {50, 64}, {51, 64}, {52, 4},  {53, 4},  {64, 62}, {65, 2},  {70, 2},  {71, 2},  {72, 2}, {77, 2},
          {83, 16}, {84, 16}, {85, 16}, {86, 16}, {88, 16}, {89, 16}, {90, 16}, {93, 4},  {94, 4}, {97, 2}}},
        {Sl16Fw::slss_names_state_param_shift, 76, 456, names},
        {Sl16Fw::slss_globals_state_param_shift, 43, 156, globals},
    };
    for (const Table& t : tables)
    {
        SCOPED_TRACE(t.blockWords);
        std::uint16_t offset = 0;
        for (std::size_t i = 0; i < t.count; ++i)
        {
            EXPECT_EQ(t.shift[i], offset) << "index " << i;
            const auto wide = t.wide.find(i);
            offset = static_cast<std::uint16_t>(offset + (wide == t.wide.end() ? 1 : wide->second));
        }
        EXPECT_EQ(offset, t.blockWords);
    }
}

// Offsets and widths of the wide fields: a shifted or missing entry moves every later field.
TEST(StateBlocks, WideFieldsHaveTheirOffsetsAndWidths)
{
    struct Field
    {
        const std::uint16_t* shift;
        std::size_t count;
        std::uint16_t blockWords;
        int index;
        std::uint16_t offset;
        std::uint16_t width;
    };
    const auto* s0 = Sl16Fw::slss_volatiles_state_param_shift;
    const auto* s1 = Sl16Fw::slss_state_param_shift;
    const auto* s2 = Sl16Fw::slss_names_state_param_shift;
    const auto* s3 = Sl16Fw::slss_globals_state_param_shift;
    const Field fields[] = {
        {s0, 38, 68, 0, 0, 3},      {s0, 38, 68, 13, 15, 7},    {s0, 38, 68, 16, 24, 11},
        {s0, 38, 68, 17, 35, 11},   {s0, 38, 68, 26, 54, 2},    {s0, 38, 68, 37, 66, 2},
        {s1, 98, 836, 4, 4, 2},     {s1, 98, 836, 20, 21, 16},  {s1, 98, 836, 33, 50, 8},
        {s1, 98, 836, 36, 64, 64},  {s1, 98, 836, 49, 476, 2},  {s1, 98, 836, 64, 624, 62},
        {s1, 98, 836, 83, 709, 16}, {s1, 98, 836, 88, 774, 16}, {s1, 98, 836, 95, 832, 1},
        {s1, 98, 836, 97, 834, 2},  {s2, 76, 456, 0, 0, 6},     {s2, 76, 456, 75, 450, 6},
        {s3, 43, 156, 5, 5, 8},     {s3, 43, 156, 7, 17, 7},    {s3, 43, 156, 17, 68, 6},
        {s3, 43, 156, 27, 132, 8},  {s3, 43, 156, 34, 146, 2},  {s3, 43, 156, 42, 155, 1},
    };
    for (const auto& f : fields)
    {
        const std::uint16_t end =
            static_cast<std::size_t>(f.index) + 1 < f.count ? f.shift[f.index + 1] : f.blockWords;
        EXPECT_EQ(f.shift[f.index], f.offset) << "block words " << f.blockWords << " index " << f.index;
        EXPECT_EQ(end - f.shift[f.index], f.width) << "block words " << f.blockWords << " index " << f.index;
    }
}

TEST(StateAccessors, BitsAreReadAndWrittenInTheirWordLittleEndian)
{
    std::vector<std::uint8_t> block(1672, 0);
    const auto* shift = Sl16Fw::slss_state_param_shift;
    // Index 36 starts at word 64; bit 21 is bit 5 of word 65, i.e. byte 130, mask 0x20.
    StateAccessor::WriteBit(block.data(), 36, 21, 7, shift);
    EXPECT_EQ(block[130], 0x20);
    EXPECT_EQ(block[131], 0x00);
    EXPECT_EQ(StateAccessor::ReadBit(block.data(), 36, 21, shift), 1);
    EXPECT_EQ(StateAccessor::ReadBit(block.data(), 36, 5, shift), 0);
    // Writing a set bit again or clearing a clear one leaves the word alone; neighbours stay.
    block[131] = 0x81;
    StateAccessor::WriteBit(block.data(), 36, 21, 1, shift);
    StateAccessor::WriteBit(block.data(), 36, 22, 0, shift);
    EXPECT_EQ(block[130], 0x20);
    EXPECT_EQ(block[131], 0x81);
    StateAccessor::WriteBit(block.data(), 36, 21, 0, shift);
    EXPECT_EQ(block[130], 0x00);
    EXPECT_EQ(block[131], 0x81);

    // Words: index 20 starts at word 21; sub-index 3 is word 24, byte 48 low.
    StateAccessor::WriteWord(block.data(), 20, 3, 0xBEEF, shift);
    EXPECT_EQ(block[48], 0xEF);
    EXPECT_EQ(block[49], 0xBE);
    EXPECT_EQ(StateAccessor::ReadWord(block.data(), 20, 3, shift), 0xBEEF);
}

TEST(StateAccessors, ValueTypesWithoutAccessorWarnAndReadZero)
{
    LogCapture log;
    SUSBParameterInfo info;
    info.name = "Blob";
    info.valType = SUSBParameterInfo::kValArray;
    StateAccessor a = StateAccessor::Make(info, 0, 0);
    EXPECT_TRUE(log.Contains("GetValFromState function cannot be deduced for param Blob"));
    EXPECT_TRUE(log.Contains("SetValFromState function cannot be deduced for param Blob"));
    std::vector<std::uint8_t> block(136, 0xFF);
    EXPECT_EQ(a.GetValFromState(block.data(), 0, 0, Sl16Fw::slss_volatiles_state_param_shift), 0);
    a.SetValFromState(block.data(), 0, 0, 0, Sl16Fw::slss_volatiles_state_param_shift);
    EXPECT_EQ(block[0], 0xFF);
    EXPECT_TRUE(log.Contains("Using dummy GetValFromState for param."));
    EXPECT_TRUE(log.Contains("Using dummy SetValFromState for param."));
}

// The rack's own description file, loaded once for the registration tests.
class Registration : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        set = new USBParameterDescriptors();
        ASSERT_TRUE(set->LoadDeviceParameters(SourceDir() + "/resources/devices/Zentor/param.xml"));
    }
    static void TearDownTestSuite()
    {
        delete set;
        set = nullptr;
    }
    static std::uint32_t Id(const char* name) { return set->GetParamByName(name).id; }

    static USBParameterDescriptors* set;
    std::vector<std::string> calls;
    std::function<void(MainStateHandler::PHandler_t)> Note(std::string what)
    {
        return [this, what](MainStateHandler::PHandler_t) { calls.push_back(what); };
    }
};
USBParameterDescriptors* Registration::set = nullptr;

TEST_F(Registration, UnknownNameThrowsAndAppendsNothing)
{
    MainStateHandler handler;
    DoAddParameter<MainStateHandler, true, true>(handler, *set, "InputLinkFrontLine", 1, 0, Note("g"),
                                                 Note("s"));
    try
    {
        DoAddParameter<MainStateHandler, true, true>(handler, *set, "NoSuchParam", 2, 0, Note("g"),
                                                     Note("s"));
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "no parameter with name NoSuchParam");
    }
    EXPECT_EQ(handler.records.size(), 1u);
}

TEST_F(Registration, EnabledFlagsAndHooksDecideWhatRuns)
{
    MainStateHandler handler;
    DoAddParameter<MainStateHandler, false, true>(handler, *set, "InputLinkFrontLine", 1, 0, Note("get1"),
                                                  Note("set1"));
    DoAddParameter<MainStateHandler, true, false>(handler, *set, "InputLinkFrontMic", 2, 0, Note("get2"),
                                                  Note("set2"));
    PrePostUpdate<MainStateHandler::PHandler_t> hooks;
    hooks.preSet = Note("preSet");
    hooks.postSet = Note("postSet");
    hooks.preGet = Note("preGet");
    hooks.postGet = Note("postGet");
    DoAddParameter<MainStateHandler, true, true>(handler, *set, "ForceRearInput_0", 36, 21, Note("get3"),
                                                 Note("set3"), hooks);

    handler.ApplyUpdate({1, 0, 42}); // get disabled: written, no get behaviour
    std::uint16_t v = 0;
    EXPECT_TRUE(handler.GetParamValue(static_cast<int>(Id("InputLinkFrontLine")), v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(
        handler.OnParamChanged(static_cast<int>(Id("InputLinkFrontMic")))); // set disabled, still taken
    handler.ApplyUpdate({36, 21, 1});
    EXPECT_TRUE(handler.OnParamChanged(static_cast<int>(Id("ForceRearInput_0"))));
    EXPECT_EQ(calls, (std::vector<std::string>{"preGet", "get3", "postGet", "preSet", "set3", "postSet"}));
    EXPECT_TRUE(handler.GetParamValue(static_cast<int>(Id("ForceRearInput_0")), v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(handler.GetParamValue(static_cast<int>(Id("ForceRearInput_1")), v));
    EXPECT_FALSE(handler.OnParamChanged(static_cast<int>(Id("ForceRearInput_1"))));
}

TEST_F(Registration, UpdatesAndFullReadsNotifyTheRightRecords)
{
    MainStateHandler handler;
    DoAddParameter<MainStateHandler, true, true>(handler, *set, "InputLinkFrontLine", 5, 0, Note("a"),
                                                 Note("-"));
    DoAddParameter<MainStateHandler, true, true>(handler, *set, "InputLinkFrontMic", 5, 0, Note("b"),
                                                 Note("-"));
    DoAddParameter<MainStateHandler, true, true>(handler, *set, "ForceRearInput_0", 36, 3, Note("c"),
                                                 Note("-"));
    handler.records.back().AddRelatedParam(set->GetParamByName("ForceRearInput_1"), "MatrixButtonParam");
    handler.records.back().AddRelatedParam(set->GetParamByName("ForceRearInput_2"), "MatrixButtonParam");

    handler.ApplyUpdate({5, 0, 9}); // shared field: both records, once each
    handler.ApplyUpdate({7, 0, 9}); // no record: ignored, block untouched
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(handler.GetStateData()[2 * 7], 0);

    calls.clear();
    handler.SavePreviousState();
    handler.NotifyStateChanges(false);
    EXPECT_TRUE(calls.empty());
    handler.GetStateData()[2 * 64] = 0x08; // bit 3 of index 36
    handler.NotifyStateChanges(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    calls.clear();
    handler.NotifyStateChanges(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    calls.clear(); // the related parameter reaches the record; the second role is not added
    EXPECT_TRUE(handler.OnParamChanged(static_cast<int>(Id("ForceRearInput_1"))));
    EXPECT_FALSE(handler.OnParamChanged(static_cast<int>(Id("ForceRearInput_2"))));
    EXPECT_EQ(calls, (std::vector<std::string>{"-"}));
}

TEST(NamesBlock, TextChangeBeyondTheFirstWordIsSeen)
{
    auto set = std::make_unique<USBParameterDescriptors>();
    ASSERT_TRUE(set->LoadDeviceParameters(SourceDir() + "/resources/devices/Zentor/param.xml"));
    NamesStateHandler handler;
    int notified = 0;
    // A description larger than the 12-byte field is compared within the field only.
    DoAddParameter<NamesStateHandler, true, true>(
        handler, *set, "SerialNumber", 74, 0, [&](NamesStateHandler::PHandler_t) { ++notified; },
        [](NamesStateHandler::PHandler_t) {});
    handler.SavePreviousState();
    handler.GetStateData()[2 * 444 + 5] = 'x'; // third word of index 74
    handler.NotifyStateChanges(false);
    EXPECT_EQ(notified, 1);
    handler.SavePreviousState();
    handler.GetStateData()[2 * 450] = 'y'; // index 75, within the description's 16 bytes
    handler.NotifyStateChanges(false);
    EXPECT_EQ(notified, 1);
}

} // namespace
