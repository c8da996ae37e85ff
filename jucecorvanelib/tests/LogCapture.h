#pragma once

#include "logging/CLog.h"
#include "logging/tests/LogLineCollector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// Lets every category and level pass and collects the lines logged while it
// lives, so that tests can check the messages the code reports. One receiver is
// installed for the whole process: loggers made earlier keep the sinks they were
// made with, so a receiver installed later would miss their lines.
class LogCapture
{
public:
    LogCapture() { Receiver().Clear(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() { return Receiver().Lines(); }
    int Count(std::string_view text) { return Receiver().Count(text); }
    bool Contains(std::string_view text) { return Count(text) > 0; }
    void Clear() { Receiver().Clear(); }

private:
    using Output = Corvane::Testing::LogLineCollector;

    static Output& Receiver()
    {
        static Output* const output = []
        {
            const auto folder =
                std::filesystem::temp_directory_path() / ("dui-log-" + std::to_string(::getpid()));
            std::filesystem::create_directories(folder);
            const auto config = folder / "log.conf";
            std::ofstream(config) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
            CLog* log = CSingleton<CLog>::getInstance();
            log->Init(config.string(), std::string(), false, false);
            std::filesystem::remove_all(folder);
            auto* created = new Output; // lives until exit: the back end may write to it to the end
            log->SetOutput(created);
            return created;
        }();
        return *output;
    }
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
