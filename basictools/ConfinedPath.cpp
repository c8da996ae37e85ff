#include "basictools/ConfinedPath.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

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

std::optional<std::string> ConfinePathUnder(const std::string& folder, const std::string& path)
{
    namespace fs = std::filesystem;
    if (folder.empty() || path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path full = fs::path(path).is_absolute() ? fs::path(path) : base / path;
    const fs::path normal = full.lexically_normal();

    // The folder may itself be reached through a link (the resources folder often is): a path
    // written with either spelling of it is accepted.
    std::error_code error;
    const fs::path canonicalBase = fs::weakly_canonical(base, error);
    for (const fs::path& root : {base, error ? base : canonicalBase})
    {
        const fs::path relative = normal.lexically_relative(root);
        const std::string text = relative.generic_string();
        if (relative.empty() || text == "." || text == ".." || text.rfind("../", 0) == 0)
            continue;
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == '/')
            trimmed.pop_back();
        return ConfineRelativePath(folder, trimmed);
    }
    return std::nullopt;
}

} // namespace Corvane
