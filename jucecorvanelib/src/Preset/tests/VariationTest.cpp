// Variation indexes against the variation parameter, with an instrument of four variations.

#include "TestInstruments.h"

#include "jucecorvanelib/src/Preset/PresetData.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Corvane::JuceCorvaneLib;

namespace
{
class Variation : public ::testing::Test
{
protected:
    void SetUp() override { TestInstruments::Register(); }
};
} // namespace

TEST_F(Variation, SelectorValueToIndex)
{
    struct Case
    {
        float value;
        std::int32_t index;
    };
    const Case cases[] = {
        {0.0f, 0}, {0.24f, 0}, {0.25f, 1},
        {0.5f, 2}, {0.99f, 3}, {1.0f, 3},
        {7.5f, 3}, {-0.3f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
    {
        PresetData preset;
        preset.mId.mInstrumentId = TestInstruments::kSynth;
        preset.mParameters["Variation"] = c.value;
        EXPECT_TRUE(preset.UpdateOwnVariationIndex()) << c.value;
        EXPECT_EQ(preset.mId.mVariationIdx, c.index) << c.value;
        EXPECT_TRUE(preset.CheckVariation(0)) << c.value;
        preset.mId.mVariationIdx = c.index == 3 ? 4 : c.index + 1;
        EXPECT_FALSE(preset.CheckVariation(0)) << c.value;
    }

    PresetData withoutParameter;
    withoutParameter.mId.mInstrumentId = TestInstruments::kSynth;
    withoutParameter.mId.mVariationIdx = 2;
    EXPECT_FALSE(withoutParameter.UpdateOwnVariationIndex());
    EXPECT_EQ(withoutParameter.mId.mVariationIdx, 0);
    EXPECT_FALSE(withoutParameter.CheckVariation(0));
}

TEST_F(Variation, ValidIndexes)
{
    EXPECT_TRUE(PresetData::IsVariationIndexValid(TestInstruments::kSynth, 3));
    EXPECT_FALSE(PresetData::IsVariationIndexValid(TestInstruments::kSynth, 4));
    EXPECT_FALSE(PresetData::IsVariationIndexValid(TestInstruments::kSynth, -1));
    EXPECT_FALSE(PresetData::IsVariationIndexValid(TestInstruments::kNoVariations, 0));
    EXPECT_TRUE(PresetData::IsVariationIndexValid(TestInstruments::kHost, 9));
}

TEST_F(Variation, PartsOfAMultiPreset)
{
    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mId.mMode = 1;
    host.mId.mInstrumentPart1 = TestInstruments::kSynth;
    host.mId.mInstrumentPart1VariationIdx = 2;
    host.mParameters["_Slot1_Variation"] = 0.5f;
    // Only part 1 set: the part's own index is not compared.
    EXPECT_TRUE(host.CheckVariation(1));
    host.mId.mInstrumentPart1VariationIdx = 1;
    EXPECT_FALSE(host.CheckVariation(1));
    host.mId.mInstrumentPart1VariationIdx = 2;

    host.mId.mInstrumentPart2 = TestInstruments::kSynth;
    host.mId.mInstrumentPart2VariationIdx = 0;
    host.mParameters["_Slot2_Variation"] = 0.1f;
    host.mParts.resize(2);
    host.mParts[0].mVariationIdx = 2;
    host.mParts[1].mVariationIdx = 3;
    EXPECT_TRUE(host.CheckVariation(1));
    EXPECT_FALSE(host.CheckVariation(2));
    host.mParts[1].mVariationIdx = 0;
    EXPECT_TRUE(host.CheckVariation(2));
    // Both parts set but no part ids to compare with.
    host.mParts.clear();
    EXPECT_FALSE(host.CheckVariation(2));
    EXPECT_TRUE(host.CheckVariation(5));
}
