#pragma once
// Turns logging on once for the whole test program and keeps the lines written since the
// last Clear, so that a test can check what the device model reported.

#include "logging/CLog.h"
#include "logging/tests/LogLineCollector.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Corvane::SonicLoomLib::Testing
{

class LogLines : public Corvane::Testing::LogLineCollector
{
public:
    static LogLines& Instance()
    {
        static LogLines* lines = new LogLines();
        return *lines;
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
};

} // namespace Corvane::SonicLoomLib::Testing
