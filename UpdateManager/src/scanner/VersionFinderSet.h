#pragma once

#include "UpdateManager/src/scanner/VersionFinder.h"

#include <memory>
#include <vector>

namespace Corvane::UpdateManager
{

// The finders of one product, tried in the order of the scanner file's rules.
class VersionFinderSet : public VersionFinder
{
public:
    VersionFinderSet() = default;
    VersionFinderSet(VersionFinderSet&&) = default;
    VersionFinderSet& operator=(VersionFinderSet&&) = default;
    ~VersionFinderSet() override;

    void Add(std::unique_ptr<VersionFinder> finder) { m_finders.push_back(std::move(finder)); }
    std::size_t Size() const { return m_finders.size(); }
    // Leaves the first version found; else "unknown" when something exists, else "not_installed".
    bool FindVersion(std::string& version, bool& exists) override;

private:
    std::vector<std::unique_ptr<VersionFinder>> m_finders;
};

} // namespace Corvane::UpdateManager
