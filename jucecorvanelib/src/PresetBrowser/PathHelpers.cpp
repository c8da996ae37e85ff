#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace Corvane::JuceCorvaneLib
{
namespace fs = std::filesystem;

std::string CanonicalPath(const std::string& path, bool relativeToCurrentDirectory)
{
    std::error_code error;
    const fs::path resolved =
        relativeToCurrentDirectory ? fs::canonical(path, error) : fs::weakly_canonical(path, error);
    if (error)
        return path;
    return resolved.string();
}

std::string RelativePath(const std::string& baseFile, const std::string& path, bool keepLeadingSeparator)
{
    const std::string result = CanonicalPath(path, false);
    std::string parent = baseFile;
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    const auto slash = parent.rfind('/');
    parent = slash == std::string::npos ? std::string() : parent.substr(0, slash);
    const std::string folder = CanonicalPath(parent, true);
    // Only a path inside the folder loses its folder part; anything else stays whole.
    if (folder.empty() || result.size() <= folder.size() || result.compare(0, folder.size(), folder) != 0 ||
        (result[folder.size()] != '/' && folder != "/"))
        return result;
    const std::size_t cut = folder == "/" ? 0 : folder.size();
    return result.substr(keepLeadingSeparator ? cut : cut + 1);
}

bool IsPathInsideFolder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path outer = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
    {
        if (o->empty() && std::next(o) == outer.end())
            break; // a trailing separator
        if (i == inner.end() || *o != *i)
            return false;
    }
    for (; i != inner.end(); ++i)
        if (!i->empty())
            return true;
    return false;
}

} // namespace Corvane::JuceCorvaneLib
