#include "devicelib/FwUpdate/CorvaneUpdater.h"
#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "devicelib/FwUpdate/tests/FakeDeviceManager.h"
#include "devicelib/FwUpdate/tests/PackageFixture.h"

namespace Corvane::FwUpdate::Testing
{
namespace
{
using USB::DfuTransferStatus;

DfuTransferStatus Ending(USB::DfuState state)
{
    DfuTransferStatus record;
    record.state = state;
    return record;
}

const Files TwoImages = {
    {"info.json",
     R"({"images": [{"image_num": 2, "file_name": "b.bin"}, {"image_num": 1, "file_name": "a.bin"}]})"},
    {"a.bin", "A"},
    {"b.bin", "B"}};

// The package run against a manager whose transfers end as scripted.
class CorvaneUpdaterTest : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        updater.progression = &progression;
        updater.waits.sleep = [](std::chrono::milliseconds) {};
        device.vid = 0x2F1C;
        device.pid = 44804;
        manager.script = {Ending(USB::Finished)};
    }
    FakeDeviceManager manager;
    Progression progression;
    CorvaneUpdater updater;
    USB::UniqueDeviceIdentifier device;
};

TEST_F(CorvaneUpdaterTest, PackageImagesInOrderOnOneConnection)
{
    EXPECT_EQ(updater.Burn(device, WriteZip("pkg.zip", TwoImages).string(), &manager, false), UpdateOk);
    EXPECT_EQ(manager.started, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(manager.enterCalls, 1) << "only the first image switches to DFU mode";
    EXPECT_EQ(manager.ended, (std::vector<bool>{false, true}))
        << "back to the application after the last image";
    EXPECT_EQ(manager.dfu->loaded.substr(manager.dfu->loaded.size() - 5), "b.bin");
    EXPECT_EQ(Leftovers(), 0u);
    EXPECT_EQ(updater.GetStatusText(), "");
    EXPECT_EQ(updater.GetRunnerStatusText(), "") << "a package run ends with no runner";
    EXPECT_TRUE(Logged("Package #2/2 : b.bin"));

    manager.ended.clear();
    EXPECT_EQ(updater.Burn(device, WriteFolder("pkg", TwoImages).string(), &manager, true), UpdateOk);
    EXPECT_EQ(manager.ended, (std::vector<bool>{false, false})) << "more images follow";
    EXPECT_TRUE(fs::exists(root / "pkg" / "a.bin")) << "a folder package stays";
}

// Retries: an image runs retryCount + 2 times while the device stays; a device that left
// stops them at once. Only the very first attempt enters DFU mode.
TEST_F(CorvaneUpdaterTest, RetriesOfAFailingImage)
{
    struct Case
    {
        const char* what;
        bool present;
        bool continueOnError;
        int runs;
        int32_t result;
    };
    const Case cases[] = {
        {"device stays", true, false, 7, UpdateError},
        {"device gone", false, false, 1, UpdateError},
        {"continue on error", false, true, 2, UpdateOk},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        manager.script = {Ending(USB::Failed)};
        manager.present = c.present;
        manager.started.clear();
        manager.enterCalls = 0;
        updater.retryEnabled = true;
        updater.continueOnError = c.continueOnError;
        EXPECT_EQ(updater.Burn(device, WriteZip("pkg.zip", TwoImages).string(), &manager, false), c.result)
            << c.what;
        EXPECT_EQ(static_cast<int>(manager.started.size()), c.runs) << c.what;
        EXPECT_EQ(manager.enterCalls, 1) << c.what;
        EXPECT_TRUE(Logged("[RETRY] failed to install image a.bin. Number of attempts remaining: 0"))
            << c.what;
        EXPECT_EQ(Logged("Number of attempts remaining: 1"), c.present) << c.what;
        EXPECT_EQ(Leftovers(), 0u) << c.what;
    }
}

TEST_F(CorvaneUpdaterTest, ReaderFailuresReturnedUnchanged)
{
    device.pid = 44805;
    EXPECT_EQ(updater.Burn(device,
                           WriteZip("pkg.zip", {{"info.json", R"({"productid": 44804, "images": [
        {"productid": 44804, "file_name": "a.bin"}]})"},
                                                {"a.bin", "A"}})
                               .string(),
                           &manager, false),
              InvalidDescriptionFile);
    EXPECT_TRUE(manager.started.empty());
    EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(CorvaneUpdaterTest, AnImageOfAnotherMethodEndsTheRun)
{
    EXPECT_EQ(updater.Burn(device,
                           WriteZip("pkg.zip", {{"info.json", R"({"images": [
        {"image_num": 1, "file_name": "a.bin"}, {"image_num": 2, "file_name": "b.bin", "method": "bulk"}]})"},
                                                {"a.bin", "A"},
                                                {"b.bin", "B"}})
                               .string(),
                           &manager, false),
              UpdateError);
    EXPECT_TRUE(
        Logged("Failed to initialize an updater for image 3 (b.bin) : Unknown Updater type to construct."));
    EXPECT_EQ(manager.started, std::vector<int32_t>{1});
    EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(CorvaneUpdaterTest, RawImageByDfu)
{
    const fs::path image = WriteFolder("raw", {{"fw.bin", "RAW"}}) / "fw.bin";
    EXPECT_EQ(updater.UpdateWithDfu(device, image.string(), &manager), UpdateOk);
    EXPECT_EQ(manager.started, std::vector<int32_t>{0});
    EXPECT_EQ(manager.ended, std::vector<bool>{true});
    EXPECT_EQ(manager.dfu->loaded, image.string());

    manager.script = {Ending(USB::Failed)};
    updater.retryEnabled = true;
    updater.retryCount = 2;
    manager.started.clear();
    EXPECT_EQ(updater.UpdateWithDfu(device, image.string(), &manager), UpdateError);
    EXPECT_EQ(manager.started.size(), 4u);
    EXPECT_EQ(UpdateResultText(UpdateError), std::string("Update error"));
    EXPECT_EQ(UpdateResultText(99), std::string("Unknown error code"));
}

} // namespace
} // namespace Corvane::FwUpdate::Testing
