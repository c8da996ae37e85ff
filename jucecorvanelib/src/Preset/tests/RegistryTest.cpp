// The instrument registry with entries, as a hosting product fills it.

#include "TestInstruments.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using Corvane::Testing::LogCapture;

namespace
{
class Registry : public ::testing::Test
{
protected:
    void SetUp() override { TestInstruments::Register(); }
};
} // namespace

TEST_F(Registry, VersionsAndNames)
{
    EXPECT_EQ(InstrumentRegistry::GetVersion(TestInstruments::kSynth), 1);
    EXPECT_EQ(InstrumentRegistry::GetVersion(TestInstruments::kHost), 2);
    EXPECT_EQ(InstrumentRegistry::GetBuildNumber(TestInstruments::kSynth), 65535U);
    EXPECT_EQ(InstrumentRegistry::GetVersionString(TestInstruments::kHost), "2.1.0.9");
    EXPECT_EQ(InstrumentRegistry::GetDisplayName(TestInstruments::kSynth), "Tide");
    EXPECT_EQ(InstrumentRegistry::GetFolderName(TestInstruments::kSynth), "TideFolder");
    EXPECT_EQ(InstrumentRegistry::GetFolderName(TestInstruments::kEffect), "Cave Verb");
    EXPECT_EQ(InstrumentRegistry::FindIdByFolderName("TideFolder"), TestInstruments::kSynth);
    EXPECT_EQ(InstrumentRegistry::FindIdByFolderName("Cave Verb"), TestInstruments::kEffect);
    EXPECT_EQ(InstrumentRegistry::FindIdByFolderName("Tide Synth V3"), 0U);
    EXPECT_TRUE(InstrumentRegistry::IsEffect(TestInstruments::kEffect));
    EXPECT_FALSE(InstrumentRegistry::IsEffect(TestInstruments::kSynth));

    InstrumentInfo blanks;
    blanks.mName = "Named";
    blanks.mDisplayName = "  ";
    blanks.mFolderName = " ";
    blanks.mPresetMode = 1;
    InstrumentRegistry::Register(80, blanks);
    EXPECT_EQ(InstrumentRegistry::GetDisplayName(80), "  ");
    EXPECT_EQ(InstrumentRegistry::GetFolderName(80), " ");
    EXPECT_EQ(InstrumentRegistry::GetBrowserKind(80), 1);
    EXPECT_EQ(InstrumentRegistry::GetBrowserKind(TestInstruments::kSynth), 2);
}

TEST_F(Registry, TitleNames)
{
    struct Case
    {
        const char* product;
        const char* title;
    };
    const Case cases[] = {
        {"Tide Synth V3", "Tide V"},
        {"Tide Synth V", "Tide V"},
        {"Tide Synth V12", "Tide V"},
        {"V3", "Tide"},
        {"V", "Tide"},
        {"Tide Synth 3", "Tide"},
        {"Tide SynthV3", "Tide"},
        {"", "Tide"},
        {"Tide Synth v3", "Tide"},
    };
    std::uint32_t id = 90;
    for (const auto& c : cases)
    {
        InstrumentInfo info;
        info.mProductName = c.product;
        info.mName = "Tide";
        InstrumentRegistry::Register(id, info);
        EXPECT_EQ(InstrumentRegistry::GetTitleName(id), c.title) << c.product;
        ++id;
    }
}

TEST_F(Registry, VariationNames)
{
    LogCapture log;
    EXPECT_EQ(InstrumentRegistry::GetVariationName(TestInstruments::kSynth, 1), "Warm");
    EXPECT_EQ(InstrumentRegistry::GetVariationName(TestInstruments::kSynth, 4), "");
    EXPECT_EQ(InstrumentRegistry::GetVariationName(TestInstruments::kSynth, -1), "");
    EXPECT_EQ(InstrumentRegistry::GetVariationName(TestInstruments::kHost, 0), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Registry, PartNamesOfARegisteredInstrument)
{
    using Names = std::pair<std::string, std::string>;
    EXPECT_EQ(InstrumentRegistry::GetPartNames(0, TestInstruments::kLayered), Names("Main_", "Main"));
    EXPECT_EQ(InstrumentRegistry::GetPartNames(1, TestInstruments::kLayered), Names("_Layer1_", "Layer 2"));
    // The host's own names stay the built-in ones, whatever its entry holds.
    EXPECT_EQ(InstrumentRegistry::GetPartNames(2, TestInstruments::kHost), Names("_Slot2_", "Part 2"));
    EXPECT_EQ(InstrumentRegistry::GetPartNames(1, TestInstruments::kSynth), Names());

    struct Case
    {
        const char* pattern;
        const char* message;
    };
    const Case cases[] = {
        {"_Slot${N", "Brackets mismatch in string: _Slot${N"},
        {"_${Slot}_", "In string \"_${Slot}_\", constant not found: Slot"},
    };
    for (const auto& c : cases)
    {
        InstrumentInfo broken;
        broken.mPartParameterPrefixes = {{-1, c.pattern}};
        InstrumentRegistry::Register(81, broken);
        try
        {
            InstrumentRegistry::GetPartNames(1, 81);
            ADD_FAILURE() << c.pattern;
        }
        catch (const Corvane::CException& error)
        {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0U) << error.what();
        }
    }
}

TEST_F(Registry, SideTables)
{
    EXPECT_FALSE(InstrumentRegistry::IsExemptFromValidation(TestInstruments::kSynth));
    InstrumentRegistry::RegisterValidationExempt(TestInstruments::kSynth);
    EXPECT_TRUE(InstrumentRegistry::IsExemptFromValidation(TestInstruments::kSynth));

    InstrumentRegistry::RegisterDefaultFxSelectors(TestInstruments::kSynth, {3, 0});
    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mParts.resize(1);
    host.mParts[0].mInstrumentId = TestInstruments::kSynth;
    EXPECT_TRUE(ApplyDefaultFxSelectors(host));
    EXPECT_EQ(host.mParameters.at("FX1_SELECTOR"), 0.25f);
    EXPECT_EQ(host.mParameters.at("FX2_SELECTOR"), 0.0f);
}
