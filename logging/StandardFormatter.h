#pragma once

#include <spdlog/formatter.h>

#include <chrono>
#include <memory>
#include <string>

namespace Corvane::SpdlogWrapper
{

// Writes the human-readable log line: elapsed milliseconds, thread, category padded to a width,
// level mark and name, then the message; optionally with ANSI colours.
class StandardFormatter : public spdlog::formatter
{
public:
    struct LevelInfo
    {
        std::string name;
        std::string colour;
    };

    StandardFormatter(std::chrono::system_clock::time_point startTime, int categoryWidth,
                      bool coloursEnabled);

    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

    static const LevelInfo& getLevelInfo(spdlog::level::level_enum level);

private:
    std::chrono::system_clock::time_point m_startTime;
    int m_categoryWidth;
    bool m_coloursEnabled;
};

} // namespace Corvane::SpdlogWrapper
