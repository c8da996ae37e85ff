#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Corvane
{
namespace IPC
{

// The listening side of the inter-process messaging: receives the texts that
// clients send and hands each to a message handler together with the session
// of the client that sent it.
class IMessageServer
{
public:
    // One connected client, as the message handler sees it.
    class Session
    {
    public:
        virtual ~Session() = default;
        // The name the client declared in its messages.
        virtual std::string GetClientName() const = 0;
        // Sends a text to the client: the reply when the client waits for one,
        // otherwise a plain message. False when it could not be sent.
        virtual bool Send(const std::string& text) = 0;
    };

    // (session, message text, whether the client waits for a reply)
    using MessageHandler = std::function<void(std::shared_ptr<Session>, const std::string&, bool)>;

    virtual ~IMessageServer() = default;
    virtual bool Start(MessageHandler handler) = 0;
    virtual void Stop() = 0;
};

} // namespace IPC
} // namespace Corvane
