// presettool's read, bank and validate commands, run as a user would, with no display.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using namespace PresetSandbox;

namespace
{

// Runs presettool with the arguments.
Corvane::Testing::ProgramRun RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), SL_PRESETTOOL);
    return Corvane::Testing::RunProgram(std::move(arguments));
}

PresetData ReadPreset(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    PresetData preset;
    PresetData::ReadFromStream(preset, in);
    return preset;
}

// A small pack: two presets, one with a lower-case word in its name and a short comment.
fs::path WritePack(const fs::path& folder)
{
    const fs::path pack = folder / "Night Keys";
    PresetData keys = MakePreset("Soft keys", "Night Keys");
    keys.mId.mIsFactory = true;
    keys.mId.mComment = "Short.";
    WriteRaw(pack / "Soft keys", keys);
    PresetData bells = MakePreset("Glass Bells", "Night Keys");
    bells.mId.mIsFactory = true;
    bells.mId.mComment = "Bright bells with a wonderfull shimmer.";
    bells.mParameters["Shimmer"] = 0.625f;
    WriteRaw(pack / "Glass Bells", bells);
    return pack;
}

} // namespace

TEST(PresetToolBanks, ReadShowsTheUpgradedValues)
{
    Sandbox sandbox;
    PresetData fm = MakePreset("FM", "Pack", 25);
    fm.mParameters["Algorithm"] = 0.25f;
    const fs::path file = sandbox.Path() / "Pack" / "FM";
    WriteRaw(file, fm);
    const auto plain = RunTool({"read", file.string()});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("Algorithm = 0.25\n"), std::string::npos) << plain.out;
    const auto upgraded = RunTool({"read", "--upgrade", file.string()});
    EXPECT_EQ(upgraded.status, 0);
    EXPECT_NE(upgraded.out.find("Algorithm = 0.258064508\n"), std::string::npos) << upgraded.out;
    EXPECT_NE(upgraded.out.find("Macro1_Name : Bright\n"), std::string::npos) << upgraded.out;
    EXPECT_EQ(RunTool({"read", (sandbox.Path() / "absent").string()}).status, 1);
}

TEST(PresetToolBanks, ExportThenImportGivesBackEqualPresets)
{
    Sandbox sandbox;
    const fs::path pack = WritePack(sandbox.Path());
    const fs::path bank = sandbox.Path() / "keys.bank";
    const fs::path root = sandbox.Path() / "imported";
    const auto exported = RunTool(
        {"bank-export", bank.string(), (pack / "Soft keys").string(), (pack / "Glass Bells").string()});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, "exported 2 presets to " + bank.string() + "\n");
    const auto imported = RunTool({"bank-import", bank.string(), root.string()});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.out, "imported: User/Night Keys/Glass Bells\nimported: User/Night Keys/Soft keys\n");
    for (const char* name : {"Soft keys", "Glass Bells"})
    {
        PresetData original = ReadPreset(pack / name);
        const PresetData back = ReadPreset(root / "User/Night Keys" / name);
        // The bank makes factory presets user presets that remember where they came from.
        EXPECT_TRUE(back.mId.mOriginalFactory) << name;
        original.mId.mIsFactory = false;
        original.mId.mOriginalFactory = true;
        original.mId.mOriginalPackName = "Night Keys";
        original.mId.mOriginalPresetName = name;
        // and brings their taxonomy to today's form.
        original.mId.ConvertLegacyTaxonomy();
        EXPECT_EQ(back.mId, original.mId) << name;
        EXPECT_EQ(back.mParameters, original.mParameters) << name;
        EXPECT_EQ(back.mStringParameters, original.mStringParameters) << name;
    }
    EXPECT_EQ(RunTool({"bank-export", bank.string()}).status, 2);
    EXPECT_EQ(RunTool({"bank-import", (sandbox.Path() / "absent").string(), root.string()}).status, 1);
}

TEST(PresetToolBanks, ValidatePrintsFindingsByCodeWithTheirTexts)
{
    Sandbox sandbox;
    const fs::path pack = WritePack(sandbox.Path());
    std::ofstream(pack / "Broken", std::ios::binary) << "22 serialization::archive 10 0 7 0";
    const auto result = RunTool({"validate", pack.string()});
    EXPECT_EQ(result.status, 1);
    const std::string& out = result.out;
    for (const char* expected : {
             "Validating Pack Night Keys\n",
             "[5] [Preset] All word should start with a capital letter (1)\n  /Factory/Night Keys/Soft "
             "keys\n",
             "[43] Invalid Preset Data for file (1)\n",
             "[10] Invalid Styles (2)\n[HELP] Remove characteristics not authorized.\n",
             "[19] Comment must have at least 20 characters (1)\n",
             "[44] Preset's comment may contain spell errors (1)\n  Glass Bells: wonderfull -> (",
             "Pack is not valid (3 presets)\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n---\n" << out;
    EXPECT_LT(out.find("Errors\n"), out.find("Warnings\n"));
    EXPECT_EQ(RunTool({"validate", (sandbox.Path() / "absent").string()}).status, 2);
}
