#include "basictools/stlutils/PathUtils.h"

namespace Corvane::stlutils
{

std::string get_parent_folder(const std::string& path)
{
    const std::size_t keep = path.find_last_not_of("/\\");
    if (keep == std::string::npos)
        return std::string();
    const std::size_t slash = path.rfind('/', keep);
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash);
}

std::string get_file_name(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string remove_extension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot))
        return path;
    return path.substr(0, dot);
}

std::string get_extension(std::string path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || slash < dot))
        return path.substr(dot);
    return path;
}

} // namespace Corvane::stlutils
