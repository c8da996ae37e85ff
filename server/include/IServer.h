#pragma once

// The embedded HTTP and event server as the host sees it: created by the server plug-in's
// CreateServer, freed by its DestroyServer, never deleted through this interface.

namespace Corvane::Companion
{

class IService;

class IServer
{
public:
    // port -1: the origin's port, 0: any free port; with fallback a failed bind retries on a free
    // port. Gives the bound port, 0 when nothing could be bound.
    virtual int Start(int port, bool fallback) = 0;
    // 0 stopped, 2 was not running, 1 the HTTP implementation failed while stopping.
    virtual int Stop() = 0;
    virtual bool IsRunning() const = 0;
    // 0; 2 a service of that name is plugged already; 3; 100.
    virtual int Plug(IService& service) = 0;
    // 0; 2 no service of that name is plugged; 3; 100.
    virtual int UnPlug(IService& service) = 0;
    virtual int UnPlugAll() = 0;
    virtual int GetActivePort() const = 0;
    // 0; 1 too many event paths; 3; 4; 101 invalid event path. The payload may be null.
    virtual int Send(char const* path, char const* event, char const* payload) = 0;
    virtual int SendComment(char const* path, char const* event, char const* comment) = 0;

protected:
    ~IServer() = default;
};

} // namespace Corvane::Companion
