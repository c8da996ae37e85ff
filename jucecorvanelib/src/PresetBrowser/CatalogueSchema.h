#pragma once

// The preset catalogue's database format: the statements that create its 38 tables, the rows that
// exist from the start, the names it shares with the tag and playlist files, and the select and join
// fragments from which the catalogue's queries are assembled. All constant texts.

#include <array>
#include <string>

namespace Corvane::JuceCorvaneLib
{

struct CatalogueTableText
{
    const char* table;
    const char* text; // the creation statement
};

// The creation texts in the order in which they are run.
extern const std::array<CatalogueTableText, 38> kCatalogueTableTexts;

// True when the text creates its table only where it is missing (IF NOT EXISTS); the others fail on a
// catalogue that has the table already.
bool CreatesTableIfMissing(const CatalogueTableText& table);

// Number of tables; 0 recognises an empty catalogue.
inline constexpr char SqlCountTables[] = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'";

// Variation key 1 stands for no variation at all; featured index 10000 for not featured.
inline constexpr int kNoVariationKey = 1;
inline constexpr int kDefaultFeaturedIndex = 10000;

// Status rows of the update counters are named this prefix followed by a decimal id.
inline constexpr char kStatusUpdateCounterPrefix[] = "UpdateCounter";

// One of the seven tags every tag file starts with (leading int 1, no presets).
struct DefaultTag
{
    int idx;
    const char* name; // also the display name
    const char* color;
    bool showInMenu;
};
extern const std::array<DefaultTag, 7> kDefaultTags;

// Keys shared with the tag and playlist files.
inline constexpr char kTagFileKeyVersion[] = "version";
inline constexpr char kTagFileKeyName[] = "name";
inline constexpr char kTagFileKeyDisplayName[] = "display_name";
inline constexpr char kTagFileKeyPath[] = "path";
inline constexpr char kTagFileKeyIdx[] = "idx";
inline constexpr char kTagFileKeyUuid[] = "uuid";
inline constexpr char kTagFileKeyColor[] = "color";
inline constexpr char kTagFileKeyShowInMenu[] = "show_in_menu";
inline constexpr char kTagFileKeyDateAdded[] = "date_added";
inline constexpr char kTagFileKeyInstrument[] = "instrument";
inline constexpr char kTagFileKeyPresets[] = "presets";
inline constexpr char kTagFileKeySongs[] = "songs";

// Query fragments. Every join fragment ends with a blank so that fragments can follow each other.
// The 26 columns of a result-list row, in the order the result-list reader takes them.
inline constexpr char SqlPresetColumns[] =
    " pi.name AS pName, t.name AS typeName, p.name AS pkName, pi.key_id AS pKey, pi.file_path AS pPath, "
    "sd.name AS sdName, p.name AS packName, st.name AS subtypeName, i.name AS iName, pi.key_id AS pID, "
    "pi.instrument_key, pi.favorite, p.factory, pi.mode, f.featured_idx, is_allowed.value, v.variation_idx, "
    "pi.instrument_key_part1, pi.instrument_key_part2, v1.variation_idx, v2.variation_idx, "
    "pi.instrument_version, pi.instrument_version_part1, pi.instrument_version_part2, pi.varnexa_factory, "
    "a.name AS artistName";
inline constexpr char SqlSelectInstrumentKeyParts[] =
    "SELECT v.instrument_id, pi.instrument_key_part1, pi.instrument_key_part2";
inline constexpr char SqlFromPresetId[] = " FROM Preset_Id pi ";
inline constexpr char SqlJoinTypes[] = "INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 ";
inline constexpr char SqlJoinSubtypes[] = "LEFT OUTER JOIN Subtypes_V2 st ON st.key_id = pi.subtype_v2 ";
inline constexpr char SqlJoinInstruments[] = "INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
inline constexpr char SqlJoinPacks[] = "INNER JOIN Packs p ON p.key_id = pi.pack ";
inline constexpr char SqlJoinVariations[] =
    "INNER JOIN Variations v ON v.key_id = pi.instrument_variation_key_id LEFT OUTER JOIN Variations v1 ON "
    "v1.key_id = pi.instrument_variation_part1_key_id LEFT OUTER JOIN Variations v2 ON v2.key_id = "
    "pi.instrument_variation_part2_key_id ";
inline constexpr char SqlJoinSoundDesigners[] =
    "INNER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer ";
inline constexpr char SqlJoinArtists[] = "LEFT JOIN Artists a ON a.key_id = pi.artist ";
// Stops where the instrument key goes.
inline constexpr char SqlJoinFeaturedPrefix[] =
    "LEFT OUTER JOIN Featured f ON f.preset_key = pi.key_id AND f.instrument_key = ";
inline constexpr char SqlJoinTags[] = " LEFT JOIN Preset_Tags_V2 pt ON pt.preset_key = pi.key_id LEFT JOIN "
                                      "Tags_V2 tags ON tags.key_id = pt.tag_key ";
inline constexpr char SqlJoinIsAllowed[] = " LEFT OUTER JOIN Booleans is_allowed ON is_allowed.value = 1 ";
// The 18 columns of a preset-information row.
inline constexpr char SqlPresetInfoColumns[] =
    "SELECT pi.key_id, pi.name AS presetName, i.key_id AS instruID, pi.instrument_version AS instruVers, "
    "sd.name AS sdName, t.name AS typeName, p.name AS pkName, pi.favorite AS pFav, p.factory as pkFactory, "
    "pi.comment, pi.mode, pi.time_last_save, pi.instrument_variation_key_id,pi.hide_in_browser, st.name AS "
    "subtypeName, COALESCE(a.name, '') AS artistName,pi.instrument_key_part1, pi.instrument_key_part2";
inline constexpr char SqlPresetInfoJoins[] =
    "INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 "
    "INNER JOIN Subtypes_V2 st ON st.key_id = pi.subtype_v2 INNER JOIN Sound_Designers sd ON sd.key_id = "
    "pi.sound_designer INNER JOIN Packs p ON p.key_id = pi.pack LEFT JOIN Artists a ON a.key_id = pi.artist ";
inline constexpr char SqlJoinMetadata[] =
    " LEFT OUTER JOIN Preset_Metadata metadata ON metadata.preset_key = pi.key_id ";
inline constexpr char SqlJoinCharacteristics[] =
    " JOIN Preset_Characteristics pc ON pi.key_id = pc.preset_key "
    "JOIN Characteristics c ON pc.characteristic_key = c.key_id ";

// Composites, made once at start-up from the constants above.
extern const std::string SqlSelectDistinctPresetColumns; // "SELECT DISTINCT(pi.key_id)," + columns
// All joins of a result-list row; the caller appends the decimal instrument key.
extern const std::string SqlPresetJoinsPrefix;
extern const std::string SqlPresetInfoQuery; // without its WHERE part

} // namespace Corvane::JuceCorvaneLib
