// presettool scan and list on a small library, run as a user would, with no display.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using namespace PresetSandbox;

namespace
{

Corvane::Testing::ProgramRun RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), SL_PRESETTOOL);
    return Corvane::Testing::RunProgram(std::move(arguments));
}

void WritePreset(const fs::path& root, const std::string& name, const std::string& pack,
                 const std::string& type, const std::string& subtype,
                 const std::vector<std::string>& characteristics)
{
    PresetData preset = MakePreset(name, pack, 12);
    preset.mId.mType = type;
    preset.mId.mSubtype = subtype;
    preset.mId.mSoundDesigner = "Ann";
    preset.mId.mCharacteristics["Timbre"] = characteristics;
    WriteRaw(root / "Tide" / "User" / pack / name, preset);
}

} // namespace

TEST(PresetToolLibrary, ScanThenListWithFilters)
{
    Sandbox sandbox;
    const fs::path root = fs::canonical(sandbox.Path()) / "Presets";
    WritePreset(root, "Deep Sub", "Bass Pack", "Bass", "Sub", {"Dark", "Warm"});
    WritePreset(root, "Sub Lead", "Leads", "Lead", "Mono", {"Dark"});
    WritePreset(root, "Glass", "Pads", "Pad", "Airy", {"Warm"});
    const std::string catalogue = (sandbox.Path() / "catalogue.db").string();
    const std::string user = (root / "Tide" / "User").string();

    const auto scan = RunTool({"scan", root.string(), catalogue});
    EXPECT_EQ(scan.status, 0) << scan.err;
    EXPECT_EQ(scan.out, "new " + user + "/Bass Pack/Deep Sub\nnew " + user + "/Leads/Sub Lead\nnew " + user +
                            "/Pads/Glass\n");
    const auto again = RunTool({"scan", root.string(), catalogue});
    EXPECT_EQ(again.out, "");

    struct Case
    {
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {{"--search", "SUB"},
         "Deep Sub\tBass Pack\tSub\t" + user + "/Bass Pack/Deep Sub\nSub Lead\tLeads\tMono\t" + user +
             "/Leads/Sub Lead\n"},
        {{"--search", "sub", "--pack", "Leads"}, "Sub Lead\tLeads\tMono\t" + user + "/Leads/Sub Lead\n"},
        {{"--type", "Pad"}, "Glass\tPads\tAiry\t" + user + "/Pads/Glass\n"},
        {{"--characteristic", "Dark", "--characteristic", "Warm"},
         "Deep Sub\tBass Pack\tSub\t" + user + "/Bass Pack/Deep Sub\n"},
        {{"--search", "' OR 1=1 --"}, ""},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments{"list", catalogue};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto list = RunTool(arguments);
        EXPECT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(list.out, c.expected) << c.options.front();
    }
    EXPECT_EQ(RunTool({"list", catalogue, "--colour", "x"}).status, 2);
    EXPECT_EQ(RunTool({"scan", (root / "missing").string(), catalogue}).status, 1);
}

TEST(PresetToolLibrary, ABankOfCataloguedPresetsIsImportedUnderTheNextFreeName)
{
    Sandbox sandbox;
    const fs::path root = fs::canonical(sandbox.Path()) / "Presets";
    WritePreset(root, "Warm Pad", "Pads_2", "Pad", "Airy", {"Warm"});
    WritePreset(root, "Cold Pad", "Pads_2", "Pad", "Airy", {"Dark"});
    const std::string catalogue = (sandbox.Path() / "catalogue.db").string();
    ASSERT_EQ(RunTool({"scan", root.string(), catalogue}).status, 0);
    const std::string bank = (sandbox.Path() / "Pads_2.bank").string();
    const fs::path folder = root / "Tide" / "User" / "Pads_2";
    ASSERT_EQ(
        RunTool({"bank-export", bank, (folder / "Cold Pad").string(), (folder / "Warm Pad").string()}).status,
        0);

    const auto imported = RunTool({"bank-import", bank, root.string(), "--catalogue", catalogue});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported: Tide/User/Pads_1/Cold Pad\nimported: Tide/User/Pads_1/Warm Pad\n"
                            "catalogued: Pads_1/Cold Pad\ncatalogued: Pads_1/Warm Pad\n");
    const std::string user = (root / "Tide" / "User").string();
    EXPECT_EQ(RunTool({"list", catalogue, "--pack", "Pads_1"}).out,
              "Cold Pad\tPads_1\tAiry\t" + user + "/Pads_1/Cold Pad\nWarm Pad\tPads_1\tAiry\t" + user +
                  "/Pads_1/Warm Pad\n");
    // The imported files are catalogued with their own times: a rescan finds nothing new.
    EXPECT_EQ(RunTool({"scan", root.string(), catalogue}).out, "");
}
