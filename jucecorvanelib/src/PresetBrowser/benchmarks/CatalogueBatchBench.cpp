// 10,000 distinct packs, designers, types, sub-types and characteristics written through the
// controller's batch inserts and read back into the key cache, beside plain SQLite on the same kind of
// file (write-ahead log): one prepared INSERT per value in one transaction, then one SELECT per table.

#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace Corvane::JuceCorvaneLib;

constexpr int kValues = 10'000;

// A fresh folder for the catalogue files of one benchmark.
class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "catalogue-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string NextFile() { return folder + "/catalogue" + std::to_string(++count) + ".db"; }

private:
    std::string folder;
    int count = 0;
};

std::string Name(const char* prefix, int i)
{
    return std::string(prefix) + " " + std::to_string(i);
}

struct Values
{
    std::set<std::pair<std::string, bool>> packs;
    std::set<std::string> designers;
    std::set<std::string> types;
    std::set<std::pair<std::string, std::string>> subtypes;
    std::map<std::string, std::set<std::string>> characteristics;

    Values()
    {
        for (int i = 0; i < kValues; ++i)
        {
            packs.insert({Name("Pack", i), i % 2 == 0});
            designers.insert(Name("Designer", i));
            types.insert(Name("Type", i));
            subtypes.insert({Name("Subtype", i), Name("Type", i % 100)});
            characteristics[Name("Group", i % 20)].insert(Name("Characteristic", i));
        }
    }
};

bool Complete(const CatalogueKeyCache& cache)
{
    return cache.packs.size() == kValues && cache.soundDesigners.size() == kValues &&
           cache.types.size() == kValues && cache.subtypes.size() == kValues &&
           cache.characteristics.size() == kValues;
}

void BatchInsertsAndKeyCache(benchmark::State& state)
{
    const Values values;
    BenchFolder folder;
    bool complete = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto controller = std::make_unique<PresetBrowserController>();
        auto catalogue = std::make_unique<SqliteCatalogue>(controller->GetDatabase(), folder.NextFile());
        if (!catalogue->Open())
        {
            state.SkipWithError("cannot open the catalogue");
            return;
        }
        state.ResumeTiming();

        controller->AddPacks(values.packs);
        controller->AddSoundDesigners(values.designers);
        controller->AddTypes(values.types);
        controller->AddSubtypes(values.subtypes);
        controller->AddCharacteristics(values.characteristics);
        const CatalogueKeyCache cache = controller->LoadCatalogueKeys();
        benchmark::DoNotOptimize(cache.characteristics.size());

        state.PauseTiming();
        complete = Complete(cache);
        catalogue.reset();
        controller.reset();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("values missing from the key cache");
    state.SetItemsProcessed(state.iterations() * kValues * 5);
}

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void InsertEach(sqlite3* db, const char* sql, int count, const std::function<void(sqlite3_stmt*, int)>& bind)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (int i = 0; i < count; ++i)
    {
        bind(statement, i);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

template <class Read> std::size_t SelectAll(sqlite3* db, const char* sql, Read read)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        read(statement);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void PlainSqliteBaseline(benchmark::State& state)
{
    const Values values;
    const std::vector<std::pair<std::string, bool>> packs(values.packs.begin(), values.packs.end());
    const std::vector<std::string> designers(values.designers.begin(), values.designers.end());
    const std::vector<std::string> types(values.types.begin(), values.types.end());
    const std::vector<std::pair<std::string, std::string>> subtypes(values.subtypes.begin(),
                                                                    values.subtypes.end());
    std::vector<std::pair<std::string, std::string>> characteristics;
    std::vector<std::string> groups;
    for (const auto& [group, names] : values.characteristics)
    {
        groups.push_back(group);
        for (const auto& name : names)
            characteristics.emplace_back(name, group);
    }
    BenchFolder folder;
    bool complete = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(folder.NextFile().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        for (const auto& table : kCatalogueTableTexts)
            Exec(db, table.text);
        state.ResumeTiming();

        Exec(db, "BEGIN IMMEDIATE");
        const auto text = [](sqlite3_stmt* s, int index, const std::string& value)
        { sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC); };
        InsertEach(db, "INSERT OR IGNORE INTO Packs (name, factory) VALUES (?, ?)", kValues,
                   [&](sqlite3_stmt* s, int i)
                   {
                       text(s, 1, packs[i].first);
                       sqlite3_bind_int(s, 2, packs[i].second ? 1 : 0);
                   });
        InsertEach(db, "INSERT OR IGNORE INTO Sound_Designers (name) VALUES (?)", kValues,
                   [&](sqlite3_stmt* s, int i) { text(s, 1, designers[i]); });
        InsertEach(db, "INSERT OR IGNORE INTO Types_V2 (name) VALUES (?)", kValues,
                   [&](sqlite3_stmt* s, int i) { text(s, 1, types[i]); });
        InsertEach(db,
                   "INSERT OR IGNORE INTO Subtypes_V2 (name, type_key) VALUES (?, (SELECT key_id FROM "
                   "Types_V2 WHERE "
                   "name = ?))",
                   kValues,
                   [&](sqlite3_stmt* s, int i)
                   {
                       text(s, 1, subtypes[i].first);
                       text(s, 2, subtypes[i].second);
                   });
        InsertEach(db, "INSERT OR IGNORE INTO Characteristics_Types (name) VALUES (?)",
                   static_cast<int>(groups.size()), [&](sqlite3_stmt* s, int i) { text(s, 1, groups[i]); });
        InsertEach(db,
                   "INSERT OR IGNORE INTO Characteristics (name, type_key) VALUES (?, (SELECT key_id FROM "
                   "Characteristics_Types WHERE name = ?))",
                   kValues,
                   [&](sqlite3_stmt* s, int i)
                   {
                       text(s, 1, characteristics[i].first);
                       text(s, 2, characteristics[i].second);
                   });
        Exec(db, "COMMIT");

        CatalogueKeyCache cache;
        SelectAll(db, "SELECT name, factory, key_id FROM Packs",
                  [&](sqlite3_stmt* s) {
                      cache.packs[{Column(s, 0), sqlite3_column_int(s, 1) == 1}] = sqlite3_column_int(s, 2);
                  });
        SelectAll(db, "SELECT name, key_id FROM Sound_Designers",
                  [&](sqlite3_stmt* s) { cache.soundDesigners[Column(s, 0)] = sqlite3_column_int(s, 1); });
        SelectAll(db, "SELECT name, key_id FROM Types_V2",
                  [&](sqlite3_stmt* s) { cache.types[Column(s, 0)] = sqlite3_column_int(s, 1); });
        SelectAll(db, "SELECT name, type_key, key_id FROM Subtypes_V2",
                  [&](sqlite3_stmt* s) {
                      cache.subtypes[{Column(s, 0), sqlite3_column_int(s, 1)}] = sqlite3_column_int(s, 2);
                  });
        SelectAll(
            db,
            "SELECT c.name, ct.name, c.key_id FROM Characteristics c INNER JOIN Characteristics_Types ct ON "
            "ct.key_id = c.type_key",
            [&](sqlite3_stmt* s) {
                cache.characteristics[{Column(s, 0), Column(s, 1)}] = sqlite3_column_int(s, 2);
            });
        benchmark::DoNotOptimize(cache.characteristics.size());

        state.PauseTiming();
        complete = Complete(cache);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("values missing from the key cache");
    state.SetItemsProcessed(state.iterations() * kValues * 5);
}

} // namespace

BENCHMARK(BatchInsertsAndKeyCache)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqliteBaseline)->Unit(benchmark::kMillisecond);
