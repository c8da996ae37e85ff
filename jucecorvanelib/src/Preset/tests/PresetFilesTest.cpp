// Reading, completing and writing preset files.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataFactoryModified.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Corvane::JuceCorvaneLib;
using namespace PresetSandbox;
using Corvane::Testing::LogCapture;

namespace
{

// Writes fail past `bytes` bytes, as on a full disk, while it lives (root is not stopped by
// permissions, but is by this limit).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &mPrevious);
        rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }

private:
    rlimit mPrevious{};
    void (*mPreviousHandler)(int) = nullptr;
};

} // namespace

TEST(PresetFiles, WritingCreatesTheFolderChainAndReadsBackTheSamePreset)
{
    Sandbox sandbox;
    LogCapture log;
    PresetData preset = MakePreset("Lead", "My Pack");
    preset.mParameters["Broken"] = std::numeric_limits<float>::infinity();
    const fs::path path = sandbox.Path() / "a" / "b" / "User" / "My Pack" / "Lead";
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    EXPECT_EQ(preset.mParameters["Broken"], 0.0f);
    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, 0));
    EXPECT_EQ(read.mId, preset.mId);
    EXPECT_EQ(read.mParameters, preset.mParameters);
    EXPECT_TRUE(log.Contains("+ preset Lead in bank My Pack from file \"" + path.string() + "\""));

    // Over an existing file: logged, replaced, nothing left beside it.
    preset.mParameters["Cutoff"] = 0.75f;
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    EXPECT_TRUE(log.Contains("Writing preset to a file that already exists."));
    EXPECT_EQ(ReadBytes(path), Archive(preset));
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

TEST(PresetFiles, FailedWritesLeaveThePreviousFileByteForByte)
{
    Sandbox sandbox;
    LogCapture log;
    const fs::path path = sandbox.Path() / "Lead";
    PresetData original = MakePreset("Lead", "Pack");
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), original));
    const std::string before = ReadBytes(path);

    PresetData bigger = MakePreset("Lead", "Pack");
    for (int i = 0; i < 200; ++i)
        bigger.mParameters["P" + std::to_string(i)] = 0.5f;
    {
        FileSizeLimit full(before.size() + 10);
        EXPECT_FALSE(PresetData::WritePresetFile(path.string(), bigger));
    }
    EXPECT_EQ(ReadBytes(path), before);

    // A value the archive cannot carry exactly differs on reading back.
    PresetData lossy = MakePreset("Lead", "Pack");
    lossy.mParameters["Huge"] = 1000000064.0f;
    log.Clear();
    EXPECT_FALSE(PresetData::WritePresetFile(path.string(), lossy));
    EXPECT_TRUE(log.Contains("Preset are different Huge"));
    EXPECT_TRUE(log.Contains("error while writing preset p : Lead"));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(sandbox.Path()), fs::directory_iterator()), 1)
        << "no temporary is left";

    log.Clear();
    EXPECT_FALSE(PresetData::WritePresetFile("", original));
    EXPECT_TRUE(log.Contains("Couldn't write preset file, empty path"));
}

TEST(PresetFiles, SavingNeedsAPlainNameAndPack)
{
    Sandbox sandbox;
    LogCapture log;
    const std::string base = (sandbox.Path() / "Synth").string();
    PresetData good = MakePreset("Lead", "My Pack");
    EXPECT_TRUE(PresetData::SaveToFile(good, base));
    EXPECT_TRUE(fs::is_regular_file(sandbox.Path() / "Synth/User/My Pack/Lead"));

    const std::pair<const char*, const char*> refused[] = {
        {"", "Pack"}, {"Lead", ""}, {"../x", "Pack"}, {"Lead", ".."}, {"a/b", "Pack"}, {"Lead", "x\\y"},
    };
    const auto listing = sandbox.Listing();
    for (const auto& [name, pack] : refused)
    {
        PresetData preset = MakePreset(name, pack);
        EXPECT_FALSE(PresetData::SaveToFile(preset, base)) << name << " " << pack;
        EXPECT_FALSE(PresetData::SaveToFileFromFullPath(preset, (sandbox.Path() / "other").string()))
            << name << " " << pack;
    }
    EXPECT_EQ(sandbox.Listing(), listing);
    EXPECT_TRUE(log.Contains("can not save a preset that has no pack nor preset name : "));
    PresetData noPath = MakePreset("Lead", "Pack");
    EXPECT_FALSE(PresetData::SaveToFileFromFullPath(noPath, ""));
    EXPECT_TRUE(log.Contains("can not save a preset with an empty path"));
}

TEST(PresetFiles, ReadingMakesNameAndPackAgreeWithTheFileEvenWhenItCannotRewrite)
{
    Sandbox sandbox;
    LogCapture log;
    const fs::path path = sandbox.Path() / "My Pack" / "Lead 2";
    WriteRaw(path, MakePreset("Lead", "My Pack"));

    for (const bool writable : {false, true})
    {
        PresetData read;
        {
            // Fails every write of the correction.
            std::optional<FileSizeLimit> readOnly;
            if (!writable)
                readOnly.emplace(0);
            ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, ReadCheckFileSystem)) << writable;
        }
        EXPECT_EQ(read.mId.mName, "Lead 2");
        EXPECT_EQ(read.mId.mPack, "My Pack");
        PresetDataId id;
        ASSERT_TRUE(PresetData::ReadPresetId(path.string(), id, 0));
        EXPECT_EQ(id.mName, writable ? "Lead 2" : "Lead") << "the file is rewritten only when it can be";
    }
    EXPECT_TRUE(log.Contains("could not reopen preset for save for error checking permissions: "));

    // A playlist preset keeps its pack.
    PresetData playlist = MakePreset("Old", "Elsewhere");
    playlist.mId.mPlaylistPreset = 3;
    const fs::path other = sandbox.Path() / "My Pack" / "New";
    WriteRaw(other, playlist);
    PresetDataId id;
    ASSERT_TRUE(PresetData::ReadPresetId(other.string(), id, ReadCheckFileSystem));
    EXPECT_EQ(id.mName, "New");
    EXPECT_EQ(id.mPack, "Elsewhere");
}

TEST(PresetFiles, FactoryPresetsTakeTheirFavouriteFromTheSideFile)
{
    Sandbox sandbox;
    PresetData preset = MakePreset("Bell", "Vintage Factory");
    preset.mId.mIsFactory = true;
    const fs::path path = sandbox.Path() / "root" / "Synth" / "Factory" / "Vintage Factory" / "Bell";
    WriteRaw(path, preset);

    PresetDataId id;
    ASSERT_TRUE(PresetData::ReadPresetId(path.string(), id, 0));
    EXPECT_FALSE(id.mIsFavorite) << "no side file";

    const fs::path side =
        sandbox.Path() / "root" / "FactoryEdit" / "Synth" / "Factory" / "Factory" / "Bell.info";
    fs::create_directories(side.parent_path());
    PresetDataFactoryModified record;
    record.mIsFavorite = true;
    std::ofstream out(side, std::ios::binary);
    PresetDataFactoryModified::WriteToStream(record, out);
    out.close();
    ASSERT_TRUE(PresetData::ReadPresetId(path.string(), id, 0));
    EXPECT_TRUE(id.mIsFavorite);
    PresetData whole;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), whole, 0));
    EXPECT_TRUE(whole.mId.mIsFavorite);
}

TEST(PresetFiles, MissingAndBrokenFilesAreReportedFailures)
{
    Sandbox sandbox;
    LogCapture log;
    const std::string missing = (sandbox.Path() / "absent").string();
    PresetData preset;
    EXPECT_FALSE(PresetData::ReadPresetFile(missing, preset, 0));
    EXPECT_TRUE(log.Contains("Could not read preset. File not found: \"" + missing + "\""));
    PresetDataId id;
    EXPECT_FALSE(PresetData::ReadPresetId(missing, id, 0));
    EXPECT_TRUE(log.Contains("Invalid preset : could not read data \"\"" + missing + "\"\" with error : "));

    // Instrument 25 without its algorithm cannot be upgraded: the read fails.
    const fs::path noAlgorithm = sandbox.Path() / "Pack" / "FM";
    WriteRaw(noAlgorithm, MakePreset("FM", "Pack", 25));
    EXPECT_TRUE(PresetData::ReadPresetFile(noAlgorithm.string(), preset, 0));
    log.Clear();
    EXPECT_FALSE(PresetData::ReadPresetFile(noAlgorithm.string(), preset, ReadUpgrade));
    EXPECT_TRUE(log.Contains("Invalid preset : could not read data \"\"" + noAlgorithm.string() +
                             "\"\" with error : map::at:  key not found"));
}

TEST(PresetFiles, FoldersLieUnderTheUsersPreferences)
{
    Sandbox sandbox;
    LogCapture log;
    const std::string root = GetPresetsRootPath();
    EXPECT_EQ(root, (sandbox.Path() / "home/.config/SonicLoom/Presets").string());
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(log.Contains("[CONF] Presets located on " + root));
    EXPECT_EQ(GetDefaultPresetPath("_fx"), root + "/tmp/defaultpreset.pref");
    EXPECT_EQ(PresetData::BuildPresetFilePath(MakePreset("N", "P").mId, "/base/", true), "/base/Factory/P/N");
}
