#include "UpdateManager/src/scanner/FileVersionFinder.h"

#include "UpdateManager/src/PlistFile.h"
#include "UpdateManager/src/scanner/MacroExpansion.h"
#include "logging/Log.h"

#include <filesystem>

namespace Corvane::UpdateManager
{

FileVersionFinder::FileVersionFinder(const std::string& path) : m_path(ExpandFolderMacros(path)) {}

bool FileVersionFinder::FindVersion(std::string& version, bool& exists)
{
    std::error_code ec;
    exists = std::filesystem::exists(m_path, ec) && !ec;
    if (!exists)
        return false;
    const PlistFile plist((std::filesystem::path(m_path) / "Contents" / "Info.plist").string());
    if (!plist.HasDict())
        return false;
    version = GetBundleVersion(plist);
    if (version.empty())
        return false;
    WriteLog("update_manager", ELogLevel::Debug, "FileVersion: Found version ", version, " for item ",
             m_path);
    return true;
}

} // namespace Corvane::UpdateManager
