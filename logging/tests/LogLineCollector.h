#pragma once
// A receiver of the log facade for the tests of every library: it keeps the lines it is handed,
// so that a test can check what the code reported.

#include "logging/CLog.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Testing
{

class LogLineCollector : public CLog::Output
{
public:
    // Reads flush the asynchronous loggers first, unless the test decides itself when they are.
    explicit LogLineCollector(bool flushBeforeReading = true) : flush(flushBeforeReading) {}

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> Lines()
    {
        FlushIfAsked();
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    int Count(std::string_view text)
    {
        const auto all = Lines();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [text](const std::string& line)
                                              { return line.find(text) != std::string::npos; }));
    }
    bool Contains(std::string_view text) { return Count(text) > 0; }
    void Clear()
    {
        FlushIfAsked();
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }

private:
    void FlushIfAsked()
    {
        if (flush)
            CLog::Flush();
    }

    const bool flush;
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace Corvane::Testing
