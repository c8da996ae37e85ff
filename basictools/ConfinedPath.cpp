#include "basictools/ConfinedPath.h"

#include <cerrno>
#include <sys/stat.h>

namespace Corvane
{

namespace
{

// A component that exists and is a link, or that cannot be looked at for another reason than
// being absent, is refused.
bool IsSafeStep(const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return !S_ISLNK(status.st_mode);
}

std::string Joined(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path.append(name.data(), name.size());
    return path;
}

} // namespace

bool IsPlainPathComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> ConfineName(const std::string& folder, std::string_view name)
{
    if (folder.empty() || !IsPlainPathComponent(name))
        return std::nullopt;
    std::string path = Joined(folder, name);
    if (!IsSafeStep(path))
        return std::nullopt;
    return path;
}

std::optional<std::string> ConfineRelativePath(const std::string& folder, std::string_view relative)
{
    if (folder.empty() || relative.empty())
        return std::nullopt;
    std::string path = folder;
    std::size_t start = 0;
    while (start <= relative.size())
    {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos)
            slash = relative.size();
        const std::string_view component = relative.substr(start, slash - start);
        if (!IsPlainPathComponent(component))
            return std::nullopt;
        path = Joined(path, component);
        if (!IsSafeStep(path))
            return std::nullopt;
        start = slash + 1;
    }
    return path;
}

} // namespace Corvane
