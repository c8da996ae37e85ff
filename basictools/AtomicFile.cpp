#include "basictools/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane
{

namespace
{

constexpr char kTemporaryMark[] = ".tmp-";

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty())
    {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries are named "<name>.tmp-<pid>-<suffix>"; older ones "<name>.tmp-XXXXXX". A
// temporary is stale when the process that made it is gone: it was killed before its rename.
bool IsStale(const std::string& suffix)
{
    const std::size_t dash = suffix.find('-');
    if (dash == std::string::npos)
    {
        return suffix.size() == 6;
    }
    char* end = nullptr;
    const long pid = std::strtol(suffix.c_str(), &end, 10);
    if (end != suffix.c_str() + dash || pid <= 0)
    {
        return false;
    }
    return pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
    {
        return;
    }
    const std::string prefix = name + kTemporaryMark;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string entryName = entry->d_name;
        if (entryName.size() > prefix.size() && entryName.compare(0, prefix.size(), prefix) == 0 &&
            IsStale(entryName.substr(prefix.size())))
        {
            ::unlinkat(::dirfd(directory), entryName.c_str(), 0);
        }
    }
    ::closedir(directory);
}

std::string TemporaryPrefix(const std::string& path)
{
    return path + kTemporaryMark + std::to_string(::getpid()) + "-";
}

// Gives the unnamed file a name beside the target, so that a rename can replace the target.
bool LinkUnnamed(int fd, const std::string& path, std::string& temporary)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        temporary = TemporaryPrefix(path) + std::to_string(random() % 1000000000u);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
        {
            return true;
        }
        if (errno != EEXIST)
        {
            return false;
        }
    }
    return false;
}

// Writes the content to a new file beside the target and gives its name. The file stays unnamed
// while it is written, where the file system can do that: a process killed meanwhile leaves
// nothing behind.
bool WriteTemporary(const std::string& path, std::string_view content, mode_t mode, std::string& temporary)
{
    const int unnamed = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0)
    {
        bool ok = ::fchmod(unnamed, mode) == 0 && WriteAll(unnamed, content) && ::fsync(unnamed) == 0;
        ok = ok && LinkUnnamed(unnamed, path, temporary);
        ok = ::close(unnamed) == 0 && ok;
        if (ok)
        {
            return true;
        }
        if (!temporary.empty())
        {
            ::unlink(temporary.c_str());
        }
    }
    temporary = TemporaryPrefix(path) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
    {
        temporary.clear();
        return false;
    }
    // mkstemp creates 0600.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
    {
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content)
{
    return WriteFileAtomically(path, content, nullptr);
}

bool WriteFileAtomically(const std::string& path, std::string_view content,
                         const std::function<bool(const std::string& temporary)>& check)
{
    if (path.empty() || path.back() == '/')
    {
        return false;
    }
    // What a process killed between naming and renaming left behind goes first.
    RemoveStaleTemporaries(FolderOf(path), NameOf(path));
    // Keep the mode of the file being replaced, else the usual 0644.
    struct stat existing
    {
    };
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    std::string temporary;
    if (!WriteTemporary(path, content, mode, temporary))
    {
        return false;
    }
    bool checked = true;
    if (check)
    {
        try
        {
            checked = check(temporary);
        }
        catch (...)
        {
            checked = false;
        }
    }
    if (!checked || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Corvane
