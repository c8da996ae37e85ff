#pragma once
// Turns logging on once for the whole test program and keeps the lines written since the
// last Clear, so that a test can check what the device model reported.

#include "logging/CLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::SonicLoomLib::Testing
{

class LogLines : public CLog::Output
{
public:
    static LogLines& Instance()
    {
        static LogLines* lines = new LogLines();
        return *lines;
    }

    void Write(const std::string& line) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    void Clear()
    {
        CLog::Flush();
        std::lock_guard lock(mutex);
        lines.clear();
    }
    bool Contains(const std::string& text)
    {
        CLog::Flush();
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    LogLines()
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("sl_devicelib_log_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto conf = (folder / "log.conf").string();
        std::ofstream(conf) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
        CLog* log = CSingleton<CLog>::getInstance();
        log->Init(conf, std::string(), false, false);
        log->SetOutput(this);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace Corvane::SonicLoomLib::Testing
