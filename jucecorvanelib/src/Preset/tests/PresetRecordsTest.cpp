#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using namespace Corvane::JuceCorvaneLib;

TEST(PresetDataIdRecord, DefaultsAreTheDocumentedOnes)
{
    const PresetDataId id;
    EXPECT_EQ(id.mLegacyType, "Unknown");
    EXPECT_EQ(id.mCategory, "Custom");
    EXPECT_EQ(id.mVariationIdx, -1);
    EXPECT_EQ(id.mHardwareVersion, -1);
    EXPECT_EQ(id.mIsInitPreset, -1);
    EXPECT_EQ(id.mInstrumentPart1VariationIdx, -1);
    EXPECT_EQ(id.mInstrumentPart2VariationIdx, -1);
    EXPECT_EQ(id.mPlaylistPreset, 0);
    EXPECT_EQ(id.mMode, 0);
    EXPECT_EQ(id.mInstrumentPart1, 0U);
    EXPECT_EQ(id.mInstrumentPart2, 0U);
    EXPECT_TRUE(id.mName.empty());
    EXPECT_TRUE(id.mMetadata.empty());

    const PresetData preset;
    EXPECT_TRUE(preset.mParameters.empty());
    EXPECT_TRUE(preset.mStringParameters.empty());
    EXPECT_TRUE(preset.mParts.empty());
    EXPECT_TRUE(preset.mSubParts.empty());
    EXPECT_EQ(preset.mId, PresetDataId());
}

TEST(PresetDataIdRecord, EqualityComparesOnlyTheIdentifyingMembers)
{
    struct Case
    {
        const char* member;
        std::function<void(PresetDataId&)> change;
        bool staysEqual;
    };
    const Case cases[] = {
        {"mVariationIdx", [](PresetDataId& id) { id.mVariationIdx = 3; }, true},
        {"mLegacyType", [](PresetDataId& id) { id.mLegacyType = "Pad"; }, true},
        {"mMetadata", [](PresetDataId& id) { id.mMetadata["Artist"] = "Somebody"; }, true},
        {"mQXVersionFirst", [](PresetDataId& id) { id.mQXVersionFirst = "1.2"; }, true},
        {"mInstrumentPart1", [](PresetDataId& id) { id.mInstrumentPart1 = 7; }, true},
        {"mCategory", [](PresetDataId& id) { id.mCategory = "Lead"; }, true},
        {"mRuntimeFlag", [](PresetDataId& id) { id.mRuntimeFlag = true; }, true},
        {"mIntValues", [](PresetDataId& id) { id.mIntValues = {1}; }, true},
        {"mFlag2", [](PresetDataId& id) { id.mFlag2 = 1; }, false},
        {"mStamp", [](PresetDataId& id) { id.mStamp = 1; }, false},
        {"mName", [](PresetDataId& id) { id.mName = "lead"; }, false},
        {"mArtist", [](PresetDataId& id) { id.mArtist = "X"; }, false},
        {"mIsFavorite", [](PresetDataId& id) { id.mIsFavorite = true; }, false},
        {"mMode", [](PresetDataId& id) { id.mMode = PresetDataId::eMode_Multi; }, false},
        {"mInstrumentVersion", [](PresetDataId& id) { id.mInstrumentVersion = "1"; }, false},
        {"mCharacteristics", [](PresetDataId& id) { id.mCharacteristics["Genres"] = {}; }, false},
    };
    PresetDataId base;
    base.mName = "Lead";
    base.mPack = "Bass";
    base.mCharacteristics["Styles"] = {"Dark"};
    for (const auto& c : cases)
    {
        PresetDataId changed = base;
        c.change(changed);
        EXPECT_EQ(changed == base, c.staysEqual) << c.member;
        EXPECT_EQ(changed != base, !c.staysEqual) << c.member;
    }
}

TEST(PresetDataIdRecord, CharacteristicValuesInAnotherOrderDiffer)
{
    PresetDataId a;
    PresetDataId b;
    a.mCharacteristics["Genres"] = {"Pop", "Rock"};
    b.mCharacteristics["Genres"] = {"Rock", "Pop"};
    EXPECT_NE(a, b);
    b.mCharacteristics["Genres"] = {"Pop", "Rock"};
    EXPECT_EQ(a, b);
}

TEST(PresetDataIdRecord, JsonFormOfFactoryAndUserPresets)
{
    PresetDataId id;
    id.mName = "Lead";
    id.mPack = "Bass";
    id.mType = "Lead";
    id.mIsFactory = true;

    EXPECT_EQ(id.ToJson(false), nlohmann::json({{"path", "Factory/Bass/Lead"}}));
    EXPECT_EQ(id.ToJson(true), nlohmann::json({{"path", "Factory/Bass/Lead"}, {"preset_modified", "1"}}));

    id.mIsFactory = false;
    const nlohmann::json user = id.ToJson(true);
    EXPECT_EQ(user, nlohmann::json({{"path", "User/Bass/Lead"},
                                    {"preset_name", "Lead"},
                                    {"type_name", "Lead"},
                                    {"instrument_name", ""},
                                    {"preset_modified", "1"}}));
    EXPECT_TRUE(user["preset_modified"].is_string());
}

TEST(PresetDataIdRecord, OneLineDescription)
{
    PresetDataId id;
    id.mName = "Lead";
    id.mSoundDesigner = "Ana";
    id.mPack = "Bass";
    id.mVariationIdx = 2;
    id.mType = "Lead";
    id.mSubtype = "Soft Lead";
    id.mMode = PresetDataId::eMode_Multi;
    id.mCharacteristics["Genres"] = {"Pop", "Rock"};
    id.mCharacteristics["Styles"] = {};
    EXPECT_EQ(id.ToString(),
              "p : Lead sd : Ana pk : Bass i :  2 t : Lead st : Soft Lead m : Multi c : [ [Genres, "
              "Pop, Rock]  [Styles, ] ] (User)");

    PresetData preset;
    preset.mId = PresetDataId();
    preset.mId.mIsFactory = true;
    const std::string single = "p :  sd :  pk :  i :  -1 t :  st :  m : Single c : [] (Factory)";
    EXPECT_EQ(preset.ToString(), single);
    preset.mParts.resize(2);
    EXPECT_EQ(preset.ToString(),
              single + "\n Single - p :  sd :  pk :  i :  -1 t :  st :  m : Single c : [] (User)" +
                  "\n Single - p :  sd :  pk :  i :  -1 t :  st :  m : Single c : [] (User)");
}
