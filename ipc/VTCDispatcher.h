#pragma once

#include "ipc/IMessageServer.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Corvane
{
namespace IPC
{

class VTCMessage;

// The common front of the programs' IPC message handlers: accepts only the one
// expected client, parses the JSON envelope, answers the error cases and hands
// each known command to its handler. Used as an IPCServer message handler.
class VTCDispatcher
{
public:
    // (session, parsed message tree, its envelope, whether the client waits for a reply)
    using CommandHandler = std::function<void(const std::shared_ptr<IMessageServer::Session>&,
                                              const boost::property_tree::ptree&, const VTCMessage&, bool)>;

    explicit VTCDispatcher(std::string expectedClient);

    // Registers the handler of a command type name.
    void On(const std::string& type, CommandHandler handler);

    void Handle(const std::shared_ptr<IMessageServer::Session>& session, const std::string& text,
                bool wantsReply) const;

    // Sends an error reply ("error", failed, the text, now) through the session.
    static bool SendError(IMessageServer::Session& session, const std::string& text);

private:
    std::string expectedClient;
    std::map<std::string, CommandHandler> handlers;
};

} // namespace IPC
} // namespace Corvane
