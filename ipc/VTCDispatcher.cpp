#include "ipc/VTCDispatcher.h"

#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"
#include "logging/Log.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace IPC
{

VTCDispatcher::VTCDispatcher(std::string expectedClient) : expectedClient(std::move(expectedClient)) {}

void VTCDispatcher::On(const std::string& type, CommandHandler handler)
{
    handlers[type] = std::move(handler);
}

bool VTCDispatcher::SendError(IMessageServer::Session& session, const std::string& text)
{
    const VTCReply reply(VTCNames::kErrorType, true, text, VTCMessage::CurrentTimestamp());
    return session.Send(reply.Serialize());
}

void VTCDispatcher::Handle(const std::shared_ptr<IMessageServer::Session>& session, const std::string& text,
                           bool wantsReply) const
{
    if (!session)
        return;
    try
    {
        const std::string client = session->GetClientName();
        if (client != expectedClient)
        {
            WriteLog("internal", ELogLevel::Error, "Client is unknown: " + client);
            if (wantsReply)
                SendError(*session, VTCNames::kUnknownClient);
            return;
        }
        boost::property_tree::ptree tree;
        if (!VTCMessage::Parse(text, tree))
        {
            WriteLog("internal", ELogLevel::Error, "Received message is unparseable.");
            if (wantsReply)
                SendError(*session, VTCNames::kUnparseableMessage);
            return;
        }
        const VTCMessage message(tree);
        if (!message.IsValid())
        {
            WriteLog("internal", ELogLevel::Error, "Received message is invalid.");
            if (wantsReply)
                SendError(*session, VTCNames::kInvalidMessage);
            return;
        }
        const auto found = handlers.find(message.GetType());
        if (found == handlers.end())
        {
            WriteLog("internal", ELogLevel::Error, "Command is unknown: " + message.GetType());
            if (wantsReply)
                SendError(*session, VTCNames::kUnknownCommand);
            return;
        }
        found->second(session, tree, message, wantsReply);
    }
    catch (const std::exception& e)
    {
        WriteLog("internal", ELogLevel::Error,
                 std::string("Exception while processing interprocess message !!!!\n") + e.what());
    }
    catch (...)
    {
        WriteLog("internal", ELogLevel::Error, "Exception while processing interprocess message !!!!");
    }
}

} // namespace IPC
} // namespace Corvane
