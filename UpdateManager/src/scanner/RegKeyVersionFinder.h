#pragma once

#include "UpdateManager/src/scanner/VersionFinder.h"

namespace Corvane::UpdateManager
{

// A registry rule of the scanner file. There is no registry on this system: it keeps its
// texts and never finds anything.
class RegKeyVersionFinder : public VersionFinder
{
public:
    RegKeyVersionFinder(const std::wstring& key, const std::wstring& valueName, const std::wstring& third);
    bool FindVersion(std::string& version, bool& exists) override;

    std::wstring keyPath;
    std::wstring keyName;
    std::wstring valueName;
    std::wstring third;
    std::wstring unused;
};

} // namespace Corvane::UpdateManager
