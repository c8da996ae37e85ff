#include "UpdateManager/src/scanner/VersionFinderSet.h"

#include "logging/Log.h"

namespace Corvane::UpdateManager
{

VersionFinderSet::~VersionFinderSet()
{
    while (!m_finders.empty())
        m_finders.pop_back();
}

bool VersionFinderSet::FindVersion(std::string& version, bool& exists)
{
    exists = false;
    version = "unknown";
    for (const auto& finder : m_finders)
    {
        bool e = false;
        const bool found = finder->FindVersion(version, e);
        exists = exists || e;
        if (found)
            return true;
    }
    if (!exists)
        version = "not_installed";
    WriteLog("update_manager", ELogLevel::Debug, "VersionFinderSet: Didn't find any version number.");
    return false;
}

} // namespace Corvane::UpdateManager
