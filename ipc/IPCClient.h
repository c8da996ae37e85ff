#pragma once

#include "ipc/IPCErrorCode.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane
{
namespace IPC
{

// Client end of the messaging: connects to a named server's socket, sends
// texts, and waits for the reply to a request. Texts the server sends on its
// own go to the message callback, on the client's reader thread.
class IPCClient
{
public:
    using MessageCallback = std::function<void(const std::string&)>;

    // transport: 0 or 1, both served by the local socket. replyTimeoutMs: how
    // long WaitForReply waits (0 waits without limit). privilegedService: the
    // server must run as the system administrator (user id 0). connectNow:
    // connect in the constructor.
    IPCClient(const std::string& clientName, const std::string& serverName, int transport,
              MessageCallback callback, unsigned replyTimeoutMs, bool privilegedService, bool connectNow);
    ~IPCClient();

    IPCClient(const IPCClient&) = delete;
    IPCClient& operator=(const IPCClient&) = delete;

    IPCErrorCode Connect();
    // Closes the connection; a pending wait ends with an error.
    void Cancel();
    bool IsConnected() const;

    // Sends a text without waiting for an answer.
    IPCErrorCode Send(const std::string& message, bool connectFirst);
    // Sends a text that asks for a reply; fetch it with WaitForReply.
    IPCErrorCode SendWithReply(const std::string& message, bool connectFirst);
    // Waits for the reply to the last SendWithReply. On time-out the connection
    // is cancelled and a non-zero code returned.
    IPCErrorCode WaitForReply(std::string& reply);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace IPC
} // namespace Corvane
