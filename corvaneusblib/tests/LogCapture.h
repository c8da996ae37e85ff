#pragma once
// Turns logging on for every category and level and collects the lines, so that tests can
// check what the USB layer reports.

#include "logging/CLog.h"
#include "logging/tests/LogLineCollector.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Corvane::USB::Testing
{

class LogCapture : public Corvane::Testing::LogLineCollector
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

    std::string All()
    {
        std::string all;
        for (const auto& line : Lines())
            all += line;
        return all;
    }

private:
    std::string conf;
};

} // namespace Corvane::USB::Testing
