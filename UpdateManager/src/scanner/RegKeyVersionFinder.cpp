#include "UpdateManager/src/scanner/RegKeyVersionFinder.h"

namespace Corvane::UpdateManager
{

RegKeyVersionFinder::RegKeyVersionFinder(const std::wstring& key, const std::wstring& inValueName,
                                         const std::wstring& inThird)
    : keyPath(key), keyName(key), valueName(inValueName), third(inThird)
{
    const std::size_t slash = key.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
    {
        keyPath = key.substr(0, slash);
        keyName = key.substr(slash + 1);
    }
}

bool RegKeyVersionFinder::FindVersion(std::string&, bool& exists)
{
    exists = false;
    return false;
}

} // namespace Corvane::UpdateManager
