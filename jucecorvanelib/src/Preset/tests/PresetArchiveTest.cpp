#include "PresetTestFiles.h"

#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/PresetArchiveError.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataFactoryModified.h"
#include "jucecorvanelib/src/Preset/PresetDataParseHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using namespace Corvane::JuceCorvaneLib;

namespace
{

const std::string kGolden =
    "22 serialization::archive 10 0 7 0 7 4 Lead 4 Bass 0 0  7 Unknown 0 0 0 0 0 0 0  0 0  0 "
    "0 0 0 -1 0 0 0  0 0 0 0 0 0 0 7 0 0 0 0 0 0 0 0 0 0\n";

std::string Write(PresetData& preset)
{
    std::ostringstream out;
    PresetData::WriteToStream(preset, out);
    return out.str();
}

PresetData Read(const std::string& text)
{
    std::istringstream in(text);
    PresetData preset;
    PresetData::ReadFromStream(preset, in);
    return preset;
}

PresetData LeadInBass()
{
    PresetData preset;
    preset.mId.mName = "Lead";
    preset.mId.mPack = "Bass";
    return preset;
}

// The golden archive with another metadata map in the id.
std::string GoldenWithMetadata(const std::string& key, const std::string& value)
{
    const std::string before = "-1 0 0 0  0 0 0 0 ";
    const std::string after = "0 0 0 7 0 0 0 0 0 0 0 0 0 0\n";
    const std::size_t at = kGolden.find(before);
    return kGolden.substr(0, at) + "-1 0 0 0  0 0 1 0 0 0 " + std::to_string(key.size()) + " " + key + " " +
           std::to_string(value.size()) + " " + value + " " + after;
}

void ExpectSamePreset(const PresetData& a, const PresetData& b)
{
    EXPECT_EQ(a.mId, b.mId);
    EXPECT_EQ(a.mId.mMetadata, b.mId.mMetadata);
    EXPECT_EQ(a.mParameters, b.mParameters);
    EXPECT_EQ(a.mStringParameters, b.mStringParameters);
    EXPECT_EQ(a.mParts, b.mParts);
    EXPECT_EQ(a.mSubParts, b.mSubParts);
}

} // namespace

TEST(PresetArchive, DefaultPresetIsWrittenExactlyAndReadsBackEqual)
{
    PresetData preset = LeadInBass();
    const std::string text = Write(preset);
    EXPECT_EQ(text, kGolden);
    ExpectSamePreset(Read(text), preset);
    EXPECT_EQ(PresetTestFiles::Read("golden"), kGolden);
}

TEST(PresetArchive, RoundTrips)
{
    struct Case
    {
        const char* what;
        std::function<void(PresetData&)> fill;
        const char* expectedFragment; // a fragment of the archive text, or nullptr
    };
    const Case cases[] = {
        {"name with blanks and a line feed", [](PresetData& p) { p.mId.mName = "My  lead\nline 2"; },
         "15 My  lead\nline 2 "},
        {"float 0.1 in eight significant digits", [](PresetData& p) { p.mParameters["Cutoff"] = 0.1f; },
         " 6 Cutoff 0.1 "},
        {"small and large floats",
         [](PresetData& p)
         {
             p.mParameters["a"] = 1.0e-7f;
             p.mParameters["b"] = -123456792.0f;
             p.mParameters["c"] = 0.41666669f;
         },
         " 0 0 1 a 1e-07 1 b -1.2345679e+08 1 c 0.41666669 0 0\n"},
        {"characteristics",
         [](PresetData& p)
         {
             p.mId.mCharacteristics["Genre"] = {"Pop", "Rock"};
             p.mId.mCharacteristics["Mood"] = {};
         },
         "15 Characteristics 21 Genre,Pop|Rock;Mood,;"},
        {"every metadata member",
         [](PresetData& p)
         {
             PresetDataId& id = p.mId;
             id.mPlaylistPreset = 3;
             id.mHardwareVersion = 2;
             id.mIsInitPreset = 1;
             id.mOriginalPackName = "Old Pack";
             id.mOriginalPresetName = "Old Name";
             id.mOriginalFactory = true;
             id.mInstrumentPart1 = 4000000000U;
             id.mInstrumentPart2 = 9;
             id.mInstrumentPart1VariationIdx = 2;
             id.mInstrumentPart2VariationIdx = 0;
             id.mQXVersionFirst = "1.0";
             id.mQXVersionLast = "2.0";
             id.mInstVersionPart1 = "3.1.0.7";
             id.mInstVersionPart2 = "1.1.1.1";
             id.mArtist = "Someone";
             id.mType = "Pad";
             id.mSubtype = "Choir";
             id.mMetadata["Custom Key"] = "kept as it is";
         },
         "15 OriginalFactory 1 1 "},
        {"older members and parts",
         [](PresetData& p)
         {
             p.mId.mInstrumentId = 4294967295U;
             p.mId.mLegacyCharacteristics = {"Dark", "Long"};
             p.mId.mIntValues = {-5, 7};
             p.mId.mExtraText = "extra";
             p.mId.mStamp = std::numeric_limits<std::uint64_t>::max();
             p.mId.mFlag1 = 255;
             p.mStringParameters["Map"] = std::string("\x03\x00\xff\n", 4);
             p.mParts.resize(2);
             p.mParts[1].mName = "Part two";
             p.mParts[1].mMetadata["Tags"] = "x";
             p.mSubParts = {{}, {PresetDataId()}};
         },
         " 4 Bass -1 "},
    };
    for (const auto& c : cases)
    {
        PresetData preset = LeadInBass();
        c.fill(preset);
        const std::string text = Write(preset);
        if (c.expectedFragment != nullptr)
        {
            EXPECT_NE(text.find(c.expectedFragment), std::string::npos) << c.what << ": " << text;
        }
        ExpectSamePreset(Read(text), preset);
        EXPECT_EQ(Write(preset), text) << c.what;
    }
}

TEST(PresetArchive, NonFiniteValuesAreWrittenAsZeroAndCleanedInThePreset)
{
    PresetData preset = LeadInBass();
    preset.mParameters["Nan"] = std::numeric_limits<float>::quiet_NaN();
    preset.mParameters["Inf"] = -std::numeric_limits<float>::infinity();
    const std::string text = Write(preset);
    EXPECT_NE(text.find(" 0 0 3 Inf 0 3 Nan 0 "), std::string::npos) << text;
    EXPECT_EQ(preset.mParameters.at("Nan"), 0.0f);
    EXPECT_EQ(preset.mParameters.at("Inf"), 0.0f);
}

TEST(PresetArchive, SavingRebuildsTheMetadataMap)
{
    PresetData preset = LeadInBass();
    preset.mId.mMetadata = {{"Tags", "a|b"}, {"Type", "stale"}, {"SampleDuration", "9"}};
    preset.mId.mType.clear();
    Write(preset);
    EXPECT_EQ(preset.mId.mMetadata, (std::map<std::string, std::string>{{"SampleDuration", "9"}}));
}

TEST(PresetArchive, CharacteristicsTextWithEmptyEntries)
{
    const PresetData preset = Read(GoldenWithMetadata("Characteristics", "A,x|y;;B"));
    EXPECT_EQ(preset.mId.mCharacteristics, (PresetDataId::CharacteristicsMap{{"A", {"x", "y"}}, {"B", {}}}));
}

TEST(PresetArchive, MetadataNumbersThatAreNoNumbersFailTheRead)
{
    EXPECT_THROW(Read(GoldenWithMetadata("HardwareVersion", "abc")), std::invalid_argument);
    EXPECT_THROW(Read(GoldenWithMetadata("IsInitPreset", "99999999999")), std::out_of_range);
    EXPECT_EQ(Read(GoldenWithMetadata("PlaylistPreset", " 12abc")).mId.mPlaylistPreset, 12);
}

TEST(PresetArchive, OlderClassVersions)
{
    const PresetData v0 = Read(PresetTestFiles::Read("version-0"));
    EXPECT_EQ(v0.mId.mName, "Old Pad");
    EXPECT_EQ(v0.mId.mPack, "Factory");
    EXPECT_TRUE(v0.mId.mIsFactory);
    EXPECT_EQ(v0.mId.mSoundDesigner, "Nadia");
    EXPECT_EQ(v0.mId.mLegacyType, "Pad");
    EXPECT_EQ(v0.mId.mFlag2, 1);
    EXPECT_EQ(v0.mId.mFlag1, 2);
    EXPECT_EQ(v0.mId.mFlag3, 3);
    EXPECT_EQ(v0.mId.mMode, 1);
    EXPECT_EQ(v0.mId.mVariationIdx, -1);
    EXPECT_EQ(v0.mParameters, (PresetData::Parameters{{"Cutoff", 0.25f}, {"Drive", 3.0f}}));
    EXPECT_EQ(v0.mStringParameters, (PresetData::StringParameters{{"Wave", "abc"}}));

    std::string userVersion0 = PresetTestFiles::Read("version-0");
    userVersion0.replace(userVersion0.find(" 3 Pad 1 "), 9, " 3 Pad 0 ");
    EXPECT_EQ(Read(userVersion0).mId.mPack, "User");

    for (int version = 1; version <= 9; ++version)
    {
        const PresetData p = Read(PresetTestFiles::Read("version-" + std::to_string(version)));
        const PresetDataId& id = p.mId;
        SCOPED_TRACE(version);
        EXPECT_EQ(id.mName, "Pad v" + std::to_string(version));
        EXPECT_EQ(id.mPack, "Warm Pads");
        EXPECT_EQ(id.mLegacyCharacteristics, (std::vector<std::string>{"Soundtrack", "Long"}));
        EXPECT_EQ(id.mStamp, 42U);
        EXPECT_EQ(id.mInstrumentVersion, "1.2.3");
        EXPECT_EQ(id.mFlag3, version >= 2 ? 4 : 0);
        EXPECT_EQ(id.mVariationIdx, version >= 4 ? 1 : -1);
        const std::vector<std::int32_t> intValues =
            version >= 5 ? std::vector<std::int32_t>{5, -6} : std::vector<std::int32_t>();
        EXPECT_EQ(id.mIntValues, intValues);
        EXPECT_EQ(id.mExtraText, version >= 5 ? "extra" : "");
        EXPECT_EQ(id.mType, version >= 7 ? "Pad" : "");
        EXPECT_EQ(id.mPlaylistPreset, version == 9 ? 4 : (version >= 7 ? 2 : 0));
        EXPECT_EQ(id.mMetadata.count("SampleDuration"), version == 6 ? 1U : 0U);
        EXPECT_EQ(p.mParameters, (PresetData::Parameters{{"Cutoff", 0.5f}, {"Resonance", 0.125f}}));
        EXPECT_EQ(p.mStringParameters, (PresetData::StringParameters{{"Wave", "saw"}}));
    }
    EXPECT_EQ(Read(PresetTestFiles::Read("version-6")).mId.mMetadata.at("SampleDuration"), "1500");
    std::string noDuration = PresetTestFiles::Read("version-6");
    noDuration.replace(noDuration.find(" 1500 "), 6, " 0 ");
    EXPECT_TRUE(Read(noDuration).mId.mMetadata.empty());
}

TEST(PresetArchive, TooNewClassVersionsAreRefused)
{
    struct Case
    {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"22 serialization::archive 10 0 10 0 7 4 Lead",
         "PresetData version 10 is too high. Can't read preset."},
        {"22 serialization::archive 10 0 7 0 12 4 Lead",
         "PresetDataId version 12 is too high. Can't read preset."},
    };
    for (const auto& c : cases)
    {
        try
        {
            Read(c.text);
            ADD_FAILURE() << c.message;
        }
        catch (const PresetArchiveError& error)
        {
            ADD_FAILURE() << c.message << ": " << error.what();
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(PresetArchive, BrokenArchivesAreReadErrors)
{
    using Kind = PresetArchiveError::Kind;
    struct Case
    {
        const char* what;
        std::string text;
        Kind kind;
    };
    const std::string head = "22 serialization::archive 10 0 7 0 7 ";
    const Case cases[] = {
        {"empty", "", Kind::InvalidSignature},
        {"other signature", "22 serialization::archivX 10 0 7", Kind::InvalidSignature},
        {"signature length beyond the end", "4000000000 serialization::archive 10", Kind::InvalidSignature},
        {"newer library", "22 serialization::archive 11 0 7", Kind::UnsupportedVersion},
        {"text length beyond the end", head + "4000000000 Lead", Kind::InputStreamError},
        {"text length of exactly the rest", head + "5 Lead", Kind::InputStreamError},
        {"element count beyond the end", head + "4 Lead 4 Bass 0 0  7 Unknown 0 0 99999999999 0",
         Kind::InputStreamError},
        {"negative count", head + "4 Lead 4 Bass 0 0  7 Unknown 0 0 -1 0", Kind::InputStreamError},
        {"number too long", head + std::string(60, '1'), Kind::InputStreamError},
        {"tracked object", "22 serialization::archive 10 1 7", Kind::InputStreamError},
        {"bool 2", head + "4 Lead 4 Bass 0 0  7 Unknown 0 0 0 0 2", Kind::InputStreamError},
        {"text where a number belongs", head + "4 Lead 4 Bass x", Kind::InputStreamError},
    };
    for (const auto& c : cases)
    {
        try
        {
            Read(c.text);
            ADD_FAILURE() << c.what << " was read";
        }
        catch (const PresetArchiveError& error)
        {
            EXPECT_EQ(error.GetKind(), c.kind) << c.what << ": " << error.what();
        }
    }

    // A value that is no plain decimal float.
    for (const char* value : {"nan", "inf", "0x1p3", "1e60", "1..2"})
    {
        PresetData withValue = LeadInBass();
        withValue.mParameters["v"] = 1.0f;
        std::string text = Write(withValue);
        text.replace(text.find(" 1 v 1 ") + 5, 1, value);
        EXPECT_THROW(Read(text), PresetArchiveError) << value;
    }
}

TEST(PresetArchive, EveryTruncationIsAReadError)
{
    for (const char* name : {"golden", "version-0", "version-6", "version-9"})
    {
        const std::string whole = PresetTestFiles::Read(name);
        ASSERT_FALSE(whole.empty()) << name;
        // Only the final line feed may go.
        for (std::size_t length = 0; length + 1 < whole.size(); ++length)
        {
            // Cutting inside the last text leaves fewer bytes than it announces; cutting a number
            // short leaves later tokens missing.
            EXPECT_ANY_THROW(Read(whole.substr(0, length))) << name << " cut at " << length;
        }
    }
}

TEST(PresetArchive, ParseHelperReadsTheIdOnly)
{
    const std::string whole = PresetTestFiles::Read("version-9");
    const std::string idOnly = whole.substr(0, whole.find(" 0 0 0 9 "));
    for (const std::string& text : {whole, idOnly})
    {
        std::istringstream in(text);
        PresetDataParseHelper helper;
        PresetDataParseHelper::ReadFromStream(helper, in);
        EXPECT_EQ(helper.mId.mName, "Pad v9");
        EXPECT_EQ(helper.mId.mPlaylistPreset, 4);
        EXPECT_TRUE(helper.mParameters.empty());
    }
    EXPECT_ANY_THROW(Read(idOnly));
}

TEST(PresetArchive, SideRecordsHaveArchivesOfTheirOwn)
{
    PresetDataFactoryModified favourite;
    favourite.mIsFavorite = true;
    std::ostringstream out;
    PresetDataFactoryModified::WriteToStream(favourite, out);
    EXPECT_EQ(out.str(), "22 serialization::archive 10 0 7 1\n");
    std::istringstream in(out.str());
    PresetDataFactoryModified back;
    PresetDataFactoryModified::ReadFromStream(back, in);
    EXPECT_TRUE(back.mIsFavorite);

    std::vector<FileToImport> files(2);
    files[0].mPath = "samples/a.wav";
    files[0].mData = std::string("RIFF\0\n", 6);
    files[1].mPath = "b";
    std::ostringstream listOut;
    FileToImport::WriteListToStream(files, listOut);
    EXPECT_EQ(listOut.str(), "22 serialization::archive 10 0 0 2 1 0 1 13 samples/a.wav 6 " +
                                 std::string("RIFF\0\n", 6) + " 1 b 0 \n");
    std::istringstream listIn(listOut.str());
    std::vector<FileToImport> back2;
    FileToImport::ReadListFromStream(back2, listIn);
    ASSERT_EQ(back2.size(), 2U);
    EXPECT_EQ(back2[0].mPath, files[0].mPath);
    EXPECT_EQ(back2[0].mData, files[0].mData);
    EXPECT_EQ(back2[1].mPath, "b");
    EXPECT_EQ(back2[1].mData, "");
}
