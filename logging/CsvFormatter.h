#pragma once

#include <spdlog/formatter.h>

#include <chrono>
#include <memory>
#include <string>

namespace Corvane::SpdlogWrapper
{

// Writes one CSV record per message: elapsed ms, thread, category, level, quoted message.
class CsvFormatter : public spdlog::formatter
{
public:
    explicit CsvFormatter(std::chrono::system_clock::time_point startTime);

    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

private:
    std::chrono::system_clock::time_point m_startTime;
};

} // namespace Corvane::SpdlogWrapper
