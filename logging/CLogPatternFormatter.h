#pragma once

#include <spdlog/formatter.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace Corvane::SpdlogWrapper
{

// The formatter the back end installs on every sink: carries the formatting settings and
// delegates to a CsvFormatter or a StandardFormatter.
class CLogPatternFormatter : public spdlog::formatter
{
public:
    CLogPatternFormatter(bool csvFormat, std::chrono::system_clock::time_point startTime,
                         std::size_t categoryWidth, bool coloursEnabled);

    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

private:
    std::unique_ptr<spdlog::formatter> m_inner;
    bool m_csvFormat;
    std::chrono::system_clock::time_point m_startTime;
    std::size_t m_categoryWidth;
    bool m_coloursEnabled;
};

} // namespace Corvane::SpdlogWrapper
