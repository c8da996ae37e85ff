#include "jucecorvanelib/src/Preset/tests/ManagerDoubles.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/tests/CatalogueFile.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace ManagerDoubles;
using Corvane::Testing::LogCapture;
namespace fs = std::filesystem;

namespace
{

constexpr std::uint32_t kVersionTwo = 33; // an instrument of major version 2

class Loader : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InstrumentInfo info;
        info.mProductName = "Two";
        info.mName = "Two";
        info.mMajor = 2;
        InstrumentRegistry::Register(kVersionTwo, info);
        InstrumentInfo host;
        host.mProductName = "Loom Host";
        host.mName = "Host";
        host.mPartCount = 2;
        host.mIsMultiPart = true;
        InstrumentRegistry::Register(InstrumentRegistry::kHostInstrumentId, host);
    }

    Loader() : controller(manager.InstallController()) {}

    PresetLoader& Of() { return *manager.mPresetLoader; }

    std::string WritePreset(const std::string& name, const std::string& pack, const std::string& version)
    {
        PresetData preset = PresetSandbox::MakePreset(name, pack, kVersionTwo);
        preset.mId.mInstrumentVersion = version;
        const fs::path path = sandbox.Path() / "presets" / (name.empty() ? "unnamed" : name);
        PresetSandbox::WriteRaw(path, preset);
        return path.string();
    }

    PresetLoadRequest Request(const std::string& path, std::int32_t slot = 0)
    {
        PresetLoadRequest request;
        request.path = path;
        request.slot = slot;
        return request;
    }

    PresetSandbox::Sandbox sandbox;
    LogCapture log;
    TestManager manager;
    ScriptedController& controller;
};

} // namespace

TEST_F(Loader, AMissingMainFileAnswersOneAndChangesNothing)
{
    manager.mCurrentEditedPreset.mId.mName = "Current";
    const std::string missing = (sandbox.Path() / "no \"such\" preset").string();
    PresetData out;
    EXPECT_EQ(Of().InitPresetToLoad(Request(missing), out), PresetLoader::eFileMissing);
    EXPECT_TRUE(log.Contains("Error preset file does not exist at path: \"" +
                             (sandbox.Path() / "no &\"such&\" preset").string() + "\""));
    Of().Load(Request(missing));
    EXPECT_FALSE(Of().loading);
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, "Current");
    EXPECT_TRUE(controller.loaded.empty());
}

TEST_F(Loader, NewerInstrumentVersionsAndUnreadableVersionsAreRefused)
{
    struct Case
    {
        const char* version;
        int result;
        const char* logged;
    };
    const Case cases[] = {
        {"3.1", PresetLoader::eRefused, "Error instrument preset version mismatch: 3 > 2"},
        {"x.1", PresetLoader::eRefused,
         "Error while checking if the current plugin's version is compatible with the preset's version"},
        {"2.9", PresetLoader::eReady, nullptr},
        {"7", PresetLoader::eReady, nullptr}, // without a point nothing is compared
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        log.Clear();
        const std::string path = WritePreset("Lead", "Mine", c.version);
        PresetData out;
        EXPECT_EQ(Of().InitPresetToLoad(Request(path), out), c.result);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        Of().Load(Request(path));
        EXPECT_FALSE(Of().loading);
        EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName == "Lead", c.result == PresetLoader::eReady);
        manager.mCurrentEditedPreset = PresetData();
    }
}

TEST_F(Loader, AGoodLoadIsAppliedMadeCurrentAndToldToTheBrowser)
{
    const std::string path = WritePreset("Lead", "Mine", "2.0");
    CountingListener listener(manager);
    PresetLoadRequest request = Request(path);
    request.notifyListeners = true;
    Of().Load(request);
    EXPECT_FALSE(Of().loading);
    EXPECT_EQ(Of().mainSlotPath, path);
    EXPECT_EQ(manager.mCurrentPresetPath, path);
    EXPECT_EQ(manager.Wrapper().set.size(), 2u);
    EXPECT_TRUE(manager.mIsCurrentPresetModified);
    // SetCurrentPreset's structure change, then the loader's own call.
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 1}));
    EXPECT_EQ(controller.loaded, (std::vector<bool>{false}));
}

TEST_F(Loader, AMissingPartFileUnloadsThatSlotOfTheCurrentMulti)
{
    CountingListener listener(manager);
    PresetData& current = manager.mCurrentEditedPreset;
    current.mId.mInstrumentId = InstrumentRegistry::kHostInstrumentId;
    current.mId.mMode = PresetDataId::eMode_Multi;
    current.mParts.resize(2);
    current.mSubParts.resize(2);
    current.mParts[1].mName = "Second";
    current.mParameters["_Slot2_Cutoff"] = 0.5f;
    current.mParameters["_Slot1_Cutoff"] = 0.25f;

    PresetData out;
    EXPECT_EQ(Of().InitPresetToLoad(Request((sandbox.Path() / "gone").string(), 2), out),
              PresetLoader::eReady);
    EXPECT_EQ(out.mId.mName, "Tmp");
    EXPECT_EQ(out.mId.mMode, PresetDataId::eMode_Multi);
    EXPECT_EQ(out.mParameters.count("_Slot2_Cutoff"), 0u);
    EXPECT_EQ(out.mParameters.count("_Slot1_Cutoff"), 1u);
    EXPECT_TRUE(manager.mIsCurrentPresetModified);
    EXPECT_EQ(listener.codes, (std::vector<int>{0}));
    EXPECT_EQ(listener.lastPart, 2u);
    EXPECT_EQ(listener.lastSubIndex, IPresetManager::kNoSubIndex);
    EXPECT_EQ(current.mParameters.count("_Slot2_Cutoff"), 1u);
}

TEST_F(Loader, LoadingIsClearedOnEveryWayOut)
{
    PresetData out;
    const std::string unnamed = WritePreset("", "Mine", "2.0");
    const std::string forbidden = (sandbox.Path() / "forbidden").string();
    PresetSandbox::WriteRaw(forbidden, PresetSandbox::MakePreset("Other", "Mine", 0));
    const std::string broken = sandbox.Path().string() + "/broken";
    std::ofstream(broken) << "22 serialization::archive 10 broken";
    for (const std::string& path : {unnamed, forbidden, broken})
    {
        PresetLoadRequest request = Request(path);
        request.readFlags = 0; // the file's name would otherwise become the preset's
        Of().Load(request);
        EXPECT_FALSE(Of().loading) << path;
    }
    EXPECT_TRUE(log.Contains("Error preset includes forbidden instrument: "));
    EXPECT_TRUE(log.Contains("Error could not read preset file"));

    Of().onPresetReady = [](std::int32_t, PresetData&) { throw std::runtime_error("hook failed"); };
    EXPECT_THROW(Of().Load(Request(WritePreset("Lead", "Mine", "2.0"))), std::runtime_error);
    EXPECT_FALSE(Of().loading);
    EXPECT_TRUE(controller.loaded.empty());
}

TEST_F(Loader, WithoutABrowserTheLoadThrowsAfterApplyingUnlessItOnlyApplies)
{
    manager.mPresetBrowserController.reset();
    const std::string path = WritePreset("Lead", "Mine", "2.0");
    EXPECT_THROW(Of().Load(Request(path)), std::runtime_error);
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, "Lead");
    PresetLoadRequest applyOnly = Request(path);
    applyOnly.applyMode = 1;
    EXPECT_NO_THROW(Of().Load(applyOnly));
    EXPECT_FALSE(Of().loading);
}

TEST_F(Loader, TheOpeningTimeIsRecordedForTheLoadedPathOnly)
{
    Corvane::JuceCorvaneLib::Testing::CatalogueFile catalogue(&controller.GetDatabase());
    const fs::path folder = sandbox.Path() / "it's";
    const fs::path path = folder / "Lead";
    PresetData preset = PresetSandbox::MakePreset("Lead", "it's", kVersionTwo);
    PresetSandbox::WriteRaw(path, preset);
    const std::string canonical = fs::canonical(path).string();
    for (const std::string& row : {canonical, canonical + "' OR '1'='1"})
        ASSERT_EQ(
            catalogue.database.execute("INSERT INTO Preset_Id (name, pack, file_path, instrument_key, "
                                       "sound_designer, time_last_save) VALUES ('Lead', 1, ?, 7, 0, '0')",
                                       {row}),
            0);

    Of().Load(Request(path.string()));
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, "Lead");
    const auto opened = catalogue.Query("SELECT file_path, time_last_open FROM Preset_Id ORDER BY key_id");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_GT(std::stoll(opened[0][1]), 1700000000);
    EXPECT_EQ(opened[1][1], "0");
}
