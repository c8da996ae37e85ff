#pragma once

#include "UpdateManager/src/scanner/FileVersionFinder.h"

namespace Corvane::UpdateManager
{

// Finds an installed version in the top-level "version" member of a JSON file.
class JsonVersionFinder : public FileVersionFinder
{
public:
    using FileVersionFinder::FileVersionFinder;
    bool FindVersion(std::string& version, bool& exists) override;
};

} // namespace Corvane::UpdateManager
