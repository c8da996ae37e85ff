// The library scan on small libraries on disk: which files it visits, what it writes, when it
// commits, and that an unchanged library is neither read nor written again.

#include "jucecorvanelib/src/PresetBrowser/tests/LibraryFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace Corvane::JuceCorvaneLib
{
namespace
{
namespace fs = std::filesystem;
using Testing::LibraryPreset;
using Testing::LibraryTest;
using Texts = std::vector<std::string>;

void Touch(const std::string& path)
{
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(10));
}

class RecordingPlaylist : public ScanPlaylist
{
public:
    RecordingPlaylist(std::vector<std::string>& calls, std::string name) : calls(calls), name(std::move(name))
    {
    }
    ~RecordingPlaylist() override { calls.push_back("destroyed " + name); }
    void ImportFolder(const std::string& folderName, const Files& files) override
    {
        std::string call = name + "/" + folderName + ":";
        for (const auto& [pack, path] : files)
            call += " " + pack + "/" + fs::path(path).filename().string();
        calls.push_back(call);
    }

private:
    std::vector<std::string>& calls;
    std::string name;
};

TEST_F(LibraryTest, AMissingRootAnswersFalseAndOpensNoTransaction)
{
    const std::string missing = (root / "Nowhere").string();
    PresetScanContext::KnownFiles known;
    EXPECT_FALSE(controller.processPresetsFiles(missing, known, "", false));
    EXPECT_EQ(log.Count("[DIR NOT FOUND] Cannot process presets " + missing), 1);
    EXPECT_EQ(log.Count("BEGIN"), 0);
}

TEST_F(LibraryTest, OnlyPresetsInPackFoldersAndPlaylistsAreCatalogued)
{
    Write({"Kept", "Bass Pack"});
    Write({".hidden", "Bass Pack"});
    Write({"Deeper", "Bass Pack/Inner"});
    const fs::path folder = InstrumentFolder();
    fs::copy_file(folder / "User" / "Bass Pack" / "Kept", folder / "Loose");
    fs::copy_file(folder / "User" / "Bass Pack" / "Kept", folder / "User" / "Stray");
    // A playlist folder mirrors the library: playlist / first-level folder / pack / preset.
    PresetSandbox::WriteRaw(folder / "Playlists" / "Live" / "User" / "Bass Pack" / "Stage",
                            PresetSandbox::MakePreset("Stage", "Bass Pack", TestInstruments::kSynth));
    std::ofstream(folder / "Playlists" / "notes.txt") << "stray";

    std::vector<std::string> calls;
    controller.playlistFactory =
        [&calls](const std::string& name, std::uint32_t instrument, PresetBrowserController&)
    {
        calls.push_back("made " + name + " for " + std::to_string(instrument));
        return std::make_unique<RecordingPlaylist>(calls, name);
    };
    EXPECT_TRUE(Scan());

    EXPECT_EQ(Catalogued(), (Texts{"Kept", "Stage*"}));
    EXPECT_EQ(Names(controller.GetPresets(2, std::nullopt)), Texts{"Kept"});
    EXPECT_FALSE(fs::exists(folder / "Playlists" / "notes.txt"));
    EXPECT_EQ(calls, (Texts{"made Live for 12", "Live/User: Bass Pack/Stage", "destroyed Live"}));
    // The stored paths are canonical, so the lookup by path finds the preset.
    EXPECT_EQ(controller.GetPresetDetailsByPath((folder / "User" / "Bass Pack" / "Kept").string()).mName,
              "Kept");
}

TEST_F(LibraryTest, TheFolderFilterScansEveryPackFolderOfThatNameInAnyCase)
{
    Write({"B1", "Bass"});
    Write({"B2", "BASS", "Bass", "Sub", {}, true});
    Write({"P1", "Pads"});
    EXPECT_TRUE(Scan(TestInstruments::kSynth, "bass"));
    EXPECT_EQ(Catalogued(), (Texts{"B1", "B2"}));
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM Packs WHERE name = 'BASS' AND factory = 1"), "1");
}

TEST_F(LibraryTest, AnUnchangedLibraryIsNeitherReadNorWrittenAgain)
{
    const std::string path =
        Write({"Growl", "Bass Pack", "Bass", "Sub", {}, false, TestInstruments::kSynth, "old"});
    Write({"Other", "Bass Pack"});
    ASSERT_TRUE(Scan());
    log.Clear();
    EXPECT_FALSE(Scan());
    EXPECT_EQ(log.Count("UPDATE Preset_Id"), 0);
    EXPECT_EQ(log.Count("INSERT"), 0);
    EXPECT_EQ(log.Count("Invalid preset"), 0);

    Write({"Growl", "Bass Pack", "Bass", "Sub", {}, false, TestInstruments::kSynth, "new"});
    Touch(path);
    log.Clear();
    EXPECT_TRUE(Scan());
    EXPECT_EQ(log.Count("UPDATE Preset_Id SET time_last_save"), 1);
    EXPECT_EQ(file.Value("SELECT comment FROM Preset_Id WHERE name = 'Growl'"), "new");
    EXPECT_EQ(controller.GetPresetDetailsByPath(path).mComment, "new");
}

TEST_F(LibraryTest, SeventyChangedPresetsAreCommittedAfterThe33rdThe66thAndAtTheEnd)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 70; ++i)
        paths.push_back(Write({"Preset " + std::to_string(i), "Bulk"}));
    ASSERT_TRUE(Scan());
    ASSERT_EQ(file.Count("Preset_Id"), 70);
    for (const auto& path : paths)
        Touch(path);
    log.Clear();
    ASSERT_TRUE(Scan());

    std::vector<int> batches{0};
    for (const auto& line : log.Lines())
    {
        if (line.find("[execute] UPDATE Preset_Id SET time_last_save") != std::string::npos)
            ++batches.back();
        else if (line.find("[execute] COMMIT") != std::string::npos && batches.back() != 0)
            batches.push_back(0);
    }
    EXPECT_EQ(batches, (std::vector<int>{33, 33, 4, 0}));
}

TEST_F(LibraryTest, HideAllAndUnreadableFiles)
{
    Write({"Shown", "Bass Pack"});
    std::ofstream(InstrumentFolder() / "User" / "Bass Pack" / "Broken") << "not a preset";
    EXPECT_TRUE(Scan(TestInstruments::kSynth, "", true));
    EXPECT_EQ(Catalogued(), Texts{"Shown*"});
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
