#include "logging/CLogPatternFormatter.h"

#include "logging/CsvFormatter.h"
#include "logging/StandardFormatter.h"

namespace Corvane::SpdlogWrapper
{

CLogPatternFormatter::CLogPatternFormatter(bool csvFormat, std::chrono::system_clock::time_point startTime,
                                           std::size_t categoryWidth, bool coloursEnabled)
    : m_csvFormat(csvFormat), m_startTime(startTime), m_categoryWidth(categoryWidth),
      m_coloursEnabled(coloursEnabled)
{
    if (m_csvFormat)
        m_inner = std::make_unique<CsvFormatter>(m_startTime);
    else
        m_inner = std::make_unique<StandardFormatter>(m_startTime, static_cast<int>(m_categoryWidth),
                                                      m_coloursEnabled);
}

void CLogPatternFormatter::format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest)
{
    m_inner->format(msg, dest);
}

std::unique_ptr<spdlog::formatter> CLogPatternFormatter::clone() const
{
    return std::make_unique<CLogPatternFormatter>(m_csvFormat, m_startTime, m_categoryWidth,
                                                  m_coloursEnabled);
}

} // namespace Corvane::SpdlogWrapper
