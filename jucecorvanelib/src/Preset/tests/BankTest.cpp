// Bank export and import, including banks made to escape their folder.

#include "basictools/CException.h"
#include "jucecorvanelib/src/Preset/FileToExport.h"
#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetExportResult.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "testsupport/LogCapture.h"
#include "ziptool/src/ZipFile.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using namespace PresetSandbox;
using Corvane::ZipFile;
using Corvane::Testing::LogCapture;

namespace
{

// One bank entry: a preset archive, then its additional files when there are any.
std::string Entry(PresetData preset, std::vector<FileToImport> files = {})
{
    std::string text = Archive(std::move(preset));
    if (!files.empty())
    {
        std::ostringstream out;
        FileToImport::WriteListToStream(files, out);
        text += out.str();
    }
    return text;
}

FileToImport File(const std::string& path, const std::string& data)
{
    FileToImport file;
    file.mPath = path;
    file.mData = data;
    return file;
}

void WriteBank(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    ZipFile zip;
    for (const auto& [name, data] : entries)
    {
        std::istringstream in(data);
        zip.AddFile(name, in);
    }
    std::ofstream out(path, std::ios::binary);
    out << zip;
}

std::vector<std::string> Names(const std::vector<PresetData>& presets)
{
    std::vector<std::string> names;
    for (const auto& preset : presets)
        names.push_back(preset.mId.mPack + "/" + preset.mId.mName);
    return names;
}

std::vector<std::string> Names(const std::vector<PresetDataId>& ids)
{
    std::vector<std::string> names;
    for (const auto& id : ids)
        names.push_back(id.mPack + "/" + id.mName);
    return names;
}

} // namespace

TEST(Bank, ExportThenImportGivesBackThePresetsAndTheirFiles)
{
    Sandbox sandbox;
    const fs::path bank = sandbox.Path() / "bank.zip";
    const fs::path source = sandbox.Path() / "impulse.wav";
    std::ofstream(source, std::ios::binary) << std::string(20000, 'w');
    std::ofstream(sandbox.Path() / "empty.txt", std::ios::binary);
    std::ofstream(fs::path(GetUserPackImagesFolder()) / "Pads.png", std::ios::binary) << "PNG!";

    PresetData factory = MakePreset("Bell", "Pads");
    factory.mId.mIsFactory = true;
    std::vector<PresetData> presets{factory, MakePreset("Lead", "Pads"), MakePreset("Lead", "Pads")};
    presets[2].mParameters["Cutoff"] = 0.9f;
    const auto collect = [&](PresetData& preset, std::vector<FileToExport>& files)
    {
        if (preset.mId.mName == "Bell")
        {
            files.push_back({source, "Samples/impulse.wav", ""});
            files.push_back({sandbox.Path() / "empty.txt", "Samples/empty.txt", ""});
        }
    };
    LogCapture log;
    EXPECT_EQ(PresetData::Export(bank.string(), presets, collect), (PresetExportResult{true, ""}));
    EXPECT_TRUE(log.Contains("This file User/Pads/Lead is already in the ZipFile"));

    std::vector<PresetData> imported{MakePreset("Kept", "Before")};
    std::vector<PresetDataId> failed;
    const std::string root = (sandbox.Path() / "root").string();
    fs::remove(fs::path(GetUserPackImagesFolder()) / "Pads.png");
    ASSERT_TRUE(PresetData::Import(bank.string(), imported, failed, nullptr, root));
    EXPECT_TRUE(failed.empty());
    ASSERT_EQ(Names(imported), (std::vector<std::string>{"Before/Kept", "Pads/Bell", "Pads/Lead"}));
    const PresetDataId& bell = imported[1].mId;
    EXPECT_FALSE(bell.mIsFactory);
    EXPECT_TRUE(bell.mOriginalFactory);
    EXPECT_EQ(bell.mOriginalPackName, "Pads");
    EXPECT_EQ(bell.mOriginalPresetName, "Bell");
    EXPECT_FLOAT_EQ(imported[2].mParameters["Cutoff"], 0.25f) << "the first of two equal names is kept";
    EXPECT_EQ(ReadBytes(fs::path(root) / "Samples/impulse.wav"), std::string(20000, 'w'));
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "Samples/empty.txt"));
    EXPECT_EQ(ReadBytes(fs::path(GetUserPackImagesFolder()) / "__Bank_Image"), "PNG!");
}

TEST(Bank, FailedExportsLeaveTheDestinationAlone)
{
    Sandbox sandbox;
    LogCapture log;
    const fs::path bank = sandbox.Path() / "bank.zip";
    std::ofstream(bank, std::ios::binary) << "precious";
    std::vector<PresetData> none;
    EXPECT_EQ(PresetData::Export(bank.string(), none, nullptr),
              (PresetExportResult{false, "Cannot export an empty preset list"}));
    EXPECT_EQ(ReadBytes(bank), "precious");

    std::vector<PresetData> presets{MakePreset("Lead", "Pads")};
    const fs::path nowhere = sandbox.Path() / "missing" / "bank.zip";
    EXPECT_FALSE(PresetData::Export(nowhere.string(), presets, nullptr).mSucceeded);
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST(Bank, ImportVisitsEntriesInNameOrderAndTidiesNames)
{
    Sandbox sandbox;
    LogCapture log;
    const fs::path bank = sandbox.Path() / "bank.zip";
    std::ostringstream picture;
    std::vector<FileToImport> pictureFiles{File("a.png", "picture")};
    FileToImport::WriteListToStream(pictureFiles, picture);
    const std::string longPack(30, 'p');
    const std::string accented =
        std::string(23, 'e') + "\xC3\xA9" + "xyz"; // a two-byte character across byte 24
    WriteBank(bank, {{"b", Entry(MakePreset("B", "  " + longPack + "  "))},
                     {"a.png", picture.str()},
                     {"a", Entry(MakePreset("A", accented))},
                     {"c", Entry(MakePreset("", "Pack"))},
                     {"d", "22 serialization::archive 10 0 7 0 7 99999999 broken"}});
    std::vector<PresetData> imported;
    std::vector<PresetDataId> failed;
    std::vector<std::string> visited;
    const auto hook = [&visited](PresetData& preset, std::vector<FileToImport>&)
    { visited.push_back(preset.mId.mName); };
    EXPECT_FALSE(
        PresetData::Import(bank.string(), imported, failed, hook, (sandbox.Path() / "root").string()))
        << "the broken entry makes the result false";
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(imported.size(), 2U);
    EXPECT_EQ(imported[0].mId.mPack, std::string(23, 'e'));
    EXPECT_EQ(imported[1].mId.mPack, std::string(24, 'p'));
    EXPECT_TRUE(log.Contains("Couldn't import file: d With error : "));
    EXPECT_EQ(ReadBytes(fs::path(GetUserPackImagesFolder()) / "__Bank_Image"), "picture");

    for (const fs::path& notAFile : {sandbox.Path(), sandbox.Path() / "absent"})
    {
        log.Clear();
        EXPECT_FALSE(
            PresetData::Import(notAFile.string(), imported, failed, nullptr, sandbox.Path().string()));
        EXPECT_TRUE(log.Contains("can only import regular files : " + notAFile.string()));
    }
    EXPECT_EQ(imported.size(), 2U);
}

TEST(Bank, HostileBanksWriteNothingOutsideTheRoot)
{
    Sandbox sandbox;
    LogCapture log;
    const fs::path root = sandbox.Path() / "root";
    fs::create_directories(root);
    fs::create_directories(sandbox.Path() / "outside");
    fs::create_directory_symlink(sandbox.Path() / "outside", root / "link");
    GetUserPackImagesFolder();
    const fs::path bank = sandbox.Path() / "bank.zip";
    WriteBank(bank, {
                        {"1", Entry(MakePreset("../x", "Pack"))},
                        {"2", Entry(MakePreset("Name", ".."))},
                        {"3", Entry(MakePreset("Absolute", "Pack"), {File("/tmp/sl-pwned-by-bank", "x")})},
                        {"4", Entry(MakePreset("Climb", "Pack"), {File("../../x", "x")})},
                        {"5", Entry(MakePreset("Linked", "Pack"), {File("link/x", "x")})},
                        {"6", Entry(MakePreset("Sneaky", "Pack"), {File("ok/../../x", "x")})},
                        {"7", Entry(MakePreset("Fine", "Pack"), {File("Samples/fine.wav", "fine")})},
                    });
    const auto before = sandbox.Listing();
    std::vector<PresetData> imported;
    std::vector<PresetDataId> failed;
    PresetData::Import(bank.string(), imported, failed, nullptr, root.string());
    EXPECT_EQ(Names(imported), std::vector<std::string>{"Pack/Fine"});
    EXPECT_EQ(Names(failed), (std::vector<std::string>{"Pack/../x", "../Name", "Pack/Absolute", "Pack/Climb",
                                                       "Pack/Linked", "Pack/Sneaky"}));
    auto after = sandbox.Listing();
    after.erase("root/Samples");
    after.erase("root/Samples/fine.wav");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists("/tmp/sl-pwned-by-bank"));
    EXPECT_TRUE(fs::is_empty(sandbox.Path() / "outside"));

    // Sizes beyond the archive: the archive itself is refused.
    std::string bytes = ReadBytes(bank);
    const std::size_t local = bytes.find("PK\x03\x04");
    ASSERT_NE(local, std::string::npos);
    bytes[local + 18] = '\xff';
    bytes[local + 19] = '\xff';
    bytes[local + 22] = '\xff';
    bytes[local + 23] = '\xff';
    std::ofstream(bank, std::ios::binary | std::ios::trunc) << bytes;
    imported.clear();
    EXPECT_THROW(PresetData::Import(bank.string(), imported, failed, nullptr, root.string()),
                 Corvane::CException);
    EXPECT_TRUE(imported.empty());
    after = sandbox.Listing();
    after.erase("root/Samples");
    after.erase("root/Samples/fine.wav");
    EXPECT_EQ(after, before);
}
