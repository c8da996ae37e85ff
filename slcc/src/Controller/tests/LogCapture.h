#pragma once

#include "logging/CLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

// Turns logging on once per test program (in a temporary root, so no user configuration is read) and
// collects the formatted lines; each test starts from an empty capture. The loggers of the categories
// keep the output they were made with, so one capture serves the whole program.
class LogCapture : public CLog::Output
{
public:
    static LogCapture& Start()
    {
        static LogCapture* const capture = new LogCapture(); // outlives the logger that writes to it
        capture->Clear();
        return *capture;
    }

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_text += line;
    }

    // Everything logged since Start.
    std::string Text()
    {
        CLog::Flush();
        std::lock_guard<std::mutex> lock(m_lock);
        return m_text;
    }

    bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }

    void Clear()
    {
        CLog::Flush();
        std::lock_guard<std::mutex> lock(m_lock);
        m_text.clear();
    }

private:
    LogCapture()
    {
        char pattern[] = "/tmp/slccparams-XXXXXX";
        const std::string root = mkdtemp(pattern);
        setenv("SONICLOOM_ROOT", root.c_str(), 1);
        const std::string conf = root + "/log.conf";
        std::ofstream(conf) << "LogInRelease 1\n";
        CLog* log = CSingleton<CLog>::getInstance();
        log->Init(conf, "", false, false);
        log->SetOutput(this);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::mutex m_lock;
    std::string m_text;
};
