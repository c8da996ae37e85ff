#include "ipc/SocketLocation.h"

#include "ipc/VTCNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane
{
namespace IPC
{

namespace
{
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Creates every missing component of an absolute path; new folders get mode 0700.
bool MakeFolders(const std::string& path, std::string& error)
{
    for (std::size_t pos = 1; pos <= path.size(); ++pos)
    {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::string RuntimeFolder()
{
    const std::string root = Env("SONICLOOM_ROOT");
    if (!root.empty())
        return WithSlash(root) + "run/";
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime[0] == '/')
        return WithSlash(runtime) + "SonicLoom/";
    std::string cache = Env("XDG_CACHE_HOME");
    if (cache.empty() || cache[0] != '/')
        cache = WithSlash(Env("HOME")) + ".cache";
    return WithSlash(cache) + "SonicLoom/run/";
}
} // namespace

bool SocketLocation::PrepareFolder(std::string& folder, std::string& error)
{
    const std::string path = RuntimeFolder();
    if (path.empty() || path[0] != '/')
    {
        error = "no absolute run-time folder";
        return false;
    }
    if (!MakeFolders(path, error))
        return false;
    struct stat st
    {
    };
    const std::string noSlash = path.substr(0, path.size() - 1);
    if (::lstat(noSlash.c_str(), &st) != 0)
    {
        error = "cannot inspect " + noSlash + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    {
        error = noSlash + " is not a folder owned by this user";
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(noSlash.c_str(), 0700) != 0)
    {
        error = "cannot make " + noSlash + " private: " + std::strerror(errno);
        return false;
    }
    folder = path;
    return true;
}

bool SocketLocation::SocketPath(const std::string& folder, const std::string& serverName, std::string& path,
                                std::string& error)
{
    if (serverName.empty() || serverName == "." || serverName == ".." ||
        serverName.find_first_of(std::string("/\0", 2)) != std::string::npos)
    {
        error = "server name is not a plain name";
        return false;
    }
    const std::string prefix = folder + VTCNames::kSocketPrefix;
    if (prefix.size() >= kMaxPathBytes)
    {
        error = "run-time folder path too long for a socket";
        return false;
    }
    path = (prefix + serverName).substr(0, kMaxPathBytes);
    return true;
}

} // namespace IPC
} // namespace Corvane
