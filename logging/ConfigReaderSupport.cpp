#include "logging/ConfigReaderSupport.h"

#include "basictools/StandardFolders.h"
#include "basictools/stlutils/PathUtils.h"
#include "logging/CLogConfig.h"

namespace Corvane::ConfigReaderSupport
{

void FinishOutputFile(std::string& value, const std::string& configPath)
{
    CLogConfig::ExpandPathVariables(value, stlutils::get_parent_folder(configPath));
    if (value.find_first_of("/\\") == std::string::npos)
    {
        std::string desktop;
        GetStandardFolderPath(StandardFolder::kDesktop, desktop);
        value = desktop + "/" + value;
    }
}

} // namespace Corvane::ConfigReaderSupport
