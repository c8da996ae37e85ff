#include "ipc/SocketLocation.h"

#include "basictools/StandardFolders.h"
#include "ipc/VTCNames.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane
{
namespace IPC
{

bool SocketLocation::PrepareFolder(std::string& folder, std::string& error)
{
    const std::string path = GetRuntimeFolder();
    if (path.empty() || path[0] != '/')
    {
        error = "no absolute run-time folder";
        return false;
    }
    struct stat st = {};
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
