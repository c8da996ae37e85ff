#pragma once
// Turns logging on for every category and level and collects the lines, so that tests can
// check what the USB layer reports.

#include "logging/CLog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::USB::Testing
{

class LogCapture : public CLog::Output
{
public:
    LogCapture()
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("sl_usb_log_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        conf = (folder / "log.conf").string();
        std::ofstream(conf) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
        CLog* log = CSingleton<CLog>::getInstance();
        log->Init(conf, std::string(), false, false);
        log->SetOutput(this);
    }
    ~LogCapture() override
    {
        CSingleton<CLog>::getInstance()->SetOutput(nullptr);
        CSingleton<CLog>::deleteInstance();
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(conf).parent_path(), ec);
    }

    void Write(const std::string& line) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    bool Contains(const std::string& text)
    {
        CLog::Flush();
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::string All()
    {
        CLog::Flush();
        std::lock_guard lock(mutex);
        std::string all;
        for (const auto& line : lines)
            all += line;
        return all;
    }

private:
    std::string conf;
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace Corvane::USB::Testing
