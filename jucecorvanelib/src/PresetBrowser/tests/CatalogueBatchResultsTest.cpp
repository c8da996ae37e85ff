// The batch inserts and the key cache, the result rows and labels, and the browser utilities' key
// lookups and taxonomy helpers.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"
#include "jucecorvanelib/src/PresetBrowser/tests/ControllerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::ControllerTest;
using Testing::Rows;

TEST_F(ControllerTest, SingleColumnBatchesAndPacks)
{
    std::set<std::string> artists{"", "Ada", "O'Hara"};
    controller.AddArtists(artists);
    EXPECT_EQ(artists, (std::set<std::string>{"Ada", "O'Hara"}));
    EXPECT_EQ(file.Query("SELECT name FROM Artists ORDER BY name"), (Rows{{"Ada"}, {"O'Hara"}}));
    std::set<std::string> empty{""};
    log.Clear();
    controller.AddArtists(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(log.Count("[execute]"), 0);

    // A designer may be named with the empty text.
    controller.AddSoundDesigners({"", "Ada"});
    controller.AddSoundDesigners({"Ada", "Bo"});
    EXPECT_EQ(file.Query("SELECT name FROM Sound_Designers ORDER BY name"), (Rows{{""}, {"Ada"}, {"Bo"}}));

    controller.AddPacks({{"Bass", false}, {"Bass", true}, {"x' OR '1'='1", false}});
    EXPECT_EQ(file.Count("Packs"), 3);

    // More rows than one statement may bind.
    std::set<std::string> many;
    for (int i = 0; i < 2500; ++i)
        many.insert("Type " + std::to_string(i));
    controller.AddTypes(many);
    controller.AddTypesV1({"Keys"});
    EXPECT_EQ(file.Count("Types_V2"), 2500);
    EXPECT_EQ(file.Count("Types"), 1);
}

TEST_F(ControllerTest, SubtypesAndCharacteristicsNeedTheirTypes)
{
    controller.AddTypes({"Keys", "Bass"});
    controller.AddSubtypes({{"Other", "Keys"}, {"Other", "Bass"}, {"Lost", "Nowhere"}});
    EXPECT_EQ(
        file.Query("SELECT st.name, t.name FROM Subtypes_V2 st JOIN Types_V2 t ON t.key_id = st.type_key "
                   "ORDER BY t.name"),
        (Rows{{"Other", "Bass"}, {"Other", "Keys"}}));

    EXPECT_EQ(controller.GetCharacteristicTypeKey("Timbre"), "");
    controller.AddCharacteristics(
        std::map<std::string, std::set<std::string>>{{"Timbre", {"Dark", "It's"}}, {"Empty", {}}});
    const std::string timbre = controller.GetCharacteristicTypeKey("Timbre");
    ASSERT_FALSE(timbre.empty());
    EXPECT_EQ(file.Query("SELECT name, type_key FROM Characteristics ORDER BY name"),
              (Rows{{"Dark", timbre}, {"It's", timbre}}));
    EXPECT_EQ(file.Count("Characteristics_Types"), 1);

    // Characteristic names are unique across types: Dark under Mood is not stored, so it has no key.
    controller.AddCharacteristics(
        std::map<std::string, std::vector<std::string>>{{"Mood", {"Dark", "Calm"}}});
    const CharacteristicKeyMap keys = controller.LoadCharacteristicKeys();
    EXPECT_EQ(keys.count({"Dark", "Timbre"}), 1u);
    EXPECT_EQ(keys.count({"Dark", "Mood"}), 0u);
    EXPECT_EQ(keys.count({"Calm", "Mood"}), 1u);
}

TEST_F(ControllerTest, InstrumentsRegisterTheirVariations)
{
    InstrumentInfo four;
    four.mName = "Four";
    four.mMajor = 3;
    four.mCategoryId = 9;
    four.mVariationInfo = VariationInfo{{"A", "B", "C", "D"}, "Variation"};
    InstrumentRegistry::Register(911, four);

    controller.AddInstruments({911, 912});
    EXPECT_EQ(file.Query("SELECT key_id, name, version, category_id FROM Instruments ORDER BY key_id"),
              (Rows{{"911", "Four", "3", "9"}, {"912", "", "0", "0"}}));
    EXPECT_EQ(file.Query("SELECT variation_idx, name FROM Variations ORDER BY variation_idx"),
              (Rows{{"0", "A"}, {"1", "B"}, {"2", "C"}, {"3", "D"}}));
    EXPECT_EQ(file.Count("Variations WHERE key_id = 1"), 0);
    EXPECT_EQ(log.Count("Instrument info not found for instrument id 912."), 1);
}

TEST_F(ControllerTest, KeyCacheReadsEveryTable)
{
    controller.AddPacks({{"Bass", false}, {"Bass", true}});
    controller.AddSoundDesigners({"Ada"});
    std::set<std::string> artists{"Bo"};
    controller.AddArtists(artists);
    controller.AddTypes({"Keys"});
    controller.AddTypesV1({"Keys"});
    controller.AddSubtypes({{"Other", "Keys"}});
    controller.AddCharacteristics(std::map<std::string, std::vector<std::string>>{{"Timbre", {"Dark"}}});

    const CatalogueKeyCache cache = controller.LoadCatalogueKeys();
    const int keys = std::stoi(file.Value("SELECT key_id FROM Types_V2 WHERE name = 'Keys'"));
    EXPECT_EQ(cache.packs.size(), 2u);
    EXPECT_EQ(cache.packs.at({"Bass", true}),
              std::stoi(file.Value("SELECT key_id FROM Packs WHERE factory = 1")));
    EXPECT_EQ(cache.soundDesigners.count("Ada"), 1u);
    EXPECT_EQ(cache.artists.count("Bo"), 1u);
    EXPECT_EQ(cache.types.at("Keys"), keys);
    EXPECT_EQ(cache.typesV1.count("Keys"), 1u);
    EXPECT_EQ(cache.subtypes.at({"Other", keys}), std::stoi(file.Value("SELECT key_id FROM Subtypes_V2")));
    EXPECT_EQ(cache.characteristics.count({"Dark", "Timbre"}), 1u);

    file.catalogue->Close();
    const CatalogueKeyCache closed = controller.LoadCatalogueKeys();
    EXPECT_TRUE(closed.packs.empty() && closed.types.empty() && closed.characteristics.empty());
}

// A listing row as the engine hands it over: 27 columns, NULL as nullptr.
std::vector<const char*> ListingRow(const char* name, const char* path, const char* favourite,
                                    const char* allowed)
{
    return {"1",     name, "Keys", "Bass",    "12",  path, "Ada",   "Bass",  "Other",
            "Synth", "12", "7",    favourite, "1",   "0",  nullptr, allowed, "2",
            "0",     "0",  "-1",   "-1",      "1.0", "",   "",      "0",     "Bo"};
}

int FeedListingRow(PresetBrowserController& controller, std::vector<const char*> row)
{
    std::vector<char*> columns;
    for (const char* c : row)
        columns.push_back(const_cast<char*>(c));
    return ReadPresetListRow(&controller, static_cast<int>(columns.size()), columns.data(), nullptr);
}

TEST_F(ControllerTest, ListingRowsBecomeResults)
{
    FeedListingRow(controller, ListingRow("Warm", "/p/Warm", "1", "1"));
    FeedListingRow(controller, ListingRow("Cold", "/p/Cold", "0", "0"));
    FeedListingRow(controller, ListingRow("Null", "/p/Null", "0", nullptr));
    auto narrow = ListingRow("Narrow", "/p/Narrow", "0", "1");
    narrow.pop_back();
    FeedListingRow(controller, narrow);
    ASSERT_EQ(controller.results.size(), 3u);
    const auto& warm = controller.results[0];
    EXPECT_EQ(warm.presetId.mName, "Warm");
    EXPECT_EQ(warm.presetId.mType, "Keys");
    EXPECT_EQ(warm.presetId.mSubtype, "Other");
    EXPECT_EQ(warm.presetId.mInstrumentId, 7u);
    EXPECT_TRUE(warm.presetId.mIsFavorite);
    EXPECT_EQ(warm.presetId.mVariationIdx, 2);
    EXPECT_EQ(warm.presetId.mInstrumentPart1VariationIdx, -1);
    EXPECT_EQ(warm.presetId.mArtist, "Bo");
    EXPECT_EQ(warm.key, 12);
    EXPECT_FALSE(warm.isFeatured);
    EXPECT_TRUE(warm.isAllowed);
    EXPECT_FALSE(controller.results[1].isAllowed);
    EXPECT_TRUE(controller.results[2].isAllowed);
    EXPECT_EQ(controller.notAllowedPaths, std::vector<std::string>{"/p/Cold"});

    // A row of the real listing statement reads the same way.
    controller.results.clear();
    const int pack = controller.AddPack("Bass", true);
    ASSERT_EQ(file.database.execute(
                  "INSERT INTO Instruments (key_id, name, version) VALUES (7, 'Synth', '1');"
                  "INSERT INTO Types_V2 (key_id, name) VALUES (4, 'Keys');"
                  "INSERT INTO Subtypes_V2 (key_id, name, type_key) VALUES (5, 'Other', 4);"
                  "INSERT INTO Sound_Designers (key_id, name) VALUES (6, 'Ada');"
                  "INSERT INTO Variations (key_id, name, variation_idx, instrument_id) VALUES (2, "
                  "'Synth', 3, 7)"),
              0);
    const std::string key = AddPresetRow("Warm", pack, "/p/Warm", 7, 4, 5);
    ASSERT_EQ(
        file.database.execute("UPDATE Preset_Id SET sound_designer = 6, instrument_variation_key_id = 2"), 0);
    SqlValues values;
    const std::string listing =
        BuildPresetSelectHead("warm", values) + SqlPresetJoinsPrefix + "7" + SqlJoinIsAllowed;
    EXPECT_EQ(file.database.execute(listing, values, &ReadPresetListRow, &controller), 0);
    ASSERT_EQ(controller.results.size(), 1u);
    EXPECT_EQ(controller.results[0].presetId.mName, "Warm");
    EXPECT_TRUE(controller.results[0].presetId.mIsFactory);
    EXPECT_EQ(controller.results[0].presetId.mVariationIdx, 3);
    EXPECT_EQ(std::to_string(controller.results[0].key), key);
    EXPECT_EQ(controller.results[0].presetId.mSubtype, "Other");

    std::vector<PresetDataId> ids;
    EXPECT_EQ(file.database.execute(SqlPresetInfoQuery, &ReadPresetIdRow, &ids), 0);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].mSoundDesigner, "Ada");
    EXPECT_EQ(ids[0].mVariationIdx, 2); // the variation's key
    EXPECT_TRUE(ids[0].mIsFactory);
}

TEST_F(ControllerTest, ResultRowsByIndex)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
    {
        PresetListEntry entry;
        entry.presetId.mName = name;
        entry.filePath = std::string("/p/") + name;
        controller.results.push_back(entry);
    }
    EXPECT_EQ(controller.CollectResultPathsAtRows({2, -1, 99}), std::vector<std::string>{"/p/C"});
    EXPECT_EQ(controller.CollectResultPathsAtRows({4, 0, 4}),
              (std::vector<std::string>{"/p/E", "/p/A", "/p/E"}));

    EXPECT_EQ(controller.GetResultAt(3).mName, "D");
    EXPECT_EQ(controller.currentRow, 3);
    for (int row : {-1, 5})
    {
        const PresetDataId none = controller.GetResultAt(row);
        EXPECT_EQ(none.mName, "");
        EXPECT_EQ(none.mLegacyType, "Unknown");
        EXPECT_EQ(controller.currentRow, 3);
    }

    PresetDataId shown;
    shown.mName = "Shown";
    shown.mInstrumentId = 7;
    controller.SetCurrentPresetInfo(shown, "/p/Shown", 2);
    EXPECT_EQ(controller.currentPresetId.mName, "Shown");
    EXPECT_EQ(controller.currentPresetRow, 2);
    EXPECT_EQ(controller.currentRow, -1);
    shown.mInstrumentId = 0;
    shown.mName = "Ignored";
    controller.SetCurrentPresetInfo(shown, "/p/Ignored", 4);
    EXPECT_EQ(controller.currentPresetPath, "/p/Shown");
    controller.SetCurrentPresetInfo(shown, "", 4);
    EXPECT_EQ(controller.currentPresetId.mName, "");
    EXPECT_EQ(controller.currentPresetId.mVariationIdx, -1);
    EXPECT_EQ(controller.currentPresetPath, "");
    EXPECT_EQ(controller.currentPresetRow, -1);
}

TEST_F(ControllerTest, ShuffleKeepsFavouritesInFront)
{
    for (unsigned seed = 0; seed < 50; ++seed)
    {
        controller.results.clear();
        for (int i = 0; i < 9; ++i)
        {
            PresetListEntry entry;
            entry.presetId.mIsFavorite = i < 4;
            entry.key = i;
            controller.results.push_back(entry);
        }
        controller.randomEngine.seed(seed);
        controller.ShuffleResults(1);
        std::vector<std::int64_t> keys;
        for (std::size_t i = 0; i < controller.results.size(); ++i)
        {
            EXPECT_EQ(controller.results[i].presetId.mIsFavorite, i < 4) << "seed " << seed;
            keys.push_back(controller.results[i].key);
        }
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
    // Any other mode mixes everything: for some seed a non-favourite comes first.
    bool mixed = false;
    for (unsigned seed = 0; seed < 50 && !mixed; ++seed)
    {
        controller.randomEngine.seed(seed);
        controller.ShuffleResults(0);
        mixed = !controller.results.front().presetId.mIsFavorite;
    }
    EXPECT_TRUE(mixed);
    controller.results.resize(1);
    controller.ShuffleResults(0);
    EXPECT_EQ(controller.results.size(), 1u);
}

TEST_F(ControllerTest, TypeLabels)
{
    struct Case
    {
        const char* type;
        const char* subtype;
        int sort;
        const char* label;
    };
    const Case cases[] = {
        {"Keys", "Other", kSortByName, "Other Keys"}, {"Keys", "Other", kSortByType, "Keys > Other"},
        {"Keys", "", kSortByType, "Keys > "},         {"Keys", "", kSortByName, "Keys"},
        {"Keys", "Piano", kSortByPack, "Piano"},
    };
    for (const auto& c : cases)
    {
        PresetDataId id;
        id.mType = c.type;
        id.mSubtype = c.subtype;
        EXPECT_EQ(controller.GetTypeLabel(id, c.sort), c.label);
    }
}

TEST_F(ControllerTest, SubtypesOfATypeJoinTheTableWithTheCatalogue)
{
    const auto& table = GetInstrumentTypeTable();
    ASSERT_FALSE(table.empty());
    const std::string type = table.begin()->first;
    const auto upper = [](std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const auto sortedWithoutCase = [&](std::vector<std::string> list)
    {
        std::stable_sort(list.begin(), list.end(),
                         [&](const auto& a, const auto& b) { return upper(a) < upper(b); });
        return list;
    };
    // No preset uses the type: its standard sub-types alone.
    EXPECT_EQ(controller.GetSubtypesOfType(type, 0), sortedWithoutCase(table.begin()->second));

    const int typeKey = controller.AddType(type);
    const int used = controller.AddSubtype("aaa Custom", type);
    const int unused = controller.AddSubtype("zzz Unused", type);
    ASSERT_GT(unused, 0);
    AddPresetRow("Warm", 1, "/p/Warm", 7, typeKey, used);
    std::vector<std::string> expected = table.begin()->second;
    expected.push_back("aaa Custom");
    EXPECT_EQ(controller.GetSubtypesOfType(type, 0), sortedWithoutCase(expected));

    EXPECT_EQ(controller.GetTaxonomyTypeNames().front(), type);
    EXPECT_EQ(controller.GetTaxonomyTypeNames().size(), table.size());
}

TEST_F(ControllerTest, TypeAndSubtypeKeys)
{
    controller.AddTypes({"Keys", "Bass"});
    controller.AddSubtypes({{"Other", "Keys"}});
    Database& catalogue = controller.GetDatabase();
    std::string key = "stale";
    PresetBrowserUtils::GetTypeKey(key, catalogue, "Keys");
    EXPECT_EQ(key, file.Value("SELECT key_id FROM Types_V2 WHERE name = 'Keys'"));
    const std::string subtype = file.Value("SELECT key_id FROM Subtypes_V2");
    struct Case
    {
        const char* subtype;
        const char* type;
        std::string key;
    };
    const Case cases[] = {
        {"Other", "Keys", subtype}, {"Other", "Bass", ""}, {"Other", "Nowhere", ""},
        {"Other", "", ""},          {"", "Keys", ""},
    };
    for (const auto& c : cases)
    {
        key = "stale";
        PresetBrowserUtils::GetSubtypeKey(key, catalogue, c.subtype, c.type);
        EXPECT_EQ(key, c.key) << c.subtype << " / " << c.type;
    }
    log.Clear();
    PresetBrowserUtils::GetTypeKey(key, catalogue, "");
    EXPECT_EQ(key, "");
    EXPECT_EQ(log.Count("[execute]"), 0);
}

TEST(PresetBrowserUtilsTest, FindTypeOfSubtypeAndTrim)
{
    const auto& table = GetInstrumentTypeTable();
    for (const auto& [type, subtypes] : table)
        for (const auto& subtype : subtypes)
            EXPECT_TRUE(FindTypeOfSubtype(0, subtype).has_value()) << subtype;
    const auto& [firstType, firstSubtypes] = *table.begin();
    ASSERT_FALSE(firstSubtypes.empty());
    EXPECT_EQ(FindTypeOfSubtype(0, firstSubtypes.front()), firstType);
    EXPECT_FALSE(FindTypeOfSubtype(0, "No such sub-type").has_value());
    std::string lower = firstSubtypes.front();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != firstSubtypes.front())
    {
        EXPECT_FALSE(FindTypeOfSubtype(0, lower).has_value());
    }

    const std::pair<std::string, std::string> cases[] = {
        {"  Bass \t", "Bass"},
        {"   ", ""},
        {"", ""},
        {"\nPad\r\n", "Pad"},
        {"a b", "a b"},
        {"\xC2\xA0Pad\xC2\xA0", "\xC2\xA0Pad\xC2\xA0"}, // a no-break space is two bytes above 0x7F
    };
    for (auto [text, trimmed] : cases)
    {
        TrimWhitespace(text, std::locale::classic());
        EXPECT_EQ(text, trimmed);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
