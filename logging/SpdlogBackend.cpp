#include "logging/SpdlogBackend.h"

#include "logging/BackendState.h"
#include "logging/CLogPatternFormatter.h"

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Corvane::SpdlogWrapper
{

namespace
{
using StatePtr = std::shared_ptr<const BackendState>;

// Waits between failed compare-exchanges: yield first, then sleep 1 us doubling up to 1024 us.
void backOff(int attempt)
{
    if (attempt < 4)
    {
        std::this_thread::yield();
        return;
    }
    const int exponent = std::min(attempt - 4, 10);
    std::this_thread::sleep_for(std::chrono::microseconds(1 << exponent));
}

std::unique_ptr<spdlog::formatter> makeFormatter(const BackendState& state)
{
    return std::make_unique<CLogPatternFormatter>(state.csvFormat, state.startTime, state.categoryWidth,
                                                  state.colorsEnabled);
}

void giveSinksFormatter(BackendState& state)
{
    auto formatter = makeFormatter(state);
    for (auto& sink : state.sinks)
        sink->set_formatter(formatter->clone());
}

std::atomic<std::uint64_t> nextBackendId{1};
} // namespace

class SpdlogBackend::Impl
{
public:
    Impl() : id(nextBackendId.fetch_add(1)), state(std::make_shared<const BackendState>()) {}

    struct ThreadCache
    {
        std::uint64_t owner = 0;
        std::unordered_map<std::string, spdlog::logger*> loggers;
    };

    // The thread's loggers of this back end; a cache of another back end is dropped first.
    std::unordered_map<std::string, spdlog::logger*>& getThreadLocalLoggerCache()
    {
        thread_local ThreadCache cache;
        if (cache.owner != id)
        {
            cache.loggers.clear();
            cache.loggers.max_load_factor(1.0f);
            cache.owner = id;
        }
        return cache.loggers;
    }

    StatePtr load() const { return std::atomic_load(&state); }

    // Copy-on-write: `skip` may stop early, `change` edits the copy; retried until installed.
    template <class Skip, class Change> void update(Skip skip, Change change)
    {
        for (int attempt = 0;; ++attempt)
        {
            StatePtr current = load();
            if (skip(*current))
                return;
            auto copy = std::make_shared<BackendState>(*current);
            change(*copy);
            StatePtr desired = std::move(copy);
            if (std::atomic_compare_exchange_strong(&state, &current, desired))
                return;
            backOff(attempt);
        }
    }

    const std::uint64_t id;
    StatePtr state;
};

SpdlogBackend::SpdlogBackend() : m_impl(std::make_unique<Impl>()) {}

SpdlogBackend::~SpdlogBackend() = default;

SpdlogBackend& SpdlogBackend::getInstance()
{
    static SpdlogBackend backend;
    return backend;
}

void SpdlogBackend::initialize(const std::vector<spdlog::sink_ptr>& sinks)
{
    m_impl->update([](const BackendState&) { return false; },
                   [&sinks](BackendState& state)
                   {
                       state.sinks = sinks;
                       state.initialized = true;
                       giveSinksFormatter(state);
                   });
}

spdlog::logger* SpdlogBackend::getLogger(std::string_view category)
{
    // The lookup key keeps its capacity, so long category names cost no allocation per message.
    thread_local std::string key;
    key.assign(category.data(), category.size());
    auto& cache = m_impl->getThreadLocalLoggerCache();
    auto cached = cache.find(key);
    if (cached != cache.end())
        return cached->second;
    const std::string name = key;

    std::shared_ptr<spdlog::logger> made;
    for (int attempt = 0;; ++attempt)
    {
        StatePtr current = m_impl->load();
        auto found = current->loggers.find(name);
        if (found != current->loggers.end())
        {
            cache.emplace(name, found->second.get());
            return found->second.get();
        }
        if (!made)
        {
            std::vector<spdlog::sink_ptr> sinks;
            if (current->initialized && !current->sinks.empty())
                sinks = current->sinks;
            else
                sinks.push_back(
                    std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic));
            if (current->asynchronous)
                made = std::make_shared<spdlog::async_logger>(name, sinks.begin(), sinks.end(),
                                                              spdlog::thread_pool(),
                                                              spdlog::async_overflow_policy::overrun_oldest);
            else
                made = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
            made->flush_on(spdlog::level::off);
        }
        // Taken from the state this pass installs into: a level or format change that won the race
        // against this logger's first insertion must not be lost.
        made->set_formatter(makeFormatter(*current));
        auto level = current->categoryLevels.find(name);
        made->set_level(level != current->categoryLevels.end() ? BackendState::toSpdlogLevel(level->second)
                                                               : spdlog::level::debug);
        auto copy = std::make_shared<BackendState>(*current);
        copy->loggers.emplace(name, made);
        StatePtr desired = std::move(copy);
        if (std::atomic_compare_exchange_strong(&m_impl->state, &current, desired))
        {
            cache.emplace(name, made.get());
            return made.get();
        }
        backOff(attempt);
    }
}

void SpdlogBackend::log(spdlog::logger* logger, ELogLevel level, const std::string& text)
{
    const auto spdLevel = BackendState::toSpdlogLevel(level);
    if (!logger->should_log(spdLevel))
        return;
    logger->log(spdlog::log_clock::now(), spdlog::source_loc{}, spdLevel, spdlog::string_view_t(text));
}

void SpdlogBackend::setCategoryLevel(std::string_view category, ELogLevel level)
{
    const std::string name(category);
    m_impl->update([](const BackendState&) { return false; },
                   [&](BackendState& state)
                   {
                       state.categoryLevels[name] = level;
                       auto found = state.loggers.find(name);
                       if (found != state.loggers.end())
                           found->second->set_level(BackendState::toSpdlogLevel(level));
                   });
}

namespace
{
void rebuildFormatters(BackendState& state)
{
    giveSinksFormatter(state);
    for (auto& entry : state.loggers)
        entry.second->set_formatter(makeFormatter(state));
}
} // namespace

void SpdlogBackend::setCsvFormat(bool csv)
{
    m_impl->update([csv](const BackendState& state) { return state.csvFormat == csv; },
                   [csv](BackendState& state)
                   {
                       state.csvFormat = csv;
                       rebuildFormatters(state);
                   });
}

void SpdlogBackend::setColorsEnabled(bool enabled)
{
    m_impl->update([enabled](const BackendState& state) { return state.colorsEnabled == enabled; },
                   [enabled](BackendState& state) { state.colorsEnabled = enabled; });
}

void SpdlogBackend::setAsyncLogging(bool async)
{
    m_impl->update([async](const BackendState& state) { return state.asynchronous == async; },
                   [async](BackendState& state) { state.asynchronous = async; });
}

void SpdlogBackend::setCategoryWidth(unsigned width)
{
    m_impl->update([width](const BackendState& state) { return state.categoryWidth == width; },
                   [width](BackendState& state)
                   {
                       state.categoryWidth = width;
                       rebuildFormatters(state);
                   });
}

void SpdlogBackend::flushAll()
{
    StatePtr current = m_impl->load();
    for (auto& entry : current->loggers)
        entry.second->flush();
}

} // namespace Corvane::SpdlogWrapper

namespace
{
// Made when the library loads, so that it is destroyed after the facade and the other
// process-wide objects that log from their destructors.
[[maybe_unused]] const bool backendMadeAtLoad = (Corvane::SpdlogWrapper::SpdlogBackend::getInstance(), true);
} // namespace
