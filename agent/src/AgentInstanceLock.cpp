#include "agent/src/AgentInstanceLock.h"

#include "basictools/StandardFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Corvane
{
namespace
{
// A write lock on the whole file.
struct flock WholeFile(short type)
{
    struct flock region = {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 0;
    return region;
}

int HolderThrough(int descriptor)
{
    struct flock region = WholeFile(F_WRLCK);
    if (::fcntl(descriptor, F_GETLK, &region) != 0 || region.l_type == F_UNLCK)
        return 0;
    return region.l_pid;
}
} // namespace

std::string AgentInstanceLock::DefaultPath()
{
    return GetRuntimeFolder() + "agent.lock";
}

int AgentInstanceLock::HolderOf(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return 0;
    const int pid = HolderThrough(descriptor);
    ::close(descriptor);
    return pid;
}

AgentInstanceLock::AgentInstanceLock(std::string path) : path(std::move(path)) {}

AgentInstanceLock::~AgentInstanceLock()
{
    // Closing the file releases the lock; the file stays for the next agent.
    if (descriptor >= 0)
        ::close(descriptor);
}

bool AgentInstanceLock::Acquire()
{
    holder = 0;
    if (descriptor < 0)
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    // The other agent may end between the refused lock and the question who holds it: try again.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        struct flock region = WholeFile(F_WRLCK);
        if (::fcntl(descriptor, F_SETLK, &region) == 0)
        {
            holder = static_cast<int>(::getpid());
            // The holder's id, for whoever looks at the file.
            const std::string text = std::to_string(holder) + "\n";
            [[maybe_unused]] const bool noted =
                ::ftruncate(descriptor, 0) == 0 &&
                ::pwrite(descriptor, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
            return true;
        }
        holder = HolderThrough(descriptor);
        if (holder != 0)
            return false;
    }
    return false;
}

} // namespace Corvane
