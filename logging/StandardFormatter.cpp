#include "logging/StandardFormatter.h"

#include <cctype>
#include <cstdio>

namespace Corvane::SpdlogWrapper
{

namespace
{
void appendPadding(std::string& line, long count)
{
    if (count > 0)
        line.append(static_cast<std::size_t>(count), ' ');
}
} // namespace

StandardFormatter::StandardFormatter(std::chrono::system_clock::time_point startTime, int categoryWidth,
                                     bool coloursEnabled)
    : m_startTime(startTime), m_categoryWidth(categoryWidth), m_coloursEnabled(coloursEnabled)
{
}

const StandardFormatter::LevelInfo& StandardFormatter::getLevelInfo(spdlog::level::level_enum level)
{
    static const LevelInfo table[] = {
        {"debug", "\x1b[96m"},           {"info", "\x1b[94m"},
        {"warning", "\x1b[38;5;208m"},   {"error", "\x1b[31m\x1b[1m"},
        {"critical", "\x1b[1m\x1b[41m"}, {"unknown", ""},
    };
    switch (level)
    {
    case spdlog::level::debug:
        return table[0];
    case spdlog::level::info:
        return table[1];
    case spdlog::level::warn:
        return table[2];
    case spdlog::level::err:
        return table[3];
    case spdlog::level::critical:
        return table[4];
    default:
        return table[5];
    }
}

void StandardFormatter::format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest)
{
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - m_startTime)
            .count();
    const LevelInfo& info = getLevelInfo(msg.level);
    const bool levelColour = m_coloursEnabled && !info.colour.empty();

    std::string line;
    line.reserve(96 + msg.payload.size());
    if (m_coloursEnabled)
        line += "\x1b[2m";
    char number[32];
    std::snprintf(number, sizeof number, "[%09lld", elapsed);
    line += number;
    line += "ms] ⟨T";
    line += std::to_string(msg.thread_id);
    line += "⟩";
    if (m_coloursEnabled)
        line += "\x1b[m\x1b[96m";
    line += " ▶ ";
    line.append(msg.logger_name.data(), msg.logger_name.size());
    if (m_coloursEnabled)
        line += "\x1b[m";
    appendPadding(line, static_cast<long>(m_categoryWidth) - static_cast<long>(msg.logger_name.size()));
    line += ' ';
    if (levelColour)
        line += info.colour;
    line += "●";
    if (levelColour)
        line += "\x1b[m";
    line += ' ';
    for (char c : info.name)
        line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    appendPadding(line, 9 - static_cast<long>(info.name.size()));
    line += "│ ";
    line.append(msg.payload.data(), msg.payload.size());
    line += '\n';
    dest.append(line.data(), line.data() + line.size());
}

std::unique_ptr<spdlog::formatter> StandardFormatter::clone() const
{
    return std::make_unique<StandardFormatter>(m_startTime, m_categoryWidth, m_coloursEnabled);
}

} // namespace Corvane::SpdlogWrapper
