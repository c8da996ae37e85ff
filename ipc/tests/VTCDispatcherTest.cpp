
#include "ipc/VTCDispatcher.h"
#include "ipc/IPCClient.h"
#include "ipc/IPCServer.h"
#include "ipc/StartHttpServerCommand.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/SwitchHttpPortReply.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"
#include "testsupport/TempFolder.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <atomic>

using namespace Corvane::IPC;
using boost::property_tree::ptree;

namespace
{
// The agent's side in miniature: answers the port switch, and a start command that
// throws, behind the dispatcher.
class VTCDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher.On(SwitchHttpPortCommand::TypeName(),
                      [this](const std::shared_ptr<IMessageServer::Session>& session, const ptree& tree,
                             const VTCMessage&, bool)
                      {
                          ++executed;
                          const SwitchHttpPortCommand command(tree);
                          session->Send(SwitchHttpPortReply(command.GetPort() + 1, 0).Serialize());
                      });
        dispatcher.On(
            StartHttpServerCommand::TypeName(),
            [this](const std::shared_ptr<IMessageServer::Session>&, const ptree&, const VTCMessage&, bool)
            {
                ++executed;
                throw std::runtime_error("port in use");
            });
        ASSERT_TRUE(server.Start([this](std::shared_ptr<IMessageServer::Session> s, const std::string& text,
                                        bool wantsReply) { dispatcher.Handle(s, text, wantsReply); }));
    }

    // The reply text, or "" when none came within the client's time-out (in ms).
    static std::string Ask(const std::string& clientName, const std::string& text, unsigned timeoutMs = 300)
    {
        IPCClient client(clientName, VTCNames::kAgentServer, 1, nullptr, timeoutMs, false, false);
        std::string reply;
        if (client.SendWithReply(text, true).code != 0 || client.WaitForReply(reply).code != 0)
            return "";
        return reply;
    }

    static std::string ErrorText(const std::string& reply)
    {
        ptree tree;
        if (!VTCMessage::Parse(reply, tree))
            return "<no reply>";
        const VTCReply parsed(tree);
        EXPECT_TRUE(parsed.IsValid());
        EXPECT_FALSE(parsed.IsSuccess());
        EXPECT_EQ(parsed.GetType(), "error");
        return parsed.GetError();
    }

    Corvane::Testing::TempFolder root{"ipc-test", Corvane::Testing::TempFolder::AsRoot::Yes};
    VTCDispatcher dispatcher{VTCNames::kControlCenterClient};
    IPCServer server{VTCNames::kAgentServer, IPCServer::TransportSocket};
    std::atomic<int> executed{0};
};
} // namespace

TEST_F(VTCDispatcherTest, ErrorRepliesForEveryRejectedMessage)
{
    const std::string valid = SwitchHttpPortCommand(8080, 1).Serialize();
    const struct
    {
        const char* client;
        std::string text;
        const char* error;
    } cases[] = {
        {"Foo", valid, "unknown_client"},
        {"slccclient", valid, "unknown_client"}, // names are compared exactly
        {"SlccClient", "this is not json", "unparseable_message"},
        {"SlccClient", "", "unparseable_message"},
        {"SlccClient", std::string(100000, '[') + std::string(100000, ']'), "unparseable_message"},
        {"SlccClient", R"({"timestamp":"1"})", "invalid_message"},
        {"SlccClient", R"({"type":"reboot","timestamp":"1"})", "unknown_command"},
    };
    // Every case gets a reply: the time-out only bounds a failure, and reading 200 kB of nesting
    // takes a while on an instrumented build.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorText(Ask(c.client, c.text, 10000)), c.error) << c.client << " " << c.text;
    EXPECT_EQ(executed, 0);
}

TEST_F(VTCDispatcherTest, KnownCommandReachesItsHandler)
{
    ptree tree;
    ASSERT_TRUE(VTCMessage::Parse(Ask("SlccClient", SwitchHttpPortCommand(8080, 1).Serialize()), tree));
    const SwitchHttpPortReply reply(tree);
    EXPECT_TRUE(reply.IsSuccess());
    EXPECT_EQ(reply.GetPort(), 8081);
}

TEST_F(VTCDispatcherTest, NoErrorReplyWhenNoneIsAwaitedAndNoneAfterAnException)
{
    IPCClient client("Foo", VTCNames::kAgentServer, 1, nullptr, 300, false, false);
    // Rejected plain messages get no answer; the request after them gets its own.
    ASSERT_EQ(client.Send("garbage", true).code, 0);
    ASSERT_EQ(client.Send(SwitchHttpPortCommand(1, 1).Serialize(), true).code, 0);
    std::string reply;
    ASSERT_EQ(client.SendWithReply("garbage", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(ErrorText(reply), "unknown_client");

    // A handler that throws is logged; the requester is left without a reply.
    EXPECT_EQ(Ask("SlccClient", StartHttpServerCommand(1).Serialize()), "");
    EXPECT_EQ(executed, 1);
    // The server goes on serving.
    EXPECT_NE(Ask("SlccClient", SwitchHttpPortCommand(1, 1).Serialize()), "");
}
