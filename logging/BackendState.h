#pragma once

#include "logging/ELogLevel.h"

#include <spdlog/common.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace spdlog
{
class logger;
}

namespace Corvane::SpdlogWrapper
{

// The whole state of the logging back end. Never changed once published: every change is made
// on a copy that replaces it, so logging threads read it without a lock.
struct BackendState
{
    BackendState();

    std::vector<spdlog::sink_ptr> sinks;
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
    std::unordered_map<std::string, ELogLevel> categoryLevels;
    std::chrono::system_clock::time_point startTime;
    bool csvFormat = false;
    bool colorsEnabled = false;
    std::size_t categoryWidth = 12;
    bool initialized = false;
    bool asynchronous = false;

    static spdlog::level::level_enum toSpdlogLevel(ELogLevel level);
};

} // namespace Corvane::SpdlogWrapper
