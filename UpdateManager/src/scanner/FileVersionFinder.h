#pragma once

#include "UpdateManager/src/scanner/VersionFinder.h"

namespace Corvane::UpdateManager
{

// Finds the version of an installed application bundle in its "Contents/Info.plist".
class FileVersionFinder : public VersionFinder
{
public:
    // The folder macros of the path are expanded here.
    explicit FileVersionFinder(const std::string& path);
    bool FindVersion(std::string& version, bool& exists) override;
    const std::string& GetPath() const { return m_path; }

protected:
    std::string m_path;
};

} // namespace Corvane::UpdateManager
