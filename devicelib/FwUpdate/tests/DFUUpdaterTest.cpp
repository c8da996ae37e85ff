#include "devicelib/FwUpdate/DFUUpdater.h"
#include "devicelib/FwUpdate/DfuUpdateParameters.h"
#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "devicelib/FwUpdate/tests/FakeDeviceManager.h"
#include "devicelib/FwUpdate/tests/PackageFixture.h"

namespace Corvane::FwUpdate::Testing
{
namespace
{
using namespace std::chrono_literals;
using USB::DfuTransferStatus;

DfuTransferStatus Record(USB::DfuState state, uint32_t done = 0, uint32_t total = 100, uint8_t status = 0)
{
    DfuTransferStatus record;
    record.state = state;
    record.bytesDone = done;
    record.bytesTotal = total;
    record.dfuStatus = status;
    return record;
}

// The run against a scripted transfer, on a virtual clock: the 30 s watchdog costs no real time.
class DFUUpdaterTest : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        image = (root / "image.bin").string();
        std::ofstream(image) << "firmware";
        waits.sleep = [this](std::chrono::milliseconds period) { elapsed += period; };
        parameters.manager = &manager;
        parameters.imagePath = image;
        parameters.enterDfuMode = true;
    }

    int32_t Run()
    {
        DFUUpdater updater(44804, &progression, waits);
        const int32_t result = updater.Run(parameters);
        statusText = updater.GetStatusText();
        lastDeviceStatus = updater.GetLastDeviceStatus();
        return result;
    }

    void Repeat(const DfuTransferStatus& record, int times)
    {
        for (int i = 0; i < times; ++i)
            manager.script.push_back(record);
    }

    std::string image;
    FakeDeviceManager manager;
    Progression progression;
    UpdateWaits waits;
    DfuUpdateParameters parameters;
    std::chrono::milliseconds elapsed{0};
    std::string statusText;
    int lastDeviceStatus = 0;
};

// How a transfer ends decides the result; only "Failed" and a failed poll are failures.
TEST_F(DFUUpdaterTest, OutcomeOfTheTransfer)
{
    struct Case
    {
        const char* what;
        std::vector<DfuTransferStatus> script;
        int failPollAt;
        int32_t result;
        const char* logged;
    };
    const Case cases[] = {
        {"finished",
         {Record(USB::InProgress, 10), Record(USB::InProgress, 100), Record(USB::Finished)},
         0,
         UpdateOk,
         "Firmware download successful for device "},
        {"entering app mode",
         {Record(USB::InProgress, 10), Record(USB::EnteringAppMode)},
         0,
         UpdateOk,
         "Firmware download successful for device "},
        {"failed without a status",
         {Record(USB::InProgress, 10), Record(USB::Failed)},
         0,
         UpdateError,
         "DFU Status is OK. The device may have been disconected."},
        {"failed with a status",
         {Record(USB::InProgress, 10), Record(USB::Failed, 0, 100, 3)},
         0,
         UpdateError,
         "Device is unable to write memory."},
        {"device gone", {Record(USB::InProgress, 10)}, 3, UpdateError, ". Reason: "},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        manager.script.assign(c.script.begin(), c.script.end());
        manager.polls = 0;
        manager.failPollAt = c.failPollAt;
        manager.ended.clear();
        EXPECT_EQ(Run(), c.result) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        EXPECT_EQ(manager.ended, std::vector<bool>{true}) << c.what;
        EXPECT_EQ(progression.GetStatus(), Done) << c.what;
    }
    EXPECT_EQ(manager.started, std::vector<int32_t>(5, 0));
}

TEST_F(DFUUpdaterTest, WatchdogAbortsAStateThatLasts30Seconds)
{
    manager.script = {Record(USB::InProgress, 10)};
    Repeat(Record(USB::Busy), 5000);
    EXPECT_EQ(Run(), UpdateError);
    EXPECT_TRUE(
        Logged("The device is blocked in \"Busy\" during more than 30 seconds. FW Update is aborted."));
    EXPECT_TRUE(manager.ended.empty()) << "the connection is left as it is";
    // The first Busy poll happens 25 ms in; the watchdog fires 30 s after it.
    EXPECT_GE(elapsed, 30000ms);
    EXPECT_LE(elapsed, 30100ms);
}

TEST_F(DFUUpdaterTest, OnlyAnUnchangedStateOutsideInProgressCounts)
{
    // 29 s busy, a state change, 29 s busy again, then a minute in progress: no abort.
    Repeat(Record(USB::Busy), 29000 / 25);
    Repeat(Record(USB::Initializing), 1);
    Repeat(Record(USB::Busy), 29000 / 25);
    Repeat(Record(USB::InProgress, 0, 0), 60000 / 25);
    Repeat(Record(USB::Finished, 100, 100, 0), 1);
    EXPECT_EQ(Run(), UpdateOk);
    EXPECT_GE(elapsed, 118000ms);
    EXPECT_EQ(lastDeviceStatus, 0);
}

TEST_F(DFUUpdaterTest, ProgressOfAFirmwareStep)
{
    progression.AddStep(ProgressionStep{"fw.bin", 2000, 0.0f, 0.01f, 0.99f});
    manager.script = {Record(USB::InProgress, 50, 100), Record(USB::InProgress, 50, 100),
                      Record(USB::Finished)};
    float overall = 0.0f;
    manager.onPoll = [&](int)
    { overall = std::max(overall, progression.GetStatus() == Installing ? progression.GetOverall() : 0.0f); };
    EXPECT_EQ(Run(), UpdateOk);
    EXPECT_FLOAT_EQ(overall, 0.505f);
    EXPECT_EQ(statusText, "Update progress: 50%");
    EXPECT_FLOAT_EQ(progression.GetStepProgression(), 1.0f) << "done at the end";
}

// Image n of m reports n/m to (n+1)/m; bytes past the total count as complete.
TEST_F(DFUUpdaterTest, ProgressOfOneImageAmongSeveral)
{
    parameters.imageNumber = 1;
    parameters.imageCount = 2;
    manager.script = {Record(USB::InProgress, 0, 100), Record(USB::InProgress, 50, 100),
                      Record(USB::InProgress, 250, 100), Record(USB::Finished)};
    std::vector<float> seen;
    manager.onPoll = [&](int) { seen.push_back(progression.GetProgress()); };
    EXPECT_EQ(Run(), UpdateOk);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[1], 0.5f);
    EXPECT_FLOAT_EQ(seen[2], 0.75f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
}

TEST_F(DFUUpdaterTest, FailuresBeforeTheTransfer)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        int32_t result;
        std::vector<const char*> logged;
        std::vector<bool> ended;
    };
    const Case cases[] = {
        {"image missing",
         [&] { parameters.imagePath = (root / "none.bin").string(); },
         PackagePathNotFound,
         {"FW file ", " not found."},
         {}},
        {"DFU mode refused",
         [&] { manager.enterStatus = USB::Timeout; },
         FailedToRestartInBootloader,
         {"Failed to enter DFU mode for device "},
         {true}},
        {"no DFU interface",
         [&]
         {
             parameters.enterDfuMode = false;
             manager.dfu.reset();
         },
         FailedToRestartInBootloader,
         {"Failed to get DFU interface.", "Failed to enter DFU mode for device "},
         {}},
        {"file not loaded",
         [&] { manager.dfu->loadStatus = USB::InvalidParameter; },
         UpdateError,
         {"Failed to load firmware file '"},
         {}},
        {"download not started",
         [&] { manager.startStatus = USB::NotAllowed; },
         UpdateError,
         {"Failed to start firmware download for device "},
         {true}},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        manager.enterStatus = USB::Success;
        manager.startStatus = USB::Success;
        manager.dfu = std::make_shared<FakeDfuInterface>();
        manager.ended.clear();
        parameters.imagePath = image;
        parameters.enterDfuMode = true;
        c.arrange();
        EXPECT_EQ(Run(), c.result) << c.what;
        for (const char* line : c.logged)
            EXPECT_TRUE(Logged(line)) << c.what << ": " << line;
        EXPECT_EQ(manager.ended, c.ended) << c.what;
        EXPECT_EQ(manager.polls, 0) << c.what;
    }
}

} // namespace
} // namespace Corvane::FwUpdate::Testing
