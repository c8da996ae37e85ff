#pragma once

#include "logging/ELogLevel.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane
{

// Decides per category whether a message passes, before anything is formatted. Readers never
// lock: the level map is replaced as a whole, never changed in place.
class CLogCategoryFilter
{
public:
    using LevelMap = std::map<std::string, ELogLevel, std::less<>>;

    CLogCategoryFilter();
    CLogCategoryFilter(LevelMap levels, ELogLevel defaultLevel, bool logInRelease, bool fileOutput);
    ~CLogCategoryFilter();
    CLogCategoryFilter(const CLogCategoryFilter&) = delete;
    CLogCategoryFilter& operator=(const CLogCategoryFilter&) = delete;

    bool shouldLog(std::string_view category, ELogLevel level) const
    {
        if (!m_logInRelease.load(std::memory_order_relaxed) && !m_fileOutput.load(std::memory_order_relaxed))
            return false;
        const LevelMap* levels = m_levels.load(std::memory_order_acquire);
        ELogLevel threshold = m_defaultLevel;
        if (!levels->empty())
        {
            auto it = levels->find(category);
            if (it != levels->end())
                threshold = it->second;
        }
        return static_cast<int>(level) >= static_cast<int>(threshold);
    }

    void setLevel(std::string_view category, ELogLevel level);

    LevelMap getLevels() const;
    ELogLevel getDefaultLevel() const { return m_defaultLevel; }
    bool getLogInRelease() const { return m_logInRelease.load(std::memory_order_relaxed); }
    bool getFileOutput() const { return m_fileOutput.load(std::memory_order_relaxed); }
    void setFileOutput(bool on) { m_fileOutput.store(on, std::memory_order_relaxed); }

private:
    // Readers take the current map with one acquire load of a plain pointer; every map ever
    // published stays owned here until the filter goes, so a reader never sees a freed map.
    // Level changes are rare (start-up, the level editor), so the kept copies stay few.
    std::atomic<const LevelMap*> m_levels;
    std::vector<std::shared_ptr<const LevelMap>> m_published;
    std::mutex m_publishLock;
    ELogLevel m_defaultLevel;
    std::atomic<bool> m_logInRelease;
    std::atomic<bool> m_fileOutput;
};

} // namespace Corvane
