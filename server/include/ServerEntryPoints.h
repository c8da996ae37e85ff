#pragma once

// The C entry points of the server plug-in. A host loads "libserver.so", looks these names up
// with dlsym and calls them through the pointer types below.

#include "server/include/ILogger.h"
#include "server/include/IServer.h"

extern "C"
{
    // origin: "http://127.0.0.1:<port>" (loopback only); policy: comma-separated allowed origins.
    // 0 with *server set; otherwise *server is null and the result is 3, 4 or 101.
    int CreateServer(Corvane::Companion::IServer** server, char const* origin, char const* policy,
                     Corvane::Companion::ILogger* logger);
    // Stops and frees the server; gives the stop result. Null does nothing and gives 0.
    int DestroyServer(Corvane::Companion::IServer* server);
}

namespace Corvane::Companion
{
using CreateServerFunction = int (*)(IServer**, char const*, char const*, ILogger*);
using DestroyServerFunction = int (*)(IServer*);
} // namespace Corvane::Companion
