#include "logging/BackendState.h"

namespace Corvane::SpdlogWrapper
{

BackendState::BackendState() : startTime(std::chrono::system_clock::now())
{
    loggers.max_load_factor(1.0f);
    categoryLevels.max_load_factor(1.0f);
}

spdlog::level::level_enum BackendState::toSpdlogLevel(ELogLevel level)
{
    static const spdlog::level::level_enum table[] = {
        spdlog::level::debug, spdlog::level::info,     spdlog::level::info,     spdlog::level::warn,
        spdlog::level::err,   spdlog::level::critical, spdlog::level::critical,
    };
    const int index = static_cast<int>(level);
    if (index < 0 || index > 6)
        return spdlog::level::info;
    return table[index];
}

} // namespace Corvane::SpdlogWrapper
