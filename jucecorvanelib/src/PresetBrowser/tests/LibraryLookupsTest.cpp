// Status counters, clean-ups of missing files, preset details, the variation filter, pack deletion,
// bank renames and the favourites section, on a scanned library.

#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"
#include "jucecorvanelib/src/PresetBrowser/tests/LibraryFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvane::JuceCorvaneLib
{
namespace
{
namespace fs = std::filesystem;
using Testing::LibraryPreset;
using Testing::LibraryTest;
using Texts = std::vector<std::string>;

TEST_F(LibraryTest, StatusCountersCountOnFromNumbersOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "0"}, {"41", "42"}, {"abc", "0"}, {"", "0"}};
    for (const auto& [stored, expected] : cases)
    {
        file.database.execute("DELETE FROM Status");
        if (stored != nullptr)
            controller.WriteStatusValue("UpdateCounter12", stored);
        controller.IncrementStatusCounter("UpdateCounter12");
        EXPECT_EQ(file.Value("SELECT value FROM Status WHERE name = 'UpdateCounter12'"), expected)
            << (stored != nullptr ? stored : "no row");
    }
}

TEST_F(LibraryTest, RemovingMissingFilesDropsTheirRowsAndLinksAndCountsEveryInstrument)
{
    Write({"Stays", "Bass Pack"});
    const std::string gone = Write({"Goes", "Bass Pack", "Bass", "Sub", {"Dark"}});
    ASSERT_TRUE(Scan());
    controller.RemoveMissingPresetFiles({TestInstruments::kSynth, TestInstruments::kLayered});
    EXPECT_EQ(Catalogued(), (Texts{"Goes", "Stays"}));
    EXPECT_EQ(file.Value("SELECT value FROM Status WHERE name = 'UpdateCounter12'"), "0");
    EXPECT_EQ(file.Value("SELECT value FROM Status WHERE name = 'UpdateCounter70'"), "0");

    const std::string key = controller.GetPresetKeyFromPath(gone);
    file.database.execute("INSERT INTO Tags_V2 (name, display_name) VALUES ('Mine', 'Mine')");
    file.database.execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (" + key +
                          ", 1, '0')");
    fs::remove(gone);
    controller.RemoveMissingPresetFiles({TestInstruments::kSynth});
    EXPECT_EQ(Catalogued(), Texts{"Stays"});
    EXPECT_EQ(file.Count("Preset_Tags_V2"), 0);
    EXPECT_EQ(file.Count("Preset_Characteristics"), 0);
    EXPECT_EQ(file.Value("SELECT value FROM Status WHERE name = 'UpdateCounter12'"), "1");
    EXPECT_EQ(file.Value("SELECT value FROM Status WHERE name = 'UpdateCounter70'"), "0");
}

TEST_F(LibraryTest, PresetDetailsByPath)
{
    const std::string path = Write({"Detailed", "Bass Pack", "Bass", "Sub", {"Dark", "Wide"}});
    ASSERT_TRUE(Scan());
    const PresetDataId id = controller.GetPresetDetailsByPath(path);
    EXPECT_EQ(id.mName, "Detailed");
    EXPECT_EQ(id.mPack, "Bass Pack");
    EXPECT_EQ(id.mVariationIdx, 0);
    EXPECT_EQ(id.mCharacteristics, (PresetDataId::CharacteristicsMap{{"Timbre", {"Dark", "Wide"}}}));
    EXPECT_EQ(id.mMetadata.count("Cutoff"), 0u);

    const PresetDataId none = controller.GetPresetDetailsByPath(path + "-missing");
    EXPECT_EQ(none.mName, "");
    EXPECT_EQ(none.mLegacyType, "Unknown");
    EXPECT_TRUE(none.mCharacteristics.empty());
}

TEST_F(LibraryTest, SelectingAVariationFiltersTheListAndAnUnknownOneClearsTheFilter)
{
    Write({"Soft One", "Bass Pack"});
    ASSERT_TRUE(Scan());
    controller.SelectVariation("Soft");
    ASSERT_TRUE(controller.variationFilter.has_value());
    EXPECT_EQ(ResultNames(), Texts{"Soft One"});
    controller.SelectVariation("Warm");
    EXPECT_TRUE(controller.variationFilter.has_value());
    EXPECT_TRUE(controller.results.empty());
    const int refreshes = controller.filterPanelRefreshes;
    controller.SelectVariation("Nope");
    EXPECT_FALSE(controller.variationFilter.has_value());
    EXPECT_TRUE(log.Contains("Could not find variation Nope in database !"));
    EXPECT_EQ(controller.filterPanelRefreshes, refreshes + 1);
    EXPECT_EQ(ResultNames(), Texts{"Soft One"});
}

TEST_F(LibraryTest, DeletingTheLastSelectedPresetSelectsTheOneBefore)
{
    Write({"A", "Bass Pack"});
    Write({"B", "Bass Pack"});
    const std::string last = Write({"C", "Bass Pack"});
    ASSERT_TRUE(Scan());
    controller.filterPresetList(true, true);
    ASSERT_EQ(ResultNames(), (Texts{"A", "B", "C"}));
    ASSERT_TRUE(controller.SelectPresetByPath(last));
    controller.selectedRows = {controller.currentPresetRow};
    controller.DeleteSelectedPresets();
    EXPECT_FALSE(fs::exists(last));
    EXPECT_EQ(ResultNames(), (Texts{"A", "B"}));
    EXPECT_EQ(controller.selectedRow, 1);

    // A path outside the presets root loses its rows but never its file.
    const std::string outside = library.Write("elsewhere/D", "not a preset");
    file.database.execute("UPDATE Preset_Id SET file_path = ? WHERE name = 'B'", {outside});
    controller.DeletePreset(controller.GetPresetKeyFromPath(outside), outside);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(Catalogued(), Texts{"A"});
}

TEST_F(LibraryTest, DeletingAPackRemovesItsFilesAndRowsAndNothingOutsideItsFolders)
{
    const std::string kept = Write({"Kept", "Bass Pack"});
    Write({"Pad A", "Pads", "Pad", "Airy"});
    Write({"Pad B", "Pads", "Pad", "Airy"});
    Write({"Dots", "..x", "Pad", "Airy"});
    fs::create_directories(controller.packImagesFolder);
    std::ofstream(fs::path(controller.packImagesFolder) / "Pads.png") << "png";
    fs::create_directories(root.parent_path() / "Shared" / "Pads");
    std::ofstream(root.parent_path() / "Shared" / "Pads" / "sample.wav") << "wav";
    std::ofstream(root.parent_path() / "outside.txt") << "keep me";
    ASSERT_TRUE(Scan());

    for (const char* refused : {"Factory", "..", "../x", "Nope", "", "Pads/.."})
    {
        EXPECT_FALSE(controller.DeletePack(refused)) << refused;
    }
    EXPECT_EQ(file.Count("Preset_Id"), 4);

    EXPECT_TRUE(controller.DeletePack("Pads"));
    EXPECT_EQ(Catalogued(), (Texts{"Dots", "Kept"}));
    EXPECT_FALSE(fs::exists(InstrumentFolder() / "User" / "Pads"));
    EXPECT_FALSE(fs::exists(fs::path(controller.packImagesFolder) / "Pads.png"));
    EXPECT_FALSE(fs::exists(root.parent_path() / "Shared" / "Pads"));
    EXPECT_TRUE(fs::exists(root.parent_path() / "outside.txt"));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM Packs WHERE name = 'Pads'"), "0");
}

TEST_F(LibraryTest, RenamingABankMovesItsFoldersPictureAndPathsOnly)
{
    const std::string synthPreset = Write({"Low", "Mine"});
    Write({"Layer", "Mine", "Bass", "Sub", {}, false, TestInstruments::kLayered});
    Write({"Other", "Theirs"});
    Write({"Fact", "Factory", "Bass", "Sub", {}, true});
    fs::create_directories(controller.packImagesFolder);
    std::ofstream(fs::path(controller.packImagesFolder) / "Mine.png") << "png";
    std::ofstream(InstrumentFolder() / "User" / "Mine" / "notes.txt") << "mine";
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(Scan(TestInstruments::kLayered));

    const std::pair<const char*, const char*> refused[] = {
        {"Factory", "New"}, {"Varnexa Factory", "New"}, {"Mine", "Theirs"}, {"Nope", "New"},
        {"..", "New"},      {"Mine", "../x"},           {"Mine", ".."},     {"../x", "New"}};
    for (const auto& [from, to] : refused)
    {
        EXPECT_FALSE(controller.RenameBank(from, to)) << from << " -> " << to;
    }
    EXPECT_TRUE(fs::exists(synthPreset));
    EXPECT_FALSE(fs::exists(InstrumentFolder().parent_path() / "x"));

    CurrentInstrumentId = TestInstruments::kSynth;
    EXPECT_TRUE(controller.RenameBank("Mine", "Ours"));
    CurrentInstrumentId = 0;
    for (const auto instrument : {TestInstruments::kSynth, TestInstruments::kLayered})
    {
        EXPECT_FALSE(fs::exists(InstrumentFolder(instrument) / "User" / "Mine")) << instrument;
        EXPECT_TRUE(fs::exists(InstrumentFolder(instrument) / "User" / "Ours")) << instrument;
    }
    EXPECT_TRUE(fs::exists(InstrumentFolder() / "User" / "Ours" / "notes.txt"));
    EXPECT_TRUE(fs::exists(fs::path(controller.packImagesFolder) / "Ours.png"));
    const std::string moved = (InstrumentFolder() / "User" / "Ours" / "Low").string();
    EXPECT_EQ(controller.GetPresetDetailsByPath(moved).mPack, "Ours");
    EXPECT_EQ(controller.GetBankNames(1), (Texts{"Ours", "Theirs"}));
}

TEST_F(LibraryTest, TheFavouritesSectionIsRebuiltFromTheMenuTags)
{
    controller.AddTag("a", "Alpha", 0, true, "FF0000");
    controller.AddTag("b", "Beta", 1, true, "00FF00");
    controller.AddTag("h", "Hidden", 2, false, "0000FF");
    controller.AddTag("c", "Gamma", 3, true, "0000FF");
    for (int round = 0; round < 2; ++round)
    {
        controller.EnsureFavoritesPlaylist();
        ASSERT_EQ(controller.menuRoot.children.size(), 1u);
        const auto& section = *controller.menuRoot.children.front();
        EXPECT_EQ(section.name, "My Favorites");
        Texts names;
        for (const auto& child : section.children)
            names.push_back(child->name + "/" + std::to_string(child->kind));
        EXPECT_EQ(names, (Texts{"Liked Sounds/7", "Alpha/8", "Beta/8", "Gamma/8"}));
    }
}

TEST(PathHelpers, CanonicalAndRelativePaths)
{
    Corvane::Testing::TempFolder folder("sl-paths");
    const std::string base = fs::canonical(folder.Root()).string();
    fs::create_directories(base + "/tags/sub");
    EXPECT_EQ(CanonicalPath(base + "/missing/../x", true), base + "/missing/../x");
    EXPECT_EQ(CanonicalPath(base + "/tags/./sub/../y", false), base + "/tags/y");
    struct Case
    {
        std::string path;
        bool keep;
        std::string expected;
    };
    const Case cases[] = {
        {base + "/tags/sub/p", false, "sub/p"},
        {base + "/tags/sub/p", true, "/sub/p"},
        {base + "/tags/../other/p", false, base + "/other/p"},
        {base + "/tagsmore/p", false, base + "/tagsmore/p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativePath(base + "/tags/tag.json", c.path, c.keep), c.expected) << c.path;
    EXPECT_TRUE(IsPathInsideFolder(base + "/tags/sub", base + "/tags"));
    EXPECT_FALSE(IsPathInsideFolder(base + "/tags", base + "/tags"));
    EXPECT_FALSE(IsPathInsideFolder(base + "/tags/../x", base + "/tags"));
    EXPECT_FALSE(IsPathInsideFolder(base + "/tagsmore", base + "/tags"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
