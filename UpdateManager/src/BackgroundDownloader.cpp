#include "UpdateManager/src/BackgroundDownloader.h"

#include "UpdateManager/src/FileChecks.h"
#include "logging/Log.h"

#include <Poco/URI.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace Corvane::UpdateManager
{
namespace
{
// The last part of a file fetched again on resume, in case its tail was damaged.
constexpr std::int64_t kResumeMargin = 32768;

std::mutex& SchemeLock()
{
    static std::mutex lock;
    return lock;
}
std::string& DefaultScheme()
{
    static std::string scheme = "http";
    return scheme;
}

std::string Quoted(const std::string& path)
{
    std::string text = "\"";
    for (char c : path)
    {
        if (c == '"' || c == '&')
            text += '&';
        text += c;
    }
    return text + "\"";
}

bool StartsWithFtp(const std::string& url)
{
    return url.size() >= 3 && std::tolower(static_cast<unsigned char>(url[0])) == 'f' &&
           std::tolower(static_cast<unsigned char>(url[1])) == 't' &&
           std::tolower(static_cast<unsigned char>(url[2])) == 'p';
}

double Fraction(std::int64_t part, std::int64_t whole)
{
    if (whole < 1 || part < 0)
        return 0.0;
    return std::min(1.0, static_cast<double>(part) / static_cast<double>(whole));
}
} // namespace

BackgroundDownloader::~BackgroundDownloader()
{
    StopTask();
}

void BackgroundDownloader::SetDefaultScheme(const std::string& scheme)
{
    std::lock_guard<std::mutex> lock(SchemeLock());
    DefaultScheme() = scheme;
}

void BackgroundDownloader::StopTask()
{
    mRunning.store(false);
    if (mTask.valid())
        mTask.wait();
}

void BackgroundDownloader::Stop()
{
    StopTask();
    mSkipList.clear();
}

void BackgroundDownloader::StartDownload(const Data& item, bool single)
{
    Stop();
    if (single)
        mIndex.store(-1);
    Data copy = item;
    std::error_code ec;
    if (fs::exists(copy.mDestination, ec))
    {
        if (fs::is_regular_file(copy.mDestination, ec) && !ec)
        {
            const auto size = fs::file_size(copy.mDestination, ec);
            if (!ec)
                copy.mStartingPosition = static_cast<std::int64_t>(size);
        }
        if (ec || !fs::is_regular_file(copy.mDestination))
            WriteLog("download", ELogLevel::Error, "Error while reading file size for", copy.mDestination,
                     " : ", ec ? ec.message() : std::string("not a regular file"));
    }
    mStatus.store(Idle);
    mProgress.store(Fraction(copy.mStartingPosition, copy.mExpectedSize));
    mRunning.store(true);
    if (StartsWithFtp(copy.mUrl))
    {
        // No FTP transfer: the task ends at once and leaves the status idle.
        mTask = std::async(std::launch::async, [] {});
        return;
    }
    mTask = std::async(std::launch::async, [this, single, copy] { RunTask(single, copy); });
}

void BackgroundDownloader::StartDownloads(const std::vector<Data>& items)
{
    if (items.empty())
        return;
    mItems.clear();
    mChecksums.assign(items.size(), std::string());
    mFileExtensions.assign(items.size(), std::string());
    mTotal = 0;
    for (const auto& item : items)
    {
        if (std::find(mSkipList.begin(), mSkipList.end(), item.mHash) != mSkipList.end())
            continue;
        mItems.push_back(item);
        mTotal += item.mExpectedSize;
    }
    mIndex.store(0);
    StartDownload(items.front(), false);
}

void BackgroundDownloader::RunTask(bool single, Data item)
{
    // Nothing may leave the worker thread.
    try
    {
        if (single)
        {
            DownloadItem(item, true);
            return;
        }
        while (true)
        {
            const std::int32_t index = mIndex.load();
            const std::int32_t status = mStatus.load();
            if (index == -1 || index >= static_cast<std::int32_t>(mItems.size()) ||
                (status != InProgress && status != Idle))
                break;
            DownloadItem(mItems[static_cast<std::size_t>(index)], false);
        }
    }
    catch (...)
    {
        WriteLog("download", ELogLevel::Error, "Unexpected error in the download task");
        mStatus.store(Failed);
    }
}

void BackgroundDownloader::DownloadItem(const Data& item, bool single)
{
    WriteLog("download", ELogLevel::Notice, "Download start ", HttpClient::RedactUrl(item.mUrl));
    const auto failedOrInterrupted = [this]
    { return mSize.load() <= kResumeMargin ? Failed : DownloadInterrupted; };
    const std::int32_t index = mIndex.load();
    std::fstream file;
    try
    {
        std::int64_t fileSize = 0;
        if (fs::exists(item.mDestination))
        {
            if (!fs::is_regular_file(item.mDestination))
                throw fs::filesystem_error("not a regular file", item.mDestination,
                                           std::make_error_code(std::errc::invalid_argument));
            fileSize = static_cast<std::int64_t>(fs::file_size(item.mDestination));
        }
        WriteLog("download", ELogLevel::Info, "Download -> ", Quoted(item.mDestination),
                 "\n[LOG] ## inMsg.mExpectedSize = ", item.mExpectedSize,
                 "\n[LOG] ## inMsg.mExpectedChecksum = ", item.mExpectedChecksum,
                 "\n[LOG] ## inMsg.mStartingPosition = ", item.mStartingPosition,
                 "\n[LOG] ## file_size = ", fileSize);

        std::string text = item.mUrl;
        if (text.find("://") == std::string::npos)
        {
            std::lock_guard<std::mutex> lock(SchemeLock());
            text = DefaultScheme() + "://" + text;
        }
        Poco::URI uri(text);
        std::string scheme = uri.getScheme();
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        uri.setScheme(scheme);
        const std::string url = uri.toString();

        mStatus.store(InProgress);
        const auto started = std::chrono::steady_clock::now();

        std::int64_t start = 0;
        // A partial file larger than the whole file cannot be a prefix of it.
        const bool stale = item.mExpectedSize > 0 && fileSize > item.mExpectedSize;
        if (fileSize != item.mStartingPosition || stale)
        {
            WriteLog("download", ELogLevel::Info,
                     "Download (restart): the file is already existing but has the wrong size");
            fs::remove(item.mDestination);
            start = 0;
        }
        else if (fileSize > 0)
        {
            WriteLog("download", ELogLevel::Info, "Download (resume)");
            start = fileSize < kResumeMargin ? 0 : fileSize - kResumeMargin;
        }
        mProgress.store(Fraction(start, item.mExpectedSize));
        mSize.store(start);

        if (!fs::exists(item.mDestination))
            std::ofstream(item.mDestination, std::ios::binary | std::ios::trunc).close();
        file.open(item.mDestination, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(start);

        mClient.mStartPosition = start;
        mClient.mPosition.store(start);
        mClient.Request(url, {});
        if (mClient.IsRequestOk() && mClient.mStartPosition != start)
        {
            // The server sent the whole file: what lies on disk is replaced from byte 0.
            file.close();
            file.open(item.mDestination, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
            start = 0;
            mSize.store(0);
            mClient.mPosition.store(0);
        }
        mTotalLenght = mClient.mStartPosition + mClient.mContentLength.load();
        WriteLog("download", ELogLevel::Info, "Download: setup http client",
                 "\n[LOG] ## mTotalLenght = ", mTotalLenght, "\n[LOG] ## starting_position = ", start);

        if (!mClient.IsRequestOk())
        {
            if (mClient.GetResult() == ConnectionFailed)
            {
                WriteLog("download", ELogLevel::Warning, "Download connection failed");
                mStatus.store(DownloadInterrupted);
            }
            else
            {
                WriteLog("download", ELogLevel::Warning, "Download unknown error (size: ", mSize.load(), ")");
                mStatus.store(failedOrInterrupted());
            }
        }
        else
        {
            if (single)
                mFileExtension = mClient.GetFileExtension();
            else if (index >= 0 && static_cast<std::size_t>(index) < mFileExtensions.size())
                mFileExtensions[static_cast<std::size_t>(index)] = mClient.GetFileExtension();
            mProgress.store(mClient.GetProgress());
            while (mClient.HasBytesToRead())
            {
                const std::size_t count = mClient.ReadChunk();
                if (count == 0)
                {
                    if (mClient.mContentLength.load() == -1)
                        continue; // the end of an unannounced body shows as a failed read
                    WriteLog("download", ELogLevel::Warning, "Download probably interrupted");
                    mStatus.store(DownloadInterrupted);
                    break;
                }
                file.write(mClient.GetBuffer(), static_cast<std::streamsize>(count));
                mClient.RecordWrite(count, file ? static_cast<std::int64_t>(file.tellp()) : -1);
                mProgress.store(mClient.GetProgress());
                mSize.store(mClient.mPosition.load());
                if (!mRunning.exchange(true))
                {
                    WriteLog("download", ELogLevel::Warning, "Download paused (progress: ", mProgress.load(),
                             ", size: ", mSize.load(), ")");
                    mStatus.store(Paused);
                    break;
                }
            }
            if (mStatus.load() == InProgress)
            {
                const std::int32_t result = mClient.GetResult();
                if (result == Interrupted)
                {
                    WriteLog("download", ELogLevel::Warning, "Download in progress, connection interrupted");
                    mStatus.store(DownloadInterrupted);
                }
                else if (result != Complete && result != 2)
                {
                    WriteLog("download", ELogLevel::Warning,
                             "Download in progress, error (size: ", mSize.load(), ")");
                    mStatus.store(failedOrInterrupted());
                }
                WriteLog("download", ELogLevel::Info, "Download done",
                         "\n[LOG] ## mStatus = ", mStatus.load(), "\n[LOG] ## mProgress = ", mProgress.load(),
                         "\n[LOG] ## mSize = ", mSize.load());
            }
        }
        file.close();

        if (mStatus.load() != InProgress)
            return;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count();
        WriteLog("download", ELogLevel::Notice, "Download complete (", Quoted(item.mDestination), ") ",
                 elapsed, " ms");
        bool failed = false;
        if (mTotalLenght < 1)
        {
            WriteLog("download", ELogLevel::Error, "Invalid expected size for ", item.mDestination, " (",
                     mTotalLenght, ")");
        }
        else
        {
            mSize.store(static_cast<std::int64_t>(GetFileSize(item.mDestination)));
            if (mSize.load() != mTotalLenght)
            {
                WriteLog("download", ELogLevel::Error, "The size of ", item.mDestination, " is ",
                         mSize.load(), " while ", mTotalLenght, " is expected");
                failed = true;
            }
        }
        std::string* stored = single ? &mChecksum
                              : (index >= 0 && static_cast<std::size_t>(index) < mChecksums.size())
                                  ? &mChecksums[static_cast<std::size_t>(index)]
                                  : nullptr;
        if (stored != nullptr)
            stored->clear();
        if (item.mExpectedChecksum.empty())
        {
            WriteLog("download", ELogLevel::Warning, "No expected checksum for ", item.mDestination,
                     ". Can't verify download.");
        }
        else
        {
            const std::string checksum = ComputeFileMd5(item.mDestination);
            if (stored != nullptr)
                *stored = checksum;
            if (checksum != item.mExpectedChecksum)
            {
                WriteLog("download", ELogLevel::Error, "Bad checksum for ", item.mDestination,
                         "\n[LOG] ## checksum = ", checksum,
                         "\n[LOG] ## inMsg.mExpectedChecksum = ", item.mExpectedChecksum);
                failed = true;
            }
        }
        if (!failed)
        {
            if (!single && index + 1 < static_cast<std::int32_t>(mItems.size()))
            {
                mIndex.store(index + 1);
                mStatus.store(InProgress);
            }
            else
            {
                if (!single)
                    mIndex.store(-1);
                mStatus.store(Done);
            }
            return;
        }
        // The file goes before the failure is told: whoever sees Failed must not find it.
        if (fs::exists(item.mDestination))
        {
            WriteLog("download", ELogLevel::Notice, "Download failed, remove file ",
                     Quoted(item.mDestination));
            fs::remove(item.mDestination);
        }
        mStatus.store(Failed);
    }
    catch (const std::exception& e)
    {
        WriteLog("download", ELogLevel::Error, "Error while downloading ", HttpClient::RedactUrl(item.mUrl),
                 " to ", item.mDestination, " : ", e.what());
        mStatus.store(failedOrInterrupted());
    }
}

} // namespace Corvane::UpdateManager
