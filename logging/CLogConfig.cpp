#include "logging/CLogConfig.h"

#include "basictools/StandardFolders.h"

namespace Corvane::CLogConfig
{

bool ExpandPathVariables(std::string& path, const std::string& configFolder)
{
    if (path.size() < 2)
        return true;
    const std::size_t start = path.find("${");
    if (start == std::string::npos)
        return true;
    const std::size_t end = path.find('}', start + 2);
    if (end == std::string::npos)
        return true;

    const std::string token = path.substr(start, end - start + 1);
    std::string value;
    if (token == "${USER_DIR}")
        GetStandardFolderPath(StandardFolder::kHome, value);
    else if (token == "${CONF_DIR}")
        value = configFolder;
    else if (token == "${DOWNLOADS_DIR}")
        GetStandardFolderPath(StandardFolder::kDownloads, value);
    else if (token == "${DESKTOP_DIR}")
        GetStandardFolderPath(StandardFolder::kDesktop, value);
    else
        return false;
    path.replace(start, token.size(), value);
    return true;
}

} // namespace Corvane::CLogConfig
