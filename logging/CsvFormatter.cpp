#include "logging/CsvFormatter.h"

#include "logging/StandardFormatter.h"

namespace Corvane::SpdlogWrapper
{

CsvFormatter::CsvFormatter(std::chrono::system_clock::time_point startTime) : m_startTime(startTime) {}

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
    line += StandardFormatter::getLevelInfo(msg.level).name;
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
