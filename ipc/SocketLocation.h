#pragma once

#include <string>

namespace Corvane
{
namespace IPC
{

// Where the socket transport puts its sockets and lock files: a folder private
// to the user (mode 0700, owned by the user, not a link), so that no other user
// can reach, replace or pre-create a server's socket.
class SocketLocation
{
public:
    // Longest socket path, terminating zero not counted; longer names are cut.
    static constexpr std::size_t kMaxPathBytes = 103;

    // Creates the private folder when missing and checks it. Fills folder (ending
    // with "/") or, on failure, error.
    static bool PrepareFolder(std::string& folder, std::string& error);

    // The socket path of a server: folder + "Corvane." + name, the name cut so
    // that the whole path fits kMaxPathBytes. False for names that are not a plain
    // file name or for a folder too long to hold any name.
    static bool SocketPath(const std::string& folder, const std::string& serverName, std::string& path,
                           std::string& error);
};

} // namespace IPC
} // namespace Corvane
