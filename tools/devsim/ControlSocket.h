#pragma once

#include <string>

namespace Corvane::DevSim
{

// The simulator's control channel for programs that cannot call its C functions (a running
// agent or control center in a demo): a local stream socket taking one text command per
// line and answering one line, "ok ..." or "error ...". The commands are listed in the README.
class ControlSocket
{
public:
    // Listens at path (a socket file left by an earlier run is replaced, any other file is
    // not); false when the socket cannot be made.
    static bool Start(const std::string& path, std::string& error);
    // The listening socket at path, made as Start makes it (owner only); -1 with a reason.
    static int Bind(const std::string& path, std::string& error);
    // Runs one command line and returns the answer line (without the new line).
    static std::string Execute(const std::string& line);
};

} // namespace Corvane::DevSim
