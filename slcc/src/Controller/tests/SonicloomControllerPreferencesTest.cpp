// The controller's preference operations over a temporary resources folder: which device key an
// entry gets, what reaches the preferences file and when.
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include "basictools/Resources.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/SonicloomController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{
// "name=value" for a global entry, "name=value [device]" for a device's.
std::vector<std::string> Describe(const std::vector<PreferenceEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& entry : entries)
        out.push_back(entry.name + "=" + entry.value + (entry.device ? " [" + *entry.device + "]" : ""));
    return out;
}

using Lines = std::vector<std::string>;

// A resources folder with one model whose description file sits in the folder "Four": one parameter
// kept per device, one kept globally, one kept nowhere.
class ControllerPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devicePath = folder.Write("res/devices/Four/param.xml", R"(<rootnode><internal>
            <p name="Phantom" paramid="next" savedindevicepref="true"/>
            <p name="Meter Mode" paramid="next" savedinglobalpref="true"/>
            <p name="Level" paramid="next"/>
          </internal></rootnode>)");
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
    }

    std::unique_ptr<SonicloomController> MakeController(PreferencesType type = PreferencesType::ReadWrite)
    {
        auto controller = std::make_unique<SonicloomController>(SonicloomControllerBase::SupportedProductIds,
                                                                type, Preferences::DefaultFileName);
        EXPECT_TRUE(controller->GetParameters().LoadDeviceParameters(devicePath));
        return controller;
    }

    // An empty serial still opens a device: the uid says whether one is current.
    static void Open(SonicloomController& controller, const std::string& serial)
    {
        USB::UniqueDeviceIdentifier device;
        device.vid = 0x2F1C;
        device.pid = 0xAF04;
        device.uid = "uid-" + serial;
        device.serial = serial;
        controller.SetCurrentDevice(device);
    }
    static void Close(SonicloomController& controller) { controller.SetCurrentDevice({}); }

    std::string PrefPath() const { return folder.Path("res/tmp/sl.pref.xml"); }
    bool FileExists() const { return std::filesystem::exists(PrefPath()); }
    // What the file holds, as a fresh store reads it.
    Lines FileLines() const
    {
        Preferences file(Preferences::DefaultFileName);
        file.Load();
        return Describe(file.GetPrefs());
    }
    void WriteFile(const std::string& params) const
    {
        folder.Write("res/tmp/sl.pref.xml", "<?xml version=\"1.0\"?><rootnode>" + params + "</rootnode>");
    }

    LogCapture log;
    TempFolder folder;
    std::string devicePath;
};
} // namespace

TEST_F(ControllerPreferences, DeviceEntriesAreKeyedBySerialOrParameterFolder)
{
    struct Case
    {
        const char* what;
        bool open;
        std::string serial;
        bool acceptAnyText;
        std::string key;
    };
    const Case cases[] = {
        {"open device with a serial", true, "SN 7", false, "SN 7"},
        {"no device open", false, "", false, "Four"},
        {"open device without a serial", true, "", false, "Four"},
        {"serial that is not 7-bit text", true, "S\xC3\xA9", false, "Four"},
        {"any serial when every text is accepted", true, "S\xC3\xA9", true, "S\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(PrefPath());
        auto controller = MakeController();
        controller->GetPreferences().acceptAnyText = c.acceptAnyText;
        if (c.open)
            Open(*controller, c.serial);

        controller->SetPreference("Gain", "0.250000", true);
        EXPECT_EQ(FileLines(), Lines{"Gain=0.250000 [" + c.key + "]"});
        // Read and removed under the key it was written with.
        EXPECT_EQ(controller->GetPreference("Gain", true), "0.250000");
        controller->RemovePreference("Gain", true);
        EXPECT_EQ(controller->GetPreference("Gain", true), "");
        EXPECT_TRUE(controller->GetPreferences().GetPrefs().empty());
    }
}

TEST_F(ControllerPreferences, GlobalAndDeviceEntriesAreKeptApart)
{
    auto controller = MakeController();
    Open(*controller, "SN 7");
    controller->SetPreference("Gain", "1.000000", false);
    controller->SetPreference("Gain", "2.000000", true);
    EXPECT_EQ(FileLines(), (Lines{"Gain=1.000000", "Gain=2.000000 [SN 7]"}));
    EXPECT_EQ(controller->GetPreference("Gain", false), "1.000000");
    EXPECT_EQ(controller->GetPreference("Gain", true), "2.000000");

    // Another interface, then none: neither sees the first one's entry.
    Open(*controller, "SN 8");
    EXPECT_EQ(controller->GetPreference("Gain", true), "");
    controller->SetPreference("Gain", "3.000000", true);
    Close(*controller);
    EXPECT_EQ(controller->GetPreference("Gain", true), "");
    controller->SetPreference("Gain", "4.000000", true);
    EXPECT_EQ(FileLines(), (Lines{"Gain=1.000000", "Gain=2.000000 [SN 7]", "Gain=3.000000 [SN 8]",
                                  "Gain=4.000000 [Four]"}));

    Open(*controller, "SN 7");
    EXPECT_EQ(controller->GetPreference("Gain", true), "2.000000");
    EXPECT_EQ(controller->GetPreference("Missing", false), "");
}

TEST_F(ControllerPreferences, RemovePreferenceReloadsTheFileAndDoesNotSave)
{
    WriteFile(R"(<param name="Skin" value="Dark"/><param name="Gain" value="1" device="SN 7"/>)");
    auto controller = MakeController();
    controller->LoadPreferences();
    Open(*controller, "SN 7");
    // A change in memory only, then one made to the file by someone else.
    controller->GetPreferences().SetPref("Unsaved", "1");
    WriteFile(R"(<param name="Skin" value="Dark"/><param name="Gain" value="1" device="SN 7"/>)"
              R"(<param name="External" value="2"/>)");

    controller->RemovePreference("Gain", true);
    EXPECT_EQ(Describe(controller->GetPreferences().GetPrefs()), (Lines{"Skin=Dark", "External=2"}));
    EXPECT_EQ(FileLines(), (Lines{"Skin=Dark", "Gain=1 [SN 7]", "External=2"}));

    // The file loses the entry with the next save.
    controller->SetPreference("Skin", "Light", false);
    EXPECT_EQ(FileLines(), (Lines{"Skin=Light", "External=2"}));
}

TEST_F(ControllerPreferences, StoreParamPreferenceFollowsTheDescriptionsFlags)
{
    struct Case
    {
        const char* parameter;
        bool open;
        std::string serial;
        Lines file; // empty: the file is not written
    };
    const Case cases[] = {
        {"Meter Mode", false, "", {"Meter Mode=0.500000"}},
        {"Meter Mode", true, "SN 7", {"Meter Mode=0.500000"}},
        {"Phantom", true, "SN 7", {"Phantom=0.500000 [SN 7]"}},
        {"Phantom", true, "", {"Phantom=0.500000 [Four]"}},
        {"Phantom", false, "", {}},
        {"Level", true, "SN 7", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.parameter) + (c.open ? " open " + c.serial : " closed"));
        std::filesystem::remove(PrefPath());
        auto controller = MakeController();
        if (c.open)
            Open(*controller, c.serial);
        controller->StoreParamPreference(controller->GetParameters().GetParamByName(c.parameter), "0.500000");
        if (c.file.empty())
        {
            EXPECT_FALSE(FileExists());
            EXPECT_TRUE(controller->GetPreferences().GetPrefs().empty());
        }
        else
            EXPECT_EQ(FileLines(), c.file);
    }
}

TEST_F(ControllerPreferences, StoreKindDecidesWhatSetPreferenceKeeps)
{
    struct Case
    {
        PreferencesType type;
        std::string inMemory;
        Lines file;
    };
    const Case cases[] = {
        {PreferencesType::ReadWrite, "Light", {"Skin=Light"}},
        {PreferencesType::LoadOnly, "Light", {"Skin=Dark"}},
        {PreferencesType::NoPreferences, "", {"Skin=Dark"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        WriteFile(R"(<param name="Skin" value="Dark"/>)");
        auto controller = MakeController(c.type);
        controller->LoadPreferences();
        controller->SetPreference("Skin", "Light", false);
        EXPECT_EQ(controller->GetPreference("Skin", false), c.inMemory);
        EXPECT_EQ(FileLines(), c.file);
    }
}
