#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"

#include <cstring>

namespace Corvane::JuceCorvaneLib
{

// The store tables and the older Preset_Tags are created without IF NOT EXISTS.
const std::array<CatalogueTableText, 38> kCatalogueTableTexts = {{
    {"Characteristics_Types", "CREATE TABLE IF NOT EXISTS `Characteristics_Types` (`key_id` INTEGER, `name` "
                              "TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id));"},
    {"Characteristics", "CREATE TABLE IF NOT EXISTS `Characteristics` (`key_id` INTEGER, `name` TEXT UNIQUE "
                        "NOT NULL, `type_key` INTEGER, FOREIGN KEY(`type_key`) REFERENCES "
                        "Characteristics_Types(key_id), PRIMARY KEY(key_id));"},
    {"Instruments",
     "CREATE TABLE IF NOT EXISTS `Instruments` (`key_id` INTEGER, `name` TEXT NOT NULL, `display_name` TEXT "
     "NOT NULL DEFAULT '', `version` TEXT NOT NULL, `category_id` INTEGER, PRIMARY KEY(key_id));"},
    {"Packs", "CREATE TABLE IF NOT EXISTS `Packs` ( `key_id` INTEGER, `name` TEXT NOT NULL, `factory` "
              "INTEGER DEFAULT 0, PRIMARY KEY(key_id),CONSTRAINT uc_Pack UNIQUE (name, factory));"},
    {"Preset_Characteristics",
     "CREATE TABLE IF NOT EXISTS `Preset_Characteristics` ( `key_id` INTEGER NOT NULL, `preset_key` INTEGER, "
     "`characteristic_key` INTEGER, PRIMARY KEY(key_id), FOREIGN KEY(`preset_key`) REFERENCES "
     "Preset_Id(key_id), FOREIGN KEY(`characteristic_key`) REFERENCES Characteristics(key_id), CONSTRAINT "
     "uc_Preset_Char UNIQUE (preset_key,characteristic_key)); "},
    {"Sound_Designers", "CREATE TABLE IF NOT EXISTS `Sound_Designers` ( `key_id` INTEGER, `name` TEXT UNIQUE "
                        "NOT NULL, PRIMARY KEY(key_id)); "},
    {"Artists", "CREATE TABLE IF NOT EXISTS `Artists` ( `key_id` INTEGER, `name` TEXT UNIQUE NOT NULL, "
                "PRIMARY KEY(key_id)); "},
    {"Types_V2", "CREATE TABLE IF NOT EXISTS `Types_V2` (`key_id` INTEGER, `name` TEXT UNIQUE NOT NULL, "
                 "PRIMARY KEY(key_id)); "},
    {"Subtypes_V2",
     "CREATE TABLE IF NOT EXISTS `Subtypes_V2` (`key_id` INTEGER NOT NULL, `name`  TEXT NOT NULL DEFAULT '', "
     "`type_key` INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(`type_key`) REFERENCES Types_V2(key_id), "
     "CONSTRAINT uc_Subtypes UNIQUE (name, type_key)); "},
    {"Preset_Id",
     "CREATE TABLE IF NOT EXISTS `Preset_Id` ( `key_id` INTEGER, `name`\tTEXT NOT NULL, `type`\tINTEGER NOT "
     "NULL DEFAULT 0, `type_v2`\tINTEGER NOT NULL DEFAULT 0, `subtype_v2` INTEGER NOT NULL DEFAULT 0, "
     "`instrument_key` INTEGER NOT NULL, `sound_designer` INTEGER NOT NULL, `rating` REAL NOT NULL DEFAULT "
     "0.0, `pack`\tINTEGER NOT NULL, `comment` TEXT NOT NULL DEFAULT '', `file_path` TEXT UNIQUE NOT NULL, "
     "`time_last_save` TEXT NOT NULL, `time_last_open` TEXT NOT NULL DEFAULT 0, `favorite`\tINTEGER DEFAULT "
     "0, `instrument_variation_key_id`\tINTEGER DEFAULT 1, `featured_idx` INTEGER DEFAULT 10000, "
     "`mode`\tINTEGER DEFAULT 0, `instrument_key_part1` INTEGER DEFAULT 0, `instrument_key_part2` INTEGER "
     "DEFAULT 0, `instrument_variation_part1_key_id`\tINTEGER DEFAULT 1, "
     "`instrument_variation_part2_key_id`\tINTEGER DEFAULT 1, `instrument_version` TEXT NOT NULL DEFAULT '', "
     "`instrument_version_part1` TEXT NOT NULL DEFAULT '', `instrument_version_part2` TEXT NOT NULL DEFAULT "
     "'', `hide_in_browser` INTEGER DEFAULT 0, `instrument_renamed` INTEGER DEFAULT 0, `varnexa_factory` "
     "INTEGER DEFAULT 0, `sample_duration` INTEGER DEFAULT 0, `artist` INTEGER DEFAULT 0, PRIMARY "
     "KEY(key_id), FOREIGN KEY(`instrument_key`) REFERENCES Instruments ( key_id ), FOREIGN KEY(`pack`) "
     "REFERENCES Packs (key_id), FOREIGN KEY(`type_v2`) REFERENCES Types_V2 (key_id), FOREIGN "
     "KEY(`subtype_v2`) REFERENCES Subtypes_V2 (key_id), FOREIGN KEY(`sound_designer`) REFERENCES "
     "Sound_Designers (key_id), FOREIGN KEY(`artist`) REFERENCES Artists (key_id)); "},
    {"Types", "CREATE TABLE IF NOT EXISTS `Types` (`key_id` INTEGER, `name` TEXT UNIQUE NOT NULL, PRIMARY "
              "KEY(key_id)); "},
    {"Status", "CREATE TABLE IF NOT EXISTS `Status` (`name` TEXT NOT NULL, `value` TEXT NOT NULL, "
               "`timestamp` TEXT NOT NULL, PRIMARY KEY(name)); "},
    {"Variations",
     "CREATE TABLE IF NOT EXISTS `Variations` (`key_id` INTEGER, `name` TEXT NOT NULL DEFAULT '', "
     "`display_name` TEXT NOT NULL DEFAULT '', `variation_idx` INTEGER DEFAULT 0, `instrument_id` INTEGER "
     "DEFAULT 0, PRIMARY KEY(key_id), FOREIGN KEY(`instrument_id`) REFERENCES Instruments(key_id), "
     "CONSTRAINT uc_Variation UNIQUE (variation_idx,name,instrument_id)); "},
    {"Playlists", "CREATE TABLE IF NOT EXISTS `Playlists` (`key_id` INTEGER, `name` TEXT NOT NULL DEFAULT "
                  "'', `idx` INTEGER DEFAULT 0, `instrument_id` INTEGER DEFAULT 0, `factory` INTEGER DEFAULT "
                  "0, `notes` TEXT NOT NULL DEFAULT '',  PRIMARY KEY(key_id));"},
    {"Preset_Playlists", "CREATE TABLE IF NOT EXISTS `Preset_Playlists` ( `key_id` INTEGER NOT NULL, "
                         "`preset_key` INTEGER DEFAULT -1, `playlist_key` INTEGER, `idx` INTEGER DEFAULT 0, "
                         "PRIMARY KEY(key_id), FOREIGN KEY(`preset_key`) REFERENCES Preset_Id(key_id), "
                         "FOREIGN KEY(`playlist_key`) REFERENCES Playlists(key_id) ); "},
    {"Preset_ProductIds",
     "CREATE TABLE IF NOT EXISTS `Preset_ProductIds` ( `key_id` INTEGER NOT NULL, `preset_key` INTEGER NOT "
     "NULL, `product_id` INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(`preset_key`) REFERENCES "
     "Preset_Id(key_id), CONSTRAINT uc_Preset_ProductId UNIQUE (preset_key,product_id)); "},
    {"Purchasable_Packs",
     "CREATE TABLE `Purchasable_Packs` (`product_id`    INTEGER NOT NULL,`instrument_id` INTEGER DEFAULT "
     "0,`name`  TEXT NOT NULL,`buy_url`  TEXT NOT NULL DEFAULT '',`baseline`  TEXT NOT NULL,`description`  "
     "TEXT NOT NULL,`issued_on` TEXT NOT NULL DEFAULT 'not-a-date-time',`price` TEXT,`is_free` INTEGER "
     "DEFAULT 0,`preset_count` INTEGER DEFAULT 0,`icons_folder` TEXT NOT NULL DEFAULT '',`parents` TEXT NOT "
     "NULL DEFAULT '',`title_color` TEXT NOT NULL DEFAULT '',`bg_color` TEXT NOT NULL DEFAULT "
     "'',`base_price` TEXT DEFAULT '',`is_currently_free` INTEGER DEFAULT 0,`offer_label` TEXT NOT NULL "
     "DEFAULT '',`discount` TEXT NOT NULL DEFAULT '',`owned` INTEGER NOT NULL DEFAULT 0,`in_cart` INTEGER "
     "NOT NULL DEFAULT 0,`is_new` INTEGER NOT NULL DEFAULT 1,`sound_designer` TEXT NOT NULL DEFAULT "
     "'',`hash` INTEGER NOT NULL DEFAULT 0,PRIMARY KEY(`product_id`,`instrument_id`), FOREIGN "
     "KEY(`instrument_id`) REFERENCES Instruments(key_id) ); "},
    {"Purchasable_Packs_Preview",
     "CREATE TABLE `Purchasable_Packs_Preview` (`key_id` INTEGER NOT NULL, `product_id`    INTEGER NOT "
     "NULL,`instrument_id` INTEGER DEFAULT 0,`name`  TEXT NOT NULL,PRIMARY KEY(`key_id`), FOREIGN "
     "KEY(`product_id`,`instrument_id`) REFERENCES Purchasable_Packs(product_id,instrument_id), CONSTRAINT "
     "uc_Pack_Preview UNIQUE (product_id,instrument_id,name)); "},
    {"Purchasable_Packs_Presets",
     "CREATE TABLE 'Purchasable_Packs_Presets' (`key_id` INTEGER NOT NULL, `product_id` INTEGER NOT NULL, "
     "`name` TEXT NOT NULL, PRIMARY KEY(`key_id`), FOREIGN KEY(`product_id`) REFERENCES "
     "Purchasable_Packs(product_id), CONSTRAINT uc_Pack_Presets UNIQUE (product_id,name)); "},
    {"Genres", "CREATE TABLE `Genres` (`key_id` INTEGER NOT NULL, `name`  TEXT UNIQUE NOT NULL, PRIMARY "
               "KEY(`key_id`)); "},
    {"SubGenres",
     "CREATE TABLE `SubGenres` (`key_id` INTEGER NOT NULL, `genre_id` INTEGER NOT NULL, `name`  TEXT UNIQUE "
     "NOT NULL, PRIMARY KEY(`key_id`), FOREIGN KEY(`genre_id`) REFERENCES Genres(key_id)); "},
    {"Purchasable_Packs_SubGenres",
     "CREATE TABLE 'Purchasable_Packs_SubGenres' (`product_id` INTEGER NOT NULL, `subgenre_id` INTEGER NOT "
     "NULL, PRIMARY KEY(`product_id`, `subgenre_id`), FOREIGN KEY(`product_id`) REFERENCES "
     "Purchasable_Packs(product_id), FOREIGN KEY(`subgenre_id`) REFERENCES SubGenres(key_id) ); "},
    {"Demo_Songs", "CREATE TABLE 'Demo_Songs' (`key_id` INTEGER NOT NULL, `title` TEXT NOT NULL, `file` TEXT "
                   "NOT NULL DEFAULT '', `description` TEXT NOT NULL DEFAULT '', `url` TEXT UNIQUE NOT NULL "
                   "DEFAULT '', PRIMARY KEY(`key_id`)); "},
    {"Purchasable_Packs_DemoSongs",
     "CREATE TABLE 'Purchasable_Packs_DemoSongs' (`product_id` INTEGER NOT NULL, `song_id` INTEGER NOT NULL, "
     "PRIMARY KEY(`product_id`, `song_id`), FOREIGN KEY(`product_id`) REFERENCES "
     "Purchasable_Packs(product_id), FOREIGN KEY(`song_id`) REFERENCES Demo_Songs(key_id) ); "},
    {"Booleans", "CREATE TABLE IF NOT EXISTS `Booleans` (`value` INTEGER NOT NULL, PRIMARY KEY(value)); "
                 "INSERT OR IGNORE INTO Booleans VALUES (0),(1);"},
    {"Preset_Metadata",
     "CREATE TABLE IF NOT EXISTS `Preset_Metadata`(`key_id` INTEGER NOT NULL, `preset_key` INTEGER NOT NULL, "
     "`name`  TEXT NOT NULL,`value`  TEXT NOT NULL,PRIMARY KEY(`key_id`), FOREIGN KEY(`preset_key`) "
     "REFERENCES Preset_Id(key_id), CONSTRAINT uc_Metadata UNIQUE (preset_key,name)); "},
    {"Tags", "CREATE TABLE IF NOT EXISTS `Tags` (`key_id` INTEGER, `name` TEXT UNIQUE NOT NULL, PRIMARY "
             "KEY(key_id))"},
    {"Preset_Tags",
     "CREATE TABLE `Preset_Tags` ( `key_id` INTEGER NOT NULL, `preset_key` INTEGER, `tag_key` INTEGER, "
     "PRIMARY KEY(key_id), FOREIGN KEY(`preset_key`) REFERENCES Preset_Id(key_id), FOREIGN KEY(`tag_key`) "
     "REFERENCES Tags(key_id), CONSTRAINT uc_Preset_tags UNIQUE (preset_key,tag_key))"},
    {"Tags_V2", "CREATE TABLE IF NOT EXISTS `Tags_V2` (`key_id` INTEGER NOT NULL, `idx` INTEGER NOT NULL "
                "DEFAULT 0,`name` TEXT UNIQUE NOT NULL DEFAULT '', `display_name` TEXT UNIQUE NOT NULL "
                "DEFAULT '', `show_in_menu` INTEGER NOT NULL DEFAULT 1, `color` TEXT NOT NULL DEFAULT "
                "'FFFFFF', PRIMARY KEY(key_id))"},
    {"Preset_Tags_V2",
     "CREATE TABLE IF NOT EXISTS `Preset_Tags_V2` (`preset_key` INTEGER NOT NULL, `tag_key` INTEGER NOT "
     "NULL, `date_added` TEXT NOT NULL, PRIMARY KEY(preset_key, tag_key), FOREIGN KEY(`preset_key`) "
     "REFERENCES Preset_Id(key_id), FOREIGN KEY(`tag_key`) REFERENCES Tags_V2(key_id))"},
    {"Playlists_V2", "CREATE TABLE IF NOT EXISTS `Playlists_V2` (`key_id` INTEGER, `name` TEXT NOT NULL "
                     "DEFAULT '', `instrument_key` INTEGER NOT NULL, `idx` INTEGER DEFAULT 0,`last_change` "
                     "TEXT NOT NULL, PRIMARY KEY(key_id),UNIQUE(`name`, `instrument_key`), FOREIGN "
                     "KEY(instrument_key) REFERENCES Instruments(key_id))"},
    {"Playlist_Songs",
     "CREATE TABLE IF NOT EXISTS `Playlist_Songs` (`key_id` INTEGER, `playlist_key` INTEGER NOT NULL, `name` "
     "TEXT NOT NULL, `idx` INTEGER DEFAULT 0, PRIMARY KEY(`key_id`), UNIQUE(`playlist_key`, `name`), FOREIGN "
     "KEY(`playlist_key`) REFERENCES Playlists_V2(`key_id`))"},
    {"Playlist_Presets",
     "CREATE TABLE IF NOT EXISTS `Playlist_Presets` ( `preset_key` INTEGER NOT NULL, `playlist_key` INTEGER "
     "NOT NULL, `song_key` INTEGER NOT NULL, `idx` INTEGER DEFAULT 0, `uuid` TEXT NOT NULL, PRIMARY "
     "KEY(`preset_key`), FOREIGN KEY(`preset_key`) REFERENCES `Preset_Id`(`key_id`), FOREIGN "
     "KEY(`playlist_key`) REFERENCES `Playlists_V2`(`key_id`), FOREIGN KEY(`song_key`) REFERENCES "
     "`Playlist_Songs`(`key_id`))"},
    {"Featured",
     "CREATE TABLE IF NOT EXISTS `Featured` (`key_id` INTEGER NOT NULL, `featured_idx` INTEGER NOT NULL, "
     "`instrument_key` INTEGER NOT NULL, `preset_key` INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN "
     "KEY(`instrument_key`) REFERENCES Instruments(key_id), FOREIGN KEY(`preset_key`) REFERENCES "
     "Preset_Id(key_id), CONSTRAINT uc_Featured UNIQUE(preset_key, instrument_key, featured_idx)); "},
    {"Descriptions", "CREATE TABLE IF NOT EXISTS `Descriptions` (`key_id` INTEGER NOT NULL, "
                     "`table_display_name` TEXT NOT NULL, `name` TEXT NOT NULL, `description` TEXT, PRIMARY "
                     "KEY(key_id), CONSTRAINT uc_Descriptions UNIQUE(table_display_name, name) ); "},
    {"Preset_Recommendation_Names", "CREATE TABLE IF NOT EXISTS `Preset_Recommendation_Names` ( `key_id` "
                                    "INTEGER, `file_path` TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id)); "},
    {"Preset_Recommendation_Coords",
     "CREATE TABLE IF NOT EXISTS `Preset_Recommendation_Coords` ( `key_id` INTEGER, `note_value` INTEGER NOT "
     "NULL, `coordinates` BLOB NOT NULL, `file_path` TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id) ); "},
    {"Preset_Classification_Classes",
     "CREATE TABLE IF NOT EXISTS `Preset_Classification_Classes` ( `file_path` TEXT, `bank_name` TEXT, "
     "`class_id` INTEGER, `version` INTEGER, PRIMARY KEY(file_path) ); "},
}};

bool CreatesTableIfMissing(const CatalogueTableText& table)
{
    return std::strstr(table.text, "IF NOT EXISTS") != nullptr;
}

const std::array<DefaultTag, 7> kDefaultTags = {{
    {0, "Red", "E41D1D", true},
    {1, "Orange", "CE6300", true},
    {2, "Yellow", "FFB628", true},
    {3, "Green", "2C8F06", false},
    {4, "Blue", "0087CC", false},
    {5, "Purple", "A751FF", false},
    {6, "Gray", "888888", false},
}};

const std::string SqlSelectDistinctPresetColumns =
    std::string("SELECT DISTINCT(pi.key_id),") + SqlPresetColumns;

const std::string SqlPresetJoinsPrefix = std::string(SqlJoinTypes) + SqlJoinSubtypes + SqlJoinInstruments +
                                         SqlJoinPacks + SqlJoinVariations + SqlJoinArtists +
                                         SqlJoinSoundDesigners + SqlJoinFeaturedPrefix;

const std::string SqlPresetInfoQuery =
    std::string(SqlPresetInfoColumns) + SqlFromPresetId + SqlPresetInfoJoins;

} // namespace Corvane::JuceCorvaneLib
