#include "basictools/StandardFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane
{

namespace
{
const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// The test root, "" when the real folders are used.
std::string testRoot()
{
    const char* root = environment("SONICLOOM_ROOT");
    return root != nullptr ? withSlash(root) : std::string();
}

// "$HOME/", or "~/" when HOME is unset (the "~" then stays, as on the original platform).
std::string homeFolder()
{
    const std::string root = testRoot();
    if (!root.empty())
        return root + "home/";
    const char* home = environment("HOME");
    return home != nullptr ? withSlash(home) : std::string("~/");
}

// An XDG base folder: the variable when it holds an absolute path, else its default under home.
std::string xdgFolder(const char* variable, const char* defaultUnderHome)
{
    if (testRoot().empty())
    {
        const char* value = environment(variable);
        if (value != nullptr && value[0] == '/')
            return withSlash(value);
    }
    return homeFolder() + defaultUnderHome;
}

bool makeFolders(const std::string& path, mode_t mode)
{
    for (std::size_t pos = 1; pos <= path.size(); ++pos)
    {
        if (pos == path.size() || path[pos] == '/')
        {
            const std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

// Creates the folder and, for private folders, keeps it to its owner.
std::string ensureFolder(const std::string& path, bool privateFolder)
{
    // Without a home folder the path keeps its "~"; it is never created relative to the current folder.
    if (path.empty() || path[0] != '/')
        return path;
    makeFolders(path, privateFolder ? 0700 : 0755);
    if (privateFolder)
    {
        // Opened without following a link, so a link planted in place of the folder never has its
        // target's mode changed.
        const std::string folder =
            path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
        {
            struct stat info;
            if (::fstat(fd, &info) == 0 && info.st_uid == ::getuid())
                ::fchmod(fd, 0700);
            ::close(fd);
        }
    }
    return path;
}
} // namespace

bool GetStandardFolderPath(std::int32_t index, std::string& path)
{
    if (static_cast<std::uint32_t>(index) > static_cast<std::uint32_t>(StandardFolder::kDocuments))
        return false;
    const std::string root = testRoot();
    switch (index)
    {
    case StandardFolder::kProgramData:
        path = root.empty() ? std::string("/usr/local/share/") : root + "system/";
        break;
    case StandardFolder::kPrograms:
    case StandardFolder::kOtherPrograms:
        path.clear();
        break;
    case StandardFolder::kDesktop:
        path = root.empty() && environment("XDG_DESKTOP_DIR") ? withSlash(environment("XDG_DESKTOP_DIR"))
                                                              : homeFolder() + "Desktop/";
        break;
    case StandardFolder::kDownloads:
        path = root.empty() && environment("XDG_DOWNLOAD_DIR") ? withSlash(environment("XDG_DOWNLOAD_DIR"))
                                                               : homeFolder() + "Downloads/";
        break;
    case StandardFolder::kHome:
        path = homeFolder();
        break;
    case StandardFolder::kRoot:
        path = "/";
        break;
    case StandardFolder::kDocuments:
        path = root.empty() && environment("XDG_DOCUMENTS_DIR") ? withSlash(environment("XDG_DOCUMENTS_DIR"))
                                                                : homeFolder() + "Documents/";
        break;
    }
    return true;
}

std::string GetUserConfigFolder()
{
    return ensureFolder(xdgFolder("XDG_CONFIG_HOME", ".config/") + "SonicLoom/", false);
}

std::string GetUserCacheFolder()
{
    return ensureFolder(xdgFolder("XDG_CACHE_HOME", ".cache/") + "SonicLoom/", true);
}

std::string GetUserLogFolder()
{
    return ensureFolder(xdgFolder("XDG_STATE_HOME", ".local/state/") + "SonicLoom/logs/", false);
}

std::string GetRuntimeFolder()
{
    const std::string root = testRoot();
    if (!root.empty())
        return ensureFolder(root + "run/", true);
    const char* runtime = environment("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return ensureFolder(withSlash(runtime) + "SonicLoom/", true);
    return ensureFolder(GetUserCacheFolder() + "run/", true);
}

} // namespace Corvane
