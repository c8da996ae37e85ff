// The library scan and the filtered listing beside plain SQLite in the same run: a cold scan of
// 10,000 preset files into a fresh catalogue against the same rows written by prepared INSERTs in one
// transaction; a warm rescan against a bare walk of the folders with stat; filterPresetList with a
// search text and three match-all characteristics over 10,000 and 50,000 presets against the same
// statement through sqlite3_prepare_v2 and sqlite3_step. The listing reports the median and the 95th
// percentile of its iterations.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using namespace Corvane::JuceCorvaneLib;

constexpr int kScanPresets = 10'000;
constexpr std::uint32_t kInstrument = 5;

class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "library-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string NextFile() { return folder + "/catalogue" + std::to_string(++count) + ".db"; }
    const std::string& Path() const { return folder; }

private:
    std::string folder;
    int count = 0;
};

bool Exec(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// 10,000 preset files of one instrument in 100 user packs, written once for the whole run.
struct Library
{
    BenchFolder folder;
    fs::path instrumentFolder;
    std::vector<std::pair<std::string, PresetDataId>> files;

    Library()
    {
        InstrumentInfo info;
        info.mName = info.mProductName = info.mFolderName = "Bench";
        InstrumentRegistry::Register(kInstrument, info);
        instrumentFolder = fs::path(folder.Path()) / "Bench";
        for (int i = 0; i < kScanPresets; ++i)
        {
            PresetData preset;
            preset.mId.mName = "Preset " + std::to_string(i);
            preset.mId.mPack = "Pack " + std::to_string(i % 100);
            preset.mId.mInstrumentId = kInstrument;
            preset.mId.mType = "Type " + std::to_string(i % 10);
            preset.mId.mSubtype = "Sub " + std::to_string(i % 30);
            preset.mId.mSoundDesigner = "Designer " + std::to_string(i % 20);
            preset.mId.mCharacteristics["Timbre"] = {"C" + std::to_string(i % 7),
                                                     "C" + std::to_string(7 + i % 5)};
            preset.mParameters["Cutoff"] = 0.5f;
            const fs::path path = instrumentFolder / "User" / preset.mId.mPack / preset.mId.mName;
            fs::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            PresetData::WriteToStream(preset, out);
            files.emplace_back(path.string(), preset.mId);
        }
    }
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

struct OpenCatalogue
{
    PresetBrowserController controller;
    std::unique_ptr<SqliteCatalogue> catalogue;
    explicit OpenCatalogue(const std::string& path)
        : catalogue(std::make_unique<SqliteCatalogue>(controller.GetDatabase(), path))
    {
    }
};

void ColdScan(benchmark::State& state)
{
    Library& library = TheLibrary();
    BenchFolder folder;
    std::size_t rows = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto open = std::make_unique<OpenCatalogue>(folder.NextFile());
        if (!open->catalogue->Open())
        {
            state.SkipWithError("cannot open the catalogue");
            return;
        }
        state.ResumeTiming();
        auto known = open->controller.LoadKnownPresetFiles();
        open->controller.processPresetsFiles(library.instrumentFolder.string(), known, "", false);
        state.PauseTiming();
        rows = open->controller.LoadKnownPresetFiles().size();
        open.reset();
        state.ResumeTiming();
    }
    if (rows != kScanPresets)
        state.SkipWithError("presets missing from the catalogue");
    state.SetItemsProcessed(state.iterations() * kScanPresets);
}

void PlainInsertsBaseline(benchmark::State& state)
{
    Library& library = TheLibrary();
    BenchFolder folder;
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
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Preset_Id (name, file_path, instrument_key, sound_designer, pack, "
                           "type_v2, subtype_v2, time_last_save) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &statement, nullptr);
        int i = 0;
        for (const auto& [path, id] : library.files)
        {
            sqlite3_bind_text(statement, 1, id.mName.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, path.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(statement, 3, static_cast<int>(kInstrument));
            sqlite3_bind_int(statement, 4, i % 20);
            sqlite3_bind_int(statement, 5, i % 100);
            sqlite3_bind_int(statement, 6, i % 10);
            sqlite3_bind_int(statement, 7, i % 30);
            sqlite3_bind_text(statement, 8, "1700000000", -1, SQLITE_STATIC);
            sqlite3_step(statement);
            sqlite3_reset(statement);
            ++i;
        }
        sqlite3_finalize(statement);
        Exec(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kScanPresets);
}

void WarmRescan(benchmark::State& state)
{
    Library& library = TheLibrary();
    BenchFolder folder;
    OpenCatalogue open(folder.NextFile());
    if (!open.catalogue->Open())
    {
        state.SkipWithError("cannot open the catalogue");
        return;
    }
    auto first = open.controller.LoadKnownPresetFiles();
    open.controller.processPresetsFiles(library.instrumentFolder.string(), first, "", false);
    bool changed = false;
    for (auto _ : state)
    {
        auto known = open.controller.LoadKnownPresetFiles();
        changed = open.controller.processPresetsFiles(library.instrumentFolder.string(), known, "", false) ||
                  changed;
    }
    if (changed)
        state.SkipWithError("an unchanged library was written again");
    state.SetItemsProcessed(state.iterations() * kScanPresets);
}

void BareWalkBaseline(benchmark::State& state)
{
    Library& library = TheLibrary();
    for (auto _ : state)
    {
        std::size_t files = 0;
        for (const auto& first : fs::directory_iterator(library.instrumentFolder))
            for (const auto& pack : fs::directory_iterator(first.path()))
                for (const auto& file : fs::directory_iterator(pack.path()))
                {
                    struct stat status;
                    if (::stat(file.path().c_str(), &status) == 0)
                        ++files;
                }
        benchmark::DoNotOptimize(files);
    }
    state.SetItemsProcessed(state.iterations() * kScanPresets);
}

// A catalogue of `count` presets written straight into the tables: 100 packs, 10 types, 30 sub-types,
// 20 designers, 12 characteristics (three per preset).
std::string MakeListingCatalogue(BenchFolder& folder, int count)
{
    const std::string path = folder.NextFile();
    OpenCatalogue open(path);
    open.catalogue->Open();
    Database& db = open.controller.GetDatabase();
    db.execute("BEGIN IMMEDIATE");
    db.execute("INSERT INTO Instruments (key_id, name, version) VALUES (5, 'Bench', '1')");
    db.execute(
        "INSERT INTO Variations (key_id, name, variation_idx, instrument_id) VALUES (2, 'Bench', 0, 5)");
    db.execute("INSERT INTO Characteristics_Types (key_id, name) VALUES (1, 'Timbre')");
    for (int i = 0; i < 100; ++i)
        db.execute("INSERT INTO Packs (key_id, name) VALUES (" + std::to_string(i) + ", 'Pack " +
                   std::to_string(i) + "')");
    for (int i = 0; i < 30; ++i)
    {
        db.execute("INSERT INTO Types_V2 (key_id, name) VALUES (" + std::to_string(i) + ", 'Type " +
                   std::to_string(i) + "')");
        db.execute("INSERT INTO Subtypes_V2 (key_id, name, type_key) VALUES (" + std::to_string(i) +
                   ", 'Sub " + std::to_string(i) + "', " + std::to_string(i % 10) + ")");
        db.execute("INSERT INTO Sound_Designers (key_id, name) VALUES (" + std::to_string(i) +
                   ", 'Designer " + std::to_string(i) + "')");
    }
    for (int i = 0; i < 12; ++i)
        db.execute("INSERT INTO Characteristics (key_id, name, type_key) VALUES (" + std::to_string(i) +
                   ", 'C" + std::to_string(i) + "', 1)");
    for (int i = 0; i < count; ++i)
    {
        const std::string key = std::to_string(i + 1);
        const std::string name = (i % 3 == 0 ? "Bass " : "Lead ") + std::to_string(i);
        db.execute(
            "INSERT INTO Preset_Id (key_id, name, file_path, instrument_key, sound_designer, pack, type_v2, "
            "subtype_v2, instrument_variation_key_id, time_last_save) VALUES (" +
            key + ", '" + name + "', '/bench/" + key + "', 5, " + std::to_string(i % 20) + ", " +
            std::to_string(i % 100) + ", " + std::to_string(i % 10) + ", " + std::to_string(i % 10) +
            ", 2, '0')");
        for (const int c : {i % 4, 4 + i % 4, 8 + i % 4})
            db.execute("INSERT INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (" + key +
                       ", " + std::to_string(c) + ")");
    }
    db.execute("COMMIT");
    return path;
}

void ConfigureListing(PresetBrowserController& controller)
{
    controller.instrumentKeys = {std::to_string(kInstrument)};
    controller.currentInstrumentKey = kInstrument;
    controller.SetSearchText("bass");
    controller.characteristicsFilter.mSelected = {"C0", "C4", "C8"};
    controller.characteristicsFilter.mMatchAll = true;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] =
        milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 95 / 100)];
}

void FilterPresetList(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = MakeListingCatalogue(folder, static_cast<int>(state.range(0)));
    OpenCatalogue open(path);
    open.catalogue->Open();
    ConfigureListing(open.controller);
    std::vector<double> milliseconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        open.controller.filterPresetList(true, true);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (open.controller.results.empty())
        state.SkipWithError("the listing found nothing");
    ReportPercentiles(state, milliseconds);
}

void BareListingBaseline(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = MakeListingCatalogue(folder, static_cast<int>(state.range(0)));
    BoundText query;
    {
        OpenCatalogue open(path);
        open.catalogue->Open();
        ConfigureListing(open.controller);
        query = open.controller.BuildFilterQueries().listing;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::vector<double> milliseconds;
    std::size_t rows = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, query.text.c_str(), -1, &statement, nullptr);
        int index = 1;
        for (const auto& value : query.values)
        {
            if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, index++, text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(statement, index++, std::get<std::int64_t>(value));
        }
        rows = 0;
        std::vector<std::string> names;
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const auto* name = sqlite3_column_text(statement, 1);
            names.emplace_back(name != nullptr ? reinterpret_cast<const char*>(name) : "");
            ++rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(names.data());
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(db);
    if (rows == 0)
        state.SkipWithError("the listing found nothing");
    ReportPercentiles(state, milliseconds);
}

} // namespace

BENCHMARK(ColdScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainInsertsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WarmRescan)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWalkBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterPresetList)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(50'000);
BENCHMARK(BareListingBaseline)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(50'000);
