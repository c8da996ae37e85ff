#include "ipc/StartHttpServerCommand.h"
#include "ipc/StopHttpServerCommand.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/SwitchHttpPortReply.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

using namespace Corvane::IPC;
using boost::property_tree::ptree;

namespace
{
ptree Tree(const std::string& json)
{
    ptree tree;
    EXPECT_TRUE(VTCMessage::Parse(json, tree)) << json;
    return tree;
}

ptree Reparse(const VTCMessage& message)
{
    return Tree(message.Serialize());
}
} // namespace

TEST(VTCEnvelope, CommandsRoundTrip)
{
    const std::int64_t stamp = 1767225600; // beyond 32 bits of milliseconds, well within seconds

    for (int port : {0, 1, 8080, 65535})
    {
        const SwitchHttpPortCommand back(Reparse(SwitchHttpPortCommand(port, stamp)));
        EXPECT_TRUE(back.IsValid());
        EXPECT_EQ(back.GetType(), SwitchHttpPortCommand::TypeName());
        EXPECT_EQ(back.GetTimestamp(), stamp);
        EXPECT_EQ(back.GetPort(), port);
    }

    const StartHttpServerCommand start(Reparse(StartHttpServerCommand(stamp)));
    EXPECT_TRUE(start.IsValid());
    EXPECT_EQ(start.GetType(), StartHttpServerCommand::TypeName());
    EXPECT_EQ(start.GetTimestamp(), stamp);

    const StopHttpServerCommand stop(Reparse(StopHttpServerCommand(stamp)));
    EXPECT_TRUE(stop.IsValid());
    EXPECT_EQ(stop.GetTimestamp(), stamp);

    // Every command has its own wire name.
    const std::set<std::string> names = {SwitchHttpPortCommand::TypeName(),
                                         StartHttpServerCommand::TypeName(),
                                         StopHttpServerCommand::TypeName(), VTCNames::kSwitchDevice};
    EXPECT_EQ(names.size(), 4u);
}

TEST(VTCEnvelope, RepliesRoundTrip)
{
    const VTCReply ok(Reparse(VTCReply("switch_device", 5)));
    EXPECT_TRUE(ok.IsValid());
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(ok.GetType(), "switch_device");
    EXPECT_EQ(ok.GetError(), "");

    const VTCReply failed(Reparse(VTCReply(VTCNames::kErrorType, true, "unknown_client", 6)));
    EXPECT_TRUE(failed.IsValid());
    EXPECT_FALSE(failed.IsSuccess());
    EXPECT_EQ(failed.GetType(), "error");
    EXPECT_EQ(failed.GetError(), "unknown_client");
    EXPECT_EQ(failed.GetTimestamp(), 6);

    // The error text is kept for failures only.
    const VTCReply notFailed(Reparse(VTCReply("x", false, "ignored", 7)));
    EXPECT_TRUE(notFailed.IsSuccess());
    EXPECT_EQ(notFailed.GetError(), "");

    const SwitchHttpPortReply port(Reparse(SwitchHttpPortReply(8123, 8)));
    EXPECT_TRUE(port.IsSuccess());
    EXPECT_EQ(port.GetPort(), 8123);
    EXPECT_EQ(port.GetType(), SwitchHttpPortCommand::TypeName());

    const SwitchHttpPortReply noPort(Reparse(SwitchHttpPortReply(0, true, "switch_failed", 9)));
    EXPECT_TRUE(noPort.IsValid());
    EXPECT_FALSE(noPort.IsSuccess());
    EXPECT_EQ(noPort.GetPort(), 0);
    EXPECT_EQ(noPort.GetError(), "switch_failed");
}

TEST(VTCEnvelope, InvalidDocuments)
{
    const struct
    {
        const char* json;
        bool message, reply, portCommand;
    } cases[] = {
        // json                                                                    msg    reply  port
        {R"({"type":"switch_http_port","timestamp":"3","port":"80"})", true, false, true},
        {R"({"timestamp":"3"})", false, false, false},
        {R"({"type":"","timestamp":"3"})", false, false, false},
        {R"({"type":"a"})", false, false, false},
        {R"({"type":"a","timestamp":"soon"})", false, false, false},
        {R"({"type":"a","timestamp":"3","status":"maybe"})", true, false, false},
        {R"({"type":"a","timestamp":"3","status":"success"})", true, true, false},
        {R"({"type":"switch_http_port","timestamp":"3"})", true, false, false},
        {R"({"type":"switch_http_port","timestamp":"3","port":"65536"})", true, false, false},
        {R"({"type":"switch_http_port","timestamp":"3","port":"-1"})", true, false, false},
        {R"({"type":"switch_http_port","timestamp":"3","port":"eighty"})", true, false, false},
        {R"({"type":"start_http_server","timestamp":"3","port":"80"})", true, false, false},
        {R"(["type","timestamp"])", false, false, false},
    };
    for (const auto& c : cases)
    {
        const ptree tree = Tree(c.json);
        EXPECT_EQ(VTCMessage(tree).IsValid(), c.message) << c.json;
        EXPECT_EQ(VTCReply(tree).IsValid(), c.reply) << c.json;
        EXPECT_EQ(SwitchHttpPortCommand(tree).IsValid(), c.portCommand) << c.json;
    }
    EXPECT_FALSE(StopHttpServerCommand(Tree(R"({"type":"start_http_server","timestamp":"3"})")).IsValid());

    ptree tree;
    for (const char* text : {"", "not json", "{\"type\":", "{} trailing"})
        EXPECT_FALSE(VTCMessage::Parse(text, tree)) << text;
}

TEST(VTCEnvelope, DeepNestingIsRefusedBeforeParsing)
{
    // Far below the frame size limit, yet deep enough to exhaust a thread's stack in a recursive reader.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    ptree tree;
    EXPECT_FALSE(VTCMessage::Parse(deep, tree));
    const std::string deepObject = "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}";
    EXPECT_FALSE(VTCMessage::Parse(deepObject, tree));

    // Brackets inside strings do not count, and ordinary nesting passes.
    const std::string quoted = R"({"type":"x","timestamp":"1","note":")" + std::string(100, '[') + R"(\"{"})";
    ASSERT_TRUE(VTCMessage::Parse(quoted, tree));
    EXPECT_EQ(tree.get<std::string>("note"), std::string(100, '[') + "\"{");
    EXPECT_TRUE(VTCMessage::Parse(R"({"a":{"b":{"c":[1,[2,[3]]]}}})", tree));
}
