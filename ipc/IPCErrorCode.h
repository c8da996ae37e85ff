#pragma once

#include <string>

namespace Corvane
{
namespace IPC
{

// Result of every IPC call: a code (0 is success) and a text for the log.
// Callers mostly test the code; the text says what went wrong.
struct IPCErrorCode
{
    enum Code
    {
        Success = 0,
        NotConnected = 1,      // no connection and none was asked for
        ConnectFailed = 2,     // the server could not be reached or was refused
        SendFailed = 3,        // the frame could not be written
        MessageTooLarge = 4,   // the text exceeds the frame size limit
        NoPendingRequest = 5,  // WaitForReply without a request sent with reply
        Timeout = 6,           // no reply within the reply time-out; the connection was cancelled
        ConnectionInvalid = 7, // the connection broke or was cancelled while waiting
    };

    IPCErrorCode() = default;
    IPCErrorCode(int c, std::string text) : code(c), message(std::move(text)) {}

    explicit operator bool() const { return code != Success; }

    int code = Success;
    std::string message;
};

} // namespace IPC
} // namespace Corvane
