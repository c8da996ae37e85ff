#pragma once

#include "logging/ELogLevel.h"

#include <spdlog/common.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog
{
class logger;
}

namespace Corvane::SpdlogWrapper
{

// The process-wide object between the logging facade and spdlog: one spdlog logger per category,
// made on its first message with the current sinks and formatter. Its state is replaced by
// modified copies (compare-exchange), so logging threads never take a lock here.
class SpdlogBackend
{
public:
    SpdlogBackend();
    ~SpdlogBackend();
    SpdlogBackend(const SpdlogBackend&) = delete;
    SpdlogBackend& operator=(const SpdlogBackend&) = delete;

    static SpdlogBackend& getInstance();

    // The sink list for loggers made from now on; existing loggers keep theirs.
    void initialize(const std::vector<spdlog::sink_ptr>& sinks);
    spdlog::logger* getLogger(std::string_view category);
    void log(spdlog::logger* logger, ELogLevel level, const std::string& text);
    void setCategoryLevel(std::string_view category, ELogLevel level);
    void setCsvFormat(bool csv);
    void setColorsEnabled(bool enabled);
    void setAsyncLogging(bool async);
    void setCategoryWidth(unsigned width);
    void flushAll();

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Corvane::SpdlogWrapper
