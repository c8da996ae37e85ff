#include "basictools/Version.h"

#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Corvane
{

Version ParseVersion(std::string_view text)
{
    Version version;
    if (text.empty())
    {
        WriteLog("common", ELogLevel::Notice, "Empty version");
        return version;
    }
    std::vector<std::string_view> parts;
    stlutils::split_view(text, parts, ".");
    if (parts.size() > 3)
        WriteLog("common", ELogLevel::Notice,
                 "Version provided with more than 3 numbers. Be careful, "
                 "comparison is only performed on the 3 first "
                 "numbers");
    std::int32_t* fields[] = {&version.major, &version.minor, &version.patch};
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
        *fields[i] = std::atoi(std::string(parts[i]).c_str());
    return version;
}

} // namespace Corvane
