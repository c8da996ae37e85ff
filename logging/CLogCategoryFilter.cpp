#include "logging/CLogCategoryFilter.h"

namespace Corvane
{

CLogCategoryFilter::CLogCategoryFilter() : CLogCategoryFilter(LevelMap(), ELogLevel::Warning, false, false) {}

CLogCategoryFilter::CLogCategoryFilter(LevelMap levels, ELogLevel defaultLevel, bool logInRelease,
                                       bool fileOutput)
    : m_defaultLevel(defaultLevel), m_logInRelease(logInRelease), m_fileOutput(fileOutput)
{
    auto initial = std::make_shared<const LevelMap>(std::move(levels));
    m_levels.store(initial.get(), std::memory_order_release);
    m_published.push_back(std::move(initial));
}

CLogCategoryFilter::~CLogCategoryFilter() = default;

void CLogCategoryFilter::setLevel(std::string_view category, ELogLevel level)
{
    std::lock_guard<std::mutex> lock(m_publishLock);
    for (;;)
    {
        const LevelMap* current = m_levels.load(std::memory_order_acquire);
        auto copy = std::make_shared<LevelMap>(*current);
        (*copy)[std::string(category)] = level;
        std::shared_ptr<const LevelMap> candidate = std::move(copy);
        if (m_levels.compare_exchange_strong(current, candidate.get(), std::memory_order_acq_rel))
        {
            m_published.push_back(std::move(candidate));
            return;
        }
    }
}

CLogCategoryFilter::LevelMap CLogCategoryFilter::getLevels() const
{
    return *m_levels.load(std::memory_order_acquire);
}

} // namespace Corvane
