#pragma once

// ILogger that keeps every line as "<level> <source>: <message>" so tests can look for the
// texts the server promises to log.

#include "server/include/ILogger.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Companion::Testing
{

class RecordingLogger : public ILogger
{
public:
    void LogException(char const* s, char const* a, char const* b, char const* c, char const* d,
                      char const* e) override
    {
        Record("exception", s, {a, b, c, d, e});
    }
    void LogInfo(char const* s, char const* a, char const* b, char const* c, char const* d,
                 char const* e) override
    {
        Record("info", s, {a, b, c, d, e});
    }
    void LogWarning(char const* s, char const* a, char const* b, char const* c, char const* d,
                    char const* e) override
    {
        Record("warning", s, {a, b, c, d, e});
    }
    void LogError(char const* s, char const* a, char const* b, char const* c, char const* d,
                  char const* e) override
    {
        Record("error", s, {a, b, c, d, e});
    }

    bool Has(std::string const& line) const
    {
        std::lock_guard lock(mutex_);
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void Record(char const* level, char const* source, std::initializer_list<char const*> pieces)
    {
        std::string line = std::string(level) + " " + source + ": ";
        for (char const* piece : pieces)
        {
            if (piece != nullptr)
                line += piece;
        }
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace Corvane::Companion::Testing
