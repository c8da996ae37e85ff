// The catalogue on a real SQLite file: schema creation and reopening, the engine calls installed into
// the wrapper (bound values, row readers that throw), and the query fragments run on the schema.

#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"
#include "jucecorvanelib/src/PresetBrowser/tests/CatalogueFile.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Corvane::Testing::LogCapture;
using Testing::CatalogueFile;
using Testing::Rows;

int ThrowingReader(void*, int, char**, char**)
{
    throw std::runtime_error("reader");
}

int ColumnCountReader(void* userData, int columnCount, char**, char**)
{
    *static_cast<int*>(userData) = columnCount;
    return 0;
}

TEST(SqliteCatalogueTest, NewFileGetsTheWholeSchema)
{
    CatalogueFile file;
    ASSERT_TRUE(file.database.IsOpen());
    EXPECT_EQ(file.Value(SqlCountTables), "38");
    EXPECT_EQ(file.Value("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(file.Value("PRAGMA user_version"), "1");
    EXPECT_EQ(file.Value("PRAGMA foreign_keys"), "0");
    EXPECT_EQ(file.Query("SELECT value FROM Booleans ORDER BY value"), (Rows{{"0"}, {"1"}}));
    for (const auto& table : kCatalogueTableTexts)
        EXPECT_EQ(file.Value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                             {std::string(table.table)}),
                  "1")
            << table.table;

    // Running the Booleans text again keeps the two rows.
    for (const auto& table : kCatalogueTableTexts)
    {
        if (std::string(table.table) == "Booleans")
        {
            EXPECT_EQ(file.database.execute(table.text), 0);
        }
    }
    EXPECT_EQ(file.Count("Booleans"), 2);

    // The defaults a preset row relies on: no variation and not featured.
    EXPECT_EQ(
        file.database.execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, "
                              "time_last_save) VALUES ('p', 1, 1, 1, '/p', '0')"),
        0);
    // A passive checkpoint after the write copies it into the file; the data stay readable.
    file.database.Checkpoint(0);
    EXPECT_EQ(
        file.Query("SELECT instrument_variation_key_id, instrument_variation_part2_key_id, featured_idx, "
                   "comment, time_last_open FROM Preset_Id"),
        (Rows{{"1", "1", "10000", "", "0"}}));
}

TEST(SqliteCatalogueTest, ReopeningCreatesNothingAndLogsNoFailure)
{
    CatalogueFile file;
    ASSERT_EQ(file.database.execute("INSERT INTO Packs (name, factory) VALUES ('Bass', 1)"), 0);
    const std::string schemaVersion = file.Value("PRAGMA schema_version");
    file.catalogue->Close();
    EXPECT_FALSE(file.database.IsOpen());
    EXPECT_EQ(file.database.execute("SELECT 1"), Database::kResultNotOpen);

    LogCapture log;
    Database database;
    SqliteCatalogue again(database, file.path);
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(log.Count("failed"), 0);
    EXPECT_EQ(log.Count("cannot"), 0);
    file.catalogue = std::make_unique<SqliteCatalogue>(file.database, file.path);
    ASSERT_TRUE(file.catalogue->Open());
    EXPECT_EQ(file.Value("PRAGMA schema_version"), schemaVersion);
    EXPECT_EQ(file.Value(SqlCountTables), "38");
    EXPECT_EQ(file.Count("Booleans"), 2);
    EXPECT_EQ(file.Count("Packs"), 1);
}

TEST(SqliteCatalogueTest, MissingTablesAreCreatedOnOpen)
{
    CatalogueFile file;
    ASSERT_EQ(
        file.database.execute("INSERT INTO Packs (name, factory) VALUES ('Bass', 1); DROP TABLE Genres; "
                              "DROP TABLE Preset_Tags; DROP TABLE Featured"),
        0);
    EXPECT_EQ(file.Value(SqlCountTables), "35");
    file.catalogue->Close();
    ASSERT_TRUE(file.catalogue->Open());
    EXPECT_EQ(file.Value(SqlCountTables), "38");
    EXPECT_EQ(file.Count("Packs"), 1);
}

TEST(SqliteCatalogueTest, UnreadableFileLeavesTheWrapperClosed)
{
    CatalogueFile file;
    const std::string garbage = file.folder + "/garbage.db";
    std::ofstream(garbage) << std::string(4096, 'x');
    LogCapture log;
    Database database;
    SqliteCatalogue catalogue(database, garbage);
    EXPECT_FALSE(catalogue.Open());
    EXPECT_FALSE(database.IsOpen());
    EXPECT_GT(log.Count("[open]"), 0);

    SqliteCatalogue nowhere(database, file.folder + "/missing/folder/catalogue.db");
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(database.IsOpen());
}

TEST(SqliteCatalogueTest, BoundValuesStayValues)
{
    CatalogueFile file;
    LogCapture log;
    const std::string hostile = "x' OR '1'='1";
    ASSERT_EQ(
        file.database.execute("INSERT INTO Packs (name, factory) VALUES (?, ?); INSERT INTO Packs (name, "
                              "factory) VALUES (?, 0)",
                              {hostile, std::int64_t{1}, std::string("Bass")}),
        0);
    EXPECT_EQ(file.Query("SELECT name, factory FROM Packs ORDER BY key_id"),
              (Rows{{hostile, "1"}, {"Bass", "0"}}));
    EXPECT_EQ(file.Query("SELECT name FROM Packs WHERE name = ?", {hostile}), (Rows{{hostile}}));
    EXPECT_EQ(log.Count(hostile), 0);

    // A value count that does not match the placeholders is a failed statement, nothing written.
    log.Clear();
    EXPECT_EQ(file.database.execute("INSERT INTO Packs (name) VALUES (?)", SqlValues{}), 25);
    EXPECT_EQ(
        file.database.execute("INSERT INTO Packs (name) VALUES (?)", {std::string("a"), std::string("b")}),
        25);
    EXPECT_EQ(log.Count("[execute] query failed with error code 25"), 2);
    EXPECT_EQ(file.Count("Packs"), 2);

    // A NULL column reaches the reader as a null pointer.
    EXPECT_EQ(file.Query("SELECT NULL, ?", {std::int64_t{-7}}), (Rows{{"NULL", "-7"}}));
    EXPECT_EQ(file.database.execute("SELECT * FROM Nowhere WHERE a = ?", {std::int64_t{1}}), 1);
}

TEST(SqliteCatalogueTest, ThrowingReaderStopsTheStatementAndTheCatalogueGoesOn)
{
    CatalogueFile file;
    LogCapture log;
    EXPECT_EQ(file.database.execute("SELECT value FROM Booleans", &ThrowingReader, nullptr), 1);
    EXPECT_EQ(file.database.execute("SELECT value FROM Booleans WHERE value >= ?", {std::int64_t{0}},
                                    &ThrowingReader, nullptr),
              1);
    EXPECT_EQ(log.Count("[execute] PREVIOUS CMD THROW"), 2);
    EXPECT_EQ(log.Count("[execute] query failed with error code 1 (Unknown sqlite error)"), 2);
    EXPECT_EQ(file.Count("Booleans"), 2);

    // Rows read before the throw stay with the reader's target.
    NameKeyMap keys;
    RowTarget<NameKeyMap> target{&keys};
    EXPECT_EQ(
        file.database.execute("SELECT 'x', '12abc' UNION ALL SELECT 'y', 'abc' UNION ALL SELECT 'z', '3'",
                              &NameKeyRowReader, &target),
        1);
    EXPECT_EQ(keys, (NameKeyMap{{"x", 12}}));
}

TEST(SqliteCatalogueTest, QueriesComposedFromTheFragmentsRun)
{
    CatalogueFile file;
    ASSERT_EQ(
        file.database.execute(
            "INSERT INTO Instruments (key_id, name, version) VALUES (7, 'Synth', '1');"
            "INSERT INTO Packs (key_id, name, factory) VALUES (3, 'Bass', 1);"
            "INSERT INTO Types_V2 (key_id, name) VALUES (4, 'Keys');"
            "INSERT INTO Subtypes_V2 (key_id, name, type_key) VALUES (5, 'Other', 4);"
            "INSERT INTO Sound_Designers (key_id, name) VALUES (6, 'Ada');"
            "INSERT INTO Variations (key_id, name, variation_idx, instrument_id) VALUES (2, 'Synth', 0, 7);"
            "INSERT INTO Preset_Id (key_id, name, type_v2, subtype_v2, instrument_key, sound_designer, pack, "
            "file_path, time_last_save, instrument_variation_key_id, comment) VALUES (9, 'Warm', 4, 5, 7, 6, "
            "3, '/p/Warm', '0', 2, 'bass line');"
            "INSERT INTO Preset_Id (key_id, name, type_v2, subtype_v2, instrument_key, sound_designer, pack, "
            "file_path, time_last_save, instrument_variation_key_id) VALUES (10, 'Bright Bass', 4, 5, 7, 6, "
            "3, '/p/Bright', '0', 2)"),
        0);
    SqlValues values;
    std::string listing = BuildPresetSelectHead("", values) + SqlPresetJoinsPrefix + "7" + SqlJoinIsAllowed +
                          SqlJoinTags + SqlJoinMetadata +
                          BuildOrderByClause(true, true, kSortByName, false, kSortByType, true, false);
    int columns = 0;
    EXPECT_EQ(file.database.execute(listing, values, &ColumnCountReader, &columns), 0) << listing;
    EXPECT_EQ(columns, 27);

    values.clear();
    listing = BuildPresetSelectHead("BASS", values) + SqlPresetJoinsPrefix + "7" + SqlJoinIsAllowed +
              " WHERE search_found IS NOT NULL" +
              BuildOrderByClause(false, false, kSortByPack, false, kSortByInstrument, false, true);
    const Rows rows = file.Query(listing, values);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 28u);
    // Name matches (1) before comment matches (2).
    EXPECT_EQ(rows[0][1], "Bright Bass");
    EXPECT_EQ(rows[0][27], "1");
    EXPECT_EQ(rows[1][27], "2");

    values.clear();
    const std::string instruments =
        BuildInstrumentSelectHead("warm", values) + SqlPresetJoinsPrefix + "7" + " WHERE search_found = 1";
    EXPECT_EQ(file.Query(instruments, values), (Rows{{"7", "0", "0", "1"}}));

    EXPECT_EQ(file.Query(SqlPresetInfoQuery + " WHERE pi.key_id = 9")[0].size(), 18u);
    EXPECT_EQ(file.Query("SELECT pi.key_id FROM Preset_Id pi" + std::string(SqlJoinCharacteristics)), Rows{});
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
