#include "logging/CsvFormatter.h"

namespace Corvane::SpdlogWrapper
{

CsvFormatter::CsvFormatter(std::chrono::system_clock::time_point startTime) : m_startTime(startTime) {}

const CsvFormatter::LevelInfo& CsvFormatter::getLevelInfo(spdlog::level::level_enum level)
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

void CsvFormatter::format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest)
{
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - m_startTime)
            .count();
    std::string line;
    line.reserve(48 + msg.logger_name.size() + msg.payload.size());
    line += std::to_string(elapsed);
    line += ',';
    line += std::to_string(msg.thread_id);
    line += ',';
    line.append(msg.logger_name.data(), msg.logger_name.size());
    line += ',';
    line += getLevelInfo(msg.level).name;
    line += ",\"";
    for (char c : msg.payload)
    {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += "\"\n";
    dest.append(line.data(), line.data() + line.size());
}

std::unique_ptr<spdlog::formatter> CsvFormatter::clone() const
{
    return std::make_unique<CsvFormatter>(m_startTime);
}

} // namespace Corvane::SpdlogWrapper
