#pragma once

#include "UpdateManager/src/HttpClient.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

enum DownloadStatus : std::int32_t
{
    Idle = 0,
    InProgress = 1,
    DownloadInterrupted = 2,
    Paused = 3,
    Done = 4,
    Failed = 5,
};

// Fetches one product's installer, or its list of component files, on a worker thread of its
// own: resumes partial files, pauses between chunks, checks size and MD5 of the finished file
// and removes one that fails. The update manager polls its atomic status and progress.
class BackgroundDownloader
{
public:
    // One file to fetch.
    struct Data
    {
        std::string mUrl;
        std::string mDestination;
        std::string mExpectedChecksum;
        std::int64_t mExpectedSize = 0;
        std::int64_t mStartingPosition = 0;
        std::string mHash;
    };

    BackgroundDownloader() = default;
    ~BackgroundDownloader();
    BackgroundDownloader(const BackgroundDownloader&) = delete;
    BackgroundDownloader& operator=(const BackgroundDownloader&) = delete;

    void StartDownload(const Data& item, bool single);
    void StartDownloads(const std::vector<Data>& items);
    void Stop();

    // Scheme given to URLs that name none (set once at program start).
    static void SetDefaultScheme(const std::string& scheme);

    DownloadStatus GetStatus() const { return static_cast<DownloadStatus>(mStatus.load()); }
    double GetProgress() const { return mProgress.load(); }
    std::int64_t GetSize() const { return mSize.load(); }
    std::int32_t GetIndex() const { return mIndex.load(); }
    std::int64_t GetTotal() const { return mTotal; }
    const std::vector<Data>& GetItems() const { return mItems; }
    // The single download's checksum and extension, or those of each list item.
    const std::string& GetChecksum() const { return mChecksum; }
    const std::string& GetFileExtension() const { return mFileExtension; }
    const std::vector<std::string>& GetChecksums() const { return mChecksums; }
    const std::vector<std::string>& GetFileExtensions() const { return mFileExtensions; }
    std::vector<std::string>& SkipList() { return mSkipList; }

private:
    void StopTask();
    void RunTask(bool single, Data item);
    void DownloadItem(const Data& item, bool single);

    std::future<void> mTask;
    std::atomic<bool> mRunning{false};
    std::atomic<double> mProgress{0.0};
    std::atomic<std::int32_t> mStatus{Idle};
    HttpClient mClient;
    std::atomic<std::int64_t> mSize{0};
    std::int64_t mTotalLenght = 0;
    std::string mChecksum;
    std::vector<std::string> mChecksums;
    std::string mFileExtension;
    std::vector<std::string> mFileExtensions;
    std::vector<Data> mItems;
    std::atomic<std::int32_t> mIndex{-1};
    std::int64_t mTotal = 0;
    std::vector<std::string> mSkipList;
};

} // namespace Corvane::UpdateManager
