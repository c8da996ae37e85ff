#pragma once
// Keeps the agent to one instance per user and data root: a record lock on a file in the user's
// run-time folder (which lies under the data root when one is set). The kernel drops the lock with
// its process, so a crashed agent never blocks the next one.

#include <string>

namespace Corvane
{

class AgentInstanceLock
{
public:
    // The lock file of this user and data root.
    static std::string DefaultPath();
    // The process that holds the lock at path; 0 when none does (or the file cannot be read).
    static int HolderOf(const std::string& path);

    explicit AgentInstanceLock(std::string path);
    ~AgentInstanceLock();
    AgentInstanceLock(const AgentInstanceLock&) = delete;
    AgentInstanceLock& operator=(const AgentInstanceLock&) = delete;

    // True when this process holds the lock now. Otherwise Holder() names the running agent.
    bool Acquire();
    int Holder() const { return holder; }

private:
    std::string path;
    int descriptor = -1;
    int holder = 0;
};

} // namespace Corvane
