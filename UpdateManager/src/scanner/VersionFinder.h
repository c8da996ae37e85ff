#pragma once

#include <string>

namespace Corvane::UpdateManager
{

// One place where the scanner looks for the installed version of a product. `exists` tells
// whether the inspected thing is there at all, even when no version could be read from it.
class VersionFinder
{
public:
    virtual ~VersionFinder() = default;
    // True when a non-empty version was found and written into `version`.
    virtual bool FindVersion(std::string& version, bool& exists) = 0;
};

} // namespace Corvane::UpdateManager
