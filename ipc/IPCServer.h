#pragma once

#include "ipc/IMessageServer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

namespace Corvane
{
namespace IPC
{

// Server end of the messaging between the control center and the agent. Listens
// on a stream socket in the user's private run-time folder and calls the message
// handler on its own thread, one message at a time, in arrival order.
class IPCServer : public IMessageServer
{
public:
    // Transport kinds of the callers; both are served by the local socket.
    enum Transport
    {
        TransportXpc = 0,
        TransportSocket = 1,
    };

    struct Options
    {
        std::size_t maxMessageBytes;
        // A client that does not read its replies cannot hold the server longer than this.
        int sendTimeoutMs;
        // Only peers running under this user id are served.
        uid_t allowedUid;
        Options();
    };

    IPCServer(const std::string& name, int transport);
    IPCServer(const std::string& name, int transport, const Options& options);
    ~IPCServer() override;

    IPCServer(const IPCServer&) = delete;
    IPCServer& operator=(const IPCServer&) = delete;

    // Starts listening; false (and logged) when the socket cannot be set up or
    // another server of this name runs.
    bool Start(MessageHandler handler) override;
    // Stops listening and waits for the server's thread. The handler is not
    // called after Stop returns.
    void Stop() override;

    bool IsListening() const;
    // Path of the socket once Start succeeded.
    std::string GetSocketPath() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace IPC
} // namespace Corvane
