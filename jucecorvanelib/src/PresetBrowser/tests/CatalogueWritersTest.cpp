// The controller's single-row writers, key lookups, deletions and purge, and the tag and playlist
// tables, on a real catalogue file.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/tests/ControllerFixture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::ControllerTest;
using Testing::Rows;

const std::string kHostile = "x' OR '1'='1";

TEST_F(ControllerTest, PacksTypesAndSubtypesAreAddedOnce)
{
    const int first = controller.AddPack("O'Brien", false);
    EXPECT_GT(first, 0);
    EXPECT_EQ(controller.AddPack("O'Brien", false), first);
    EXPECT_EQ(file.Count("Packs"), 1);
    const int factory = controller.AddPack("O'Brien", true);
    EXPECT_NE(factory, first);
    EXPECT_EQ(file.Query("SELECT name, factory FROM Packs ORDER BY key_id"),
              (Rows{{"O'Brien", "0"}, {"O'Brien", "1"}}));
    EXPECT_EQ(controller.AddPack("", true), 0);
    EXPECT_EQ(file.Count("Packs"), 2);

    const int keys = controller.AddType("Keys");
    EXPECT_EQ(controller.AddType("Keys"), keys);
    EXPECT_EQ(controller.AddType(""), 0);
    EXPECT_EQ(file.Count("Types_V2"), 1);

    EXPECT_EQ(controller.AddSubtype("Other", "Nowhere"), 0);
    EXPECT_EQ(controller.AddSubtype("Other", ""), 0);
    EXPECT_EQ(file.Count("Subtypes_V2"), 0);
    const int other = controller.AddSubtype("Other", "Keys");
    EXPECT_GT(other, 0);
    EXPECT_EQ(controller.AddSubtype("Other", "Keys"), other);
    EXPECT_EQ(file.Query("SELECT name, type_key FROM Subtypes_V2"), (Rows{{"Other", std::to_string(keys)}}));

    // A closed catalogue adds nothing.
    file.catalogue->Close();
    EXPECT_EQ(controller.AddPack("Bass", false), 0);
    EXPECT_EQ(controller.AddType("Pad"), 0);
}

TEST_F(ControllerTest, HostileNamesAreStoredAndFoundAsThemselves)
{
    const int bass = controller.AddPack("Bass", false);
    const int hostile = controller.AddPack(kHostile, false);
    ASSERT_GT(hostile, 0);
    EXPECT_NE(hostile, bass);
    AddPresetRow("Warm", bass, "/p/Bass/Warm");
    AddPresetRow("Warm", hostile, "/p/x/Warm");

    PresetDataId id;
    id.mName = "Warm";
    id.mInstrumentId = 7;
    id.mPack = kHostile;
    EXPECT_EQ(controller.FindPresetFilePath(id, false), "/p/x/Warm");
    id.mPack = "x";
    EXPECT_EQ(controller.FindPresetFilePath(id, false), "");

    controller.RenamePack(kHostile, "Renamed");
    EXPECT_EQ(file.Query("SELECT name FROM Packs ORDER BY key_id"), (Rows{{"Bass"}, {"Renamed"}}));
    controller.RenamePack("Renamed", kHostile);
    controller.RenamePresetFilePath("/p/x/Warm", "/p/x/It's warm");
    EXPECT_NE(controller.GetPresetKeyFromPath("/p/x/It's warm"), "");
    EXPECT_EQ(controller.GetPresetKeyFromPath("/p/x/Warm"), "");

    // The logged statements show placeholders only.
    EXPECT_EQ(log.Count("x' OR"), 0);
}

TEST_F(ControllerTest, FindPresetFilePathHonoursFactoryAndHiddenPresets)
{
    const int user = controller.AddPack("Bass", false);
    const int factory = controller.AddPack("Bass", true);
    AddPresetRow("Warm", user, "/p/User/Bass/Warm");
    PresetDataId id;
    id.mName = "Warm";
    id.mPack = "Bass";
    id.mInstrumentId = 7;
    id.mIsFactory = true;
    EXPECT_EQ(controller.FindPresetFilePath(id, false), "/p/User/Bass/Warm");
    EXPECT_EQ(controller.FindPresetFilePath(id, true), "");
    AddPresetRow("Warm", factory, "/p/Factory/Bass/Warm");
    EXPECT_EQ(controller.FindPresetFilePath(id, true), "/p/Factory/Bass/Warm");
    id.mPlaylistPreset = 1; // hidden in the browser
    EXPECT_EQ(controller.FindPresetFilePath(id, true), "");
}

TEST_F(ControllerTest, VariationsTakeAKeyOtherThanOne)
{
    InstrumentInfo plain;
    plain.mName = "Plain";
    plain.mDisplayName = "Plain Synth";
    InstrumentRegistry::Register(901, plain);
    InstrumentInfo parts = plain;
    parts.mName = "Parts";
    parts.mVariationInfo = VariationInfo{{"Lead", "Bass", "Pad"}, "Variation"};
    InstrumentRegistry::Register(902, parts);

    // No variation information at all: key 1, nothing runs.
    log.Clear();
    EXPECT_EQ(controller.GetOrAddVariation(0, 0, true), 1);
    EXPECT_EQ(controller.GetOrAddVariation(0, 9999, true), 1);
    EXPECT_EQ(controller.GetOrAddVariation(3, 902, true), 1);
    EXPECT_EQ(controller.GetOrAddVariation(-1, 902, true), 1);
    EXPECT_EQ(log.Count("[execute]"), 0);

    // Not written yet: not found.
    EXPECT_EQ(controller.GetOrAddVariation(0, 901, false), 0);
    // The first row would get key 1; it moves to 2, and key 1 stays free.
    EXPECT_EQ(controller.GetOrAddVariation(0, 901, true), 2);
    EXPECT_EQ(file.Query("SELECT key_id, name, display_name, variation_idx, instrument_id FROM Variations"),
              (Rows{{"2", "Plain", "Plain Synth", "0", "901"}}));
    log.Clear();
    EXPECT_EQ(controller.GetOrAddVariation(0, 901, true), 2);
    EXPECT_EQ(log.Count("INSERT"), 0);
    EXPECT_EQ(log.Count("UPDATE"), 0);
    // An instrument without parts registers its own name, whatever index is asked.
    EXPECT_EQ(controller.GetOrAddVariation(5, 901, false), 2);

    const int bass = controller.GetOrAddVariation(1, 902, true);
    EXPECT_EQ(bass, 3);
    EXPECT_EQ(file.Value("SELECT name FROM Variations WHERE key_id = 3"), "Bass");
    // A renamed part renames its row.
    parts.mVariationInfo = VariationInfo{{"Lead", "Sub Bass", "Pad"}, "Variation"};
    InstrumentRegistry::Register(902, parts);
    EXPECT_EQ(controller.GetOrAddVariation(1, 902, true), bass);
    EXPECT_EQ(file.Query("SELECT name, display_name FROM Variations WHERE key_id = 3"),
              (Rows{{"Sub Bass", "Sub Bass"}}));
    EXPECT_EQ(file.Count("Variations WHERE key_id = 1"), 0);
}

TEST_F(ControllerTest, UpdatePresetRecordWritesOnlyWhatItIsGiven)
{
    const int pack = controller.AddPack("Bass", false);
    const std::string key = AddPresetRow("Warm", pack, "/p/Warm");
    ASSERT_EQ(file.database.execute("UPDATE Preset_Id SET comment = 'keep', favorite = 1, mode = 3, "
                                    "instrument_version = '2.0' WHERE key_id = " +
                                    key),
              0);
    const char* columns = "SELECT name, file_path, comment, favorite, mode, time_last_save, instrument_key, "
                          "instrument_key_part1, instrument_key_part2, instrument_variation_part1_key_id, "
                          "instrument_variation_part2_key_id, hide_in_browser, instrument_version, pack "
                          "FROM Preset_Id";
    controller.UpdatePresetRecord(key, "", false, "ignored", 1700000000, "", "", "", "", "", "", "", "",
                                  false, false, true, 9, "", 11, 12, -1, 4, "", "", {{"a", "b"}}, false);
    EXPECT_EQ(file.Query(columns), (Rows{{"Warm", "/p/Warm", "keep", "1", "3", "1700000000", "9", "11", "12",
                                          "-1", "4", "1", "2.0", std::to_string(pack)}}));
    EXPECT_EQ(file.Count("Preset_Metadata"), 0);

    controller.UpdatePresetRecord(key, "", false, "", 5, "0", "", "", "", "", "", "It's new", "/p/It's new",
                                  true, true, false, 7, "3.1 'beta'", 0, 0, 1, 1, "", "", {{"Mood", "it's"}},
                                  true);
    EXPECT_EQ(file.Query(columns), (Rows{{"It's new", "/p/It's new", "", "0", "0", "5", "7", "0", "0", "1",
                                          "1", "0", "3.1 'beta'", std::to_string(pack)}}));
    EXPECT_EQ(file.Query("SELECT name, value FROM Preset_Metadata"), (Rows{{"Mood", "it's"}}));
}

TEST_F(ControllerTest, PresetLinksAreReplacedWhole)
{
    const std::string key = AddPresetRow("Warm", 1, "/p/Warm");
    CharacteristicKeyMap keys{{{"Dark", "Timbre"}, 3}, {{"Soft", "Timbre"}, 4}, {{"Slow", "Motion"}, 5}};
    controller.LinkPresetToCharacteristics({{"Timbre", {"Dark", "Soft"}}, {"Motion", {"Slow"}}}, key, keys);
    EXPECT_EQ(file.Query("SELECT characteristic_key FROM Preset_Characteristics ORDER BY characteristic_key"),
              (Rows{{"3"}, {"4"}, {"5"}}));

    // An unknown pair is reported and left out; the other pairs, of this type and later ones, stay.
    log.Clear();
    controller.LinkPresetToCharacteristics({{"Timbre", {"Dark", "Lost"}}, {"Motion", {"Slow"}}}, key, keys);
    EXPECT_EQ(log.Count("Condition failed  => Some characteristics are missing in the database\nin file : "
                        "LinkPresetToCharacteristics:1479"),
              1);
    EXPECT_EQ(file.Query("SELECT characteristic_key FROM Preset_Characteristics ORDER BY characteristic_key"),
              (Rows{{"3"}, {"5"}}));
    controller.LinkPresetToCharacteristics({}, key, keys);
    EXPECT_EQ(file.Count("Preset_Characteristics"), 0);

    controller.SetPresetProductIds(key, {12, 12, 30});
    EXPECT_EQ(file.Query("SELECT product_id FROM Preset_ProductIds ORDER BY product_id"),
              (Rows{{"12"}, {"30"}}));
    controller.SetPresetProductIds(key, {});
    EXPECT_EQ(file.Count("Preset_ProductIds"), 0);

    // More entries than one statement may bind.
    PresetBrowserController::Metadata metadata;
    for (int i = 0; i < 1200; ++i)
        metadata["name " + std::to_string(i)] = "value '" + std::to_string(i);
    controller.SetPresetMetadata(key, metadata);
    EXPECT_EQ(file.Count("Preset_Metadata"), 1200);
    EXPECT_EQ(file.Value("SELECT value FROM Preset_Metadata WHERE name = 'name 1199'"), "value '1199");
    controller.SetPresetMetadata(key, {{"only", "one"}});
    EXPECT_EQ(file.Query("SELECT name, value FROM Preset_Metadata"), (Rows{{"only", "one"}}));
}

TEST_F(ControllerTest, FavouritesAndDeletions)
{
    const std::string a = AddPresetRow("A", 1, "/p/A");
    const std::string b = AddPresetRow("B", 1, "/p/B");
    const std::string c = AddPresetRow("C", 1, "/p/C");
    controller.SetFavorite({a, c}, true);
    EXPECT_EQ(file.Query("SELECT name FROM Preset_Id WHERE favorite = 1 ORDER BY name"),
              (Rows{{"A"}, {"C"}}));
    log.Clear();
    controller.SetFavorite({}, false);
    controller.DeletePresets({}, true);
    EXPECT_EQ(log.Count("[execute]"), 0);

    controller.DeletePresets({a, b}, true);
    EXPECT_EQ(file.Query("SELECT name FROM Preset_Id"), (Rows{{"C"}}));

    // Inside a caller's transaction the deletion belongs to it: a rollback keeps the preset.
    ASSERT_TRUE(controller.GetDatabase().BeginTransaction(1));
    controller.DeletePresets({c}, true);
    EXPECT_EQ(log.Count("ScopedTransaction: could not begin a transaction on this connection."), 1);
    controller.GetDatabase().RollbackTransaction();
    EXPECT_EQ(file.Count("Preset_Id"), 1);
}

TEST_F(ControllerTest, PurgeKeepsFactoryPacksAndDropsLinksOfDeletedPresets)
{
    const int factory = controller.AddPack("Unused Factory", true);
    controller.AddPack("Unused User", false);
    const int used = controller.AddPack("Used", false);
    controller.AddType("Unused");
    const std::string tagged = AddPresetRow("Tagged", used, "/p/Tagged");
    controller.AddTag("Red", "Red", 0, true, "E41D1D");
    const std::string tag = controller.GetTagKey("Red");
    ASSERT_EQ(file.database.execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (" +
                                    tagged + ", " + tag +
                                    ", '0'); INSERT INTO Playlist_Presets (preset_key, playlist_key, "
                                    "song_key, uuid) VALUES (" +
                                    tagged +
                                    ", 1, 1, 'u'); INSERT INTO Featured (featured_idx, instrument_key, "
                                    "preset_key) VALUES (1, 7, " +
                                    tagged + ")"),
              0);
    // A NULL among the referencing keys must not shield the unused rows.
    ASSERT_EQ(
        file.database.execute("INSERT INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (" +
                              tagged + ", NULL)"),
        0);
    controller.AddCharacteristics(std::map<std::string, std::vector<std::string>>{{"Timbre", {"Dark"}}});

    controller.DeletePresets({tagged}, true);
    controller.PurgeUnusedCatalogueRows(true);
    EXPECT_EQ(file.Query("SELECT key_id, name FROM Packs"),
              (Rows{{std::to_string(factory), "Unused Factory"}}));
    for (const char* table : {"Types_V2", "Characteristics", "Characteristics_Types", "Preset_Tags_V2",
                              "Playlist_Presets", "Featured", "Preset_Characteristics"})
        EXPECT_EQ(file.Count(table), 0) << table;
    EXPECT_EQ(file.Count("Tags_V2"), 1);

    // Row keys are reused: the next preset takes the deleted one's key and must not inherit its tag.
    const std::string next = AddPresetRow("Next", factory, "/p/Next");
    EXPECT_EQ(next, tagged);
    EXPECT_TRUE(controller.GetPresetTags("/p/Next").empty());
}

TEST_F(ControllerTest, StatusValuesAreKeyedByName)
{
    EXPECT_EQ(controller.WriteStatusValue("UpdateCounter7", "41"), 0);
    EXPECT_EQ(controller.WriteStatusValue("UpdateCounter7", "42"), 0);
    const Rows rows = file.Query("SELECT name, value, timestamp FROM Status");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "42");
    EXPECT_GT(std::stoll(rows[0][2]), 1600000000);
    file.catalogue->Close();
    EXPECT_EQ(controller.WriteStatusValue("UpdateCounter7", "43"), Database::kResultNotOpen);
}

TEST_F(ControllerTest, TagsAreUniqueByNameAndDisplayName)
{
    controller.AddTag("Red", "Rouge", 2, true, "E41D1D");
    controller.AddTag("Red", "Other", 3, true, "000000");
    controller.AddTag("Blue", "Rouge", 4, false, "0087CC");
    EXPECT_EQ(file.Count("Tags_V2"), 1);
    EXPECT_EQ(log.Count("[execute] query failed with error code 19"), 2);
    controller.AddTag("It's", "It's shown", 0, false, "888888");
    controller.AddTag("Green", "Green", 1, true, "2C8F06");

    const auto names = [](const std::vector<MenuTag>& tags)
    {
        std::vector<std::string> list;
        for (const auto& tag : tags)
            list.push_back(tag.name + "/" + tag.displayName + "/" + tag.color);
        return list;
    };
    EXPECT_EQ(names(controller.GetMenuTags(false)),
              (std::vector<std::string>{"It's/It's shown/888888", "Green/Green/2C8F06", "Red/Rouge/E41D1D"}));
    EXPECT_EQ(names(controller.GetMenuTags(true)),
              (std::vector<std::string>{"Green/Green/2C8F06", "Red/Rouge/E41D1D"}));

    const std::string key = controller.GetTagKey("It's");
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(controller.GetTagNameByDisplayName("It's shown"), "It's");
    log.Clear();
    EXPECT_EQ(controller.GetTagKey(""), "");
    EXPECT_EQ(controller.GetTagNameByDisplayName(""), "");
    EXPECT_EQ(log.Count("[execute]"), 0);

    controller.SetTagDisplayName(key, "Quoted 'one'");
    controller.SetTagShownInMenu(key, true);
    EXPECT_EQ(names(controller.GetMenuTags(true)).front(), "It's/Quoted 'one'/888888");
    controller.UpdateTag(key, "Renamed", "Renamed shown", 9, false, "123456");
    EXPECT_EQ(names(controller.GetMenuTags(false)).back(), "Renamed/Renamed shown/123456");
}

TEST_F(ControllerTest, TagsOfPresets)
{
    const std::string a = AddPresetRow("A", 1, "/p/It's A");
    const std::string b = AddPresetRow("B", 1, "/p/B");
    controller.AddTag("Red", "Red", 0, true, "E41D1D");
    controller.AddTag("Blue", "Blue", 1, true, "0087CC");
    const std::string red = controller.GetTagKey("Red");
    const std::string blue = controller.GetTagKey("Blue");
    ASSERT_EQ(file.database.execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (" +
                                    a + ", " + red + ", '0'), (" + a + ", " + blue + ", '0'), (" + b + ", " +
                                    red + ", '0')"),
              0);
    auto tags = controller.GetPresetTags("/p/It's A");
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(controller.GetTagsOfPresets({"/p/It's A", "/p/B"}), (std::set<std::string>{"Blue", "Red"}));
    EXPECT_EQ(controller.GetTagsOfPresets({"/p/B", "/p/none"}), (std::set<std::string>{"Red"}));
    EXPECT_TRUE(controller.GetTagsOfPresets({}).empty());
}

TEST_F(ControllerTest, PlaylistsAndSongs)
{
    controller.AddPlaylist("Live 'set'", "7", 1);
    controller.AddPlaylist("Live 'set'", "7", 5);
    controller.AddPlaylist("Rehearsal", "7", 0);
    controller.AddPlaylist("Other", "8", 0);
    EXPECT_EQ(file.Query("SELECT idx FROM Playlists_V2 WHERE name = 'Live ''set'''"), (Rows{{"1"}}));
    EXPECT_EQ(controller.GetPlaylistNames("7"), (std::vector<std::string>{"Rehearsal", "Live 'set'"}));

    const std::string live = controller.GetPlaylistKey("Live 'set'", "7");
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(controller.GetPlaylistKey("Live 'set'", "8"), "");
    controller.AddPlaylistSong(live, "Song 'one'", 0);
    controller.AddPlaylistSong(live, "Song 'one'", 3);
    EXPECT_EQ(file.Count("Playlist_Songs"), 1);
    EXPECT_FALSE(controller.GetPlaylistSongKey(live, "Song 'one'").empty());
    EXPECT_EQ(controller.GetPlaylistSongKey(live, ""), "");
    EXPECT_TRUE(controller.PlaylistHasSong("Live 'set'", "7", "Song 'one'"));
    EXPECT_FALSE(controller.PlaylistHasSong("Live 'set'", "8", "Song 'one'"));
    EXPECT_FALSE(controller.PlaylistHasSong("Rehearsal", "7", "Song 'one'"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
