#include "UpdateManager/src/BackgroundDownloader.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

namespace
{
class BackgroundDownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TrustedServer();
        content = RandomContent(300000, 7);
        server->AddFile("setup.pkg", content);
        WriteFile(root.path + "/source", content);
        checksum = Md5SumOf(root.path + "/source");
        destination = root.path + "/setup.pkg";
    }

    BackgroundDownloader::Data Item(const std::string& name = "setup.pkg") const
    {
        BackgroundDownloader::Data item;
        item.mUrl = server->FileUrl(name);
        item.mDestination = root.path + "/" + name;
        item.mExpectedChecksum = checksum;
        item.mExpectedSize = static_cast<std::int64_t>(content.size());
        item.mStartingPosition = static_cast<std::int64_t>(GetFileSize(item.mDestination));
        return item;
    }

    static DownloadStatus Wait(BackgroundDownloader& downloader)
    {
        for (int i = 0; i < 2000; ++i)
        {
            const auto status = downloader.GetStatus();
            if (status != Idle && status != InProgress)
                return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return downloader.GetStatus();
    }

    std::vector<std::string> RangeHeaders() const
    {
        std::vector<std::string> ranges;
        for (const auto& request : server->Requests())
        {
            auto it = request.headers.find("Range");
            ranges.push_back(it == request.headers.end() ? "" : it->second);
        }
        return ranges;
    }

    TempRoot root;
    CapturedLog log;
    std::unique_ptr<ResourceTestServer> server;
    std::string content;
    std::string checksum;
    std::string destination;
};
} // namespace

TEST_F(BackgroundDownloaderTest, InterruptedDownloadResumesWithRange)
{
    BackgroundDownloader downloader;
    server->faults.drops = 1;
    server->faults.dropMin = 100000;
    server->faults.dropMax = 250000;
    downloader.StartDownload(Item(), true);
    ASSERT_EQ(DownloadInterrupted, Wait(downloader));
    const std::int64_t partial = static_cast<std::int64_t>(GetFileSize(destination));
    ASSERT_GT(partial, 32768);

    downloader.StartDownload(Item(), true);
    ASSERT_EQ(Done, Wait(downloader));
    EXPECT_EQ(checksum, ComputeFileMd5(destination));
    EXPECT_EQ(checksum, downloader.GetChecksum());
    EXPECT_EQ(".pkg", downloader.GetFileExtension());
    const auto ranges = RangeHeaders();
    ASSERT_EQ(2u, ranges.size());
    EXPECT_EQ("", ranges[0]);
    EXPECT_EQ("bytes=" + std::to_string(partial - 32768) + "-", ranges[1]);
}

TEST_F(BackgroundDownloaderTest, TwoHundredDropsInARowStillEndWithTheRightFile)
{
    content = RandomContent(1 << 20, 8);
    server->AddFile("setup.pkg", content);
    WriteFile(root.path + "/source", content);
    checksum = Md5SumOf(root.path + "/source");
    server->faults.drops = 200;
    server->faults.dropMin = 1;
    server->faults.dropMax = 40000;
    BackgroundDownloader downloader;
    int starts = 0;
    while (starts < 1000)
    {
        ++starts;
        downloader.StartDownload(Item(), true);
        const auto status = Wait(downloader);
        if (status == Done)
            break;
        ASSERT_TRUE(status == DownloadInterrupted || status == Failed) << status;
    }
    EXPECT_EQ(0, server->faults.drops.load());
    EXPECT_EQ(Md5SumOf(root.path + "/source"), ComputeFileMd5(destination));
}

TEST_F(BackgroundDownloaderTest, BadChecksumRemovesTheFile)
{
    BackgroundDownloader downloader;
    auto item = Item();
    item.mExpectedChecksum = std::string(checksum.size(), '0');
    downloader.StartDownload(item, true);
    EXPECT_EQ(Failed, Wait(downloader));
    EXPECT_TRUE(log.Contains("Bad checksum for " + destination));
    EXPECT_FALSE(fs::exists(destination));

    // The digest is compared byte for byte: capitals are another checksum.
    item.mExpectedChecksum = checksum;
    for (auto& c : item.mExpectedChecksum)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    downloader.StartDownload(item, true);
    EXPECT_EQ(Failed, Wait(downloader));
    EXPECT_FALSE(fs::exists(destination));
}

// How the partial file on disk decides where the transfer starts.
TEST_F(BackgroundDownloaderTest, StartingPositionFromTheFileOnDisk)
{
    struct Case
    {
        const char* name;
        std::size_t onDisk;
        std::int64_t believed;
        std::string expectedRange;
    };
    const Case cases[] = {
        {"resume 32 KiB before the end", 100000, 100000, "bytes=67232-"},
        {"small file fetched again from 0", 20000, 20000, ""},
        {"size differs from what the caller believes", 5000, 7000, ""},
        {"stale file larger than the whole file", 400000, 400000, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A stale file does not start like the real one.
        WriteFile(destination,
                  c.onDisk > content.size() ? RandomContent(c.onDisk, 99) : content.substr(0, c.onDisk));
        auto item = Item();
        item.mStartingPosition = c.believed;
        BackgroundDownloader downloader;
        const std::size_t before = server->Requests().size();
        downloader.StartDownload(item, true);
        ASSERT_EQ(Done, Wait(downloader));
        EXPECT_EQ(checksum, ComputeFileMd5(destination));
        ASSERT_EQ(before + 1, server->Requests().size());
        EXPECT_EQ(c.expectedRange, RangeHeaders().back());
        fs::remove(destination);
    }
}

TEST_F(BackgroundDownloaderTest, ServerFaultsNeverLeaveAWrongFile)
{
    struct Case
    {
        const char* name;
        std::function<void(ResourceTestServer::Faults&)> fault;
        bool partialFirst;
        DownloadStatus status;
    };
    const Case cases[] = {
        {"range ignored: restarted from byte 0", [](auto& f) { f.ignoreRange = true; }, true, Done},
        {"no length: verified by checksum only", [](auto& f) { f.noContentLength = true; }, false, Done},
        {"redirect body is not the installer", [](auto& f) { f.redirectWithHtml = true; }, false, Failed},
        {"206 from the wrong start is refused", [](auto& f) { f.wrongRangeStart = true; }, true,
         DownloadInterrupted},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(destination);
        if (c.partialFirst)
            WriteFile(destination, content.substr(0, 150000));
        c.fault(server->faults);
        BackgroundDownloader downloader;
        downloader.StartDownload(Item(), true);
        EXPECT_EQ(c.status, Wait(downloader));
        if (c.status == Done)
            EXPECT_EQ(checksum, ComputeFileMd5(destination));
        else
            EXPECT_NE(checksum, ComputeFileMd5(destination));
        EXPECT_EQ(std::string::npos, ReadFile(destination).find("<html>"));
        server->faults.ignoreRange = false;
        server->faults.noContentLength = false;
        server->faults.redirectWithHtml = false;
        server->faults.wrongRangeStart = false;
    }
}

TEST_F(BackgroundDownloaderTest, StopPausesAndTheNextStartResumes)
{
    server->faults.dripMilliseconds = 2;
    BackgroundDownloader downloader;
    downloader.StartDownload(Item(), true);
    while (downloader.GetSize() < 50000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    downloader.Stop();
    EXPECT_EQ(Paused, downloader.GetStatus());
    EXPECT_TRUE(log.Contains("Download paused (progress: "));
    server->faults.dripMilliseconds = 0;
    downloader.StartDownload(Item(), true);
    EXPECT_EQ(Done, Wait(downloader));
    EXPECT_EQ(checksum, ComputeFileMd5(destination));
    EXPECT_NE("", RangeHeaders().back());
}

TEST_F(BackgroundDownloaderTest, ConnectionRefusedIsAnInterruption)
{
    BackgroundDownloader downloader;
    auto item = Item();
    item.mUrl = "https://localhost:" + std::to_string(ResourceTestServer::ClosedPort()) + "/files/setup.pkg";
    downloader.StartDownload(item, true);
    EXPECT_EQ(DownloadInterrupted, Wait(downloader));
    EXPECT_TRUE(log.Contains("Download connection failed")) << log.Lines().size();
}

TEST_F(BackgroundDownloaderTest, ListStopsAtTheFailingItem)
{
    server->AddFile("a.bin", content);
    server->AddFile("b.bin", content);
    server->AddFile("c.bin", content);
    std::vector<BackgroundDownloader::Data> items{Item("a.bin"), Item("b.bin"), Item("c.bin")};
    BackgroundDownloader downloader;
    downloader.StartDownloads(items);
    EXPECT_EQ(Done, Wait(downloader));
    EXPECT_EQ(-1, downloader.GetIndex());
    EXPECT_EQ(3 * static_cast<std::int64_t>(content.size()), downloader.GetTotal());
    for (const auto& name : {"a.bin", "b.bin", "c.bin"})
        fs::remove(root.path + "/" + name);

    items[1].mExpectedChecksum = std::string(32, 'f');
    downloader.StartDownloads(items);
    EXPECT_EQ(Failed, Wait(downloader));
    EXPECT_EQ(1, downloader.GetIndex());
    EXPECT_FALSE(fs::exists(root.path + "/c.bin"));
}
