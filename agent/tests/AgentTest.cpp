#include "agent/src/HttpApiHost.h"
#include "agent/src/SonicLoomAgentController.h"
#include "agent/tests/AgentFixture.h"

#include "ipc/IPCClient.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/SwitchHttpPortReply.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCReply.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Corvane;
namespace fs = std::filesystem;

namespace
{
class AgentTest : public AgentFixture
{
protected:
    nlohmann::json ReadConfig() const { return nlohmann::json::parse(ReadConfigText()); }
};

// A loopback port held by this test, so that binding it fails.
struct BusyPort
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    BusyPort()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(fd, 1);
        socklen_t length = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~BusyPort() { close(fd); }
};
} // namespace

TEST_F(AgentTest, StartServesOnAFreePortAndRewritesTheConfig)
{
    WriteConfig(R"({"zkeep": [1, 2], "enabled": true, "port": 0})");
    HttpApiHost host(1, folder);
    const int port = host.Start(nullptr);
    ASSERT_GT(port, 0);
    EXPECT_EQ(host.GetActivePort(), port);
    const std::string text = ReadConfigText();
    EXPECT_EQ(text, "{\n  \"enabled\": true,\n  \"port\": " + std::to_string(port) +
                        ",\n  \"zkeep\": [\n    1,\n    2\n  ]\n}");
    // A second start changes nothing, not even the file.
    EXPECT_EQ(host.StartServer(-1, true), 0);
    EXPECT_TRUE(log.Contains("Http server is already running."));
    EXPECT_EQ(ReadConfigText(), text);
}

TEST_F(AgentTest, ConfigCasesDecideWhetherAndWhereTheServerStarts)
{
    {
        WriteConfig(R"({"port": 0})");
        HttpApiHost host(1, folder);
        EXPECT_EQ(host.Start(nullptr), -1);
        EXPECT_TRUE(log.Contains("Config value 'enabled' not found."));
        EXPECT_FALSE(host.IsServerRunning());
    }
    {
        BusyPort busy;
        WriteConfig(R"({"enabled": true, "port": )" + std::to_string(busy.port) + "}");
        HttpApiHost host(1, folder);
        const int port = host.Start(nullptr);
        EXPECT_GT(port, 0);
        EXPECT_NE(port, busy.port);
        EXPECT_EQ(ReadConfig()["port"], port);
        host.StopServer();
        // Without fall-back a busy port fails, and the file says so.
        EXPECT_EQ(host.StartServer(busy.port, false), 0);
        EXPECT_EQ(ReadConfig()["enabled"], false);
        EXPECT_EQ(ReadConfig()["port"], -1);
    }
}

TEST_F(AgentTest, CorruptConfigIsReportedAndReplacedByDefaults)
{
    WriteConfig("{\"enabled\": tru");
    HttpApiHost host(1, folder);
    EXPECT_EQ(host.GetHttpApiConfigValue("enabled", 7), 0);
    EXPECT_TRUE(log.Contains("is not valid JSON; replaced by the defaults."));
    EXPECT_EQ(ReadConfig(), nlohmann::json({{"enabled", false}, {"port", 0}}));

    WriteConfig("[1]");
    EXPECT_TRUE(host.SetHttpApiConfigPort(5));
    EXPECT_EQ(ReadConfig(), nlohmann::json({{"enabled", false}, {"port", 5}}));

    // The agent never creates the file.
    fs::remove(folder + "config.json");
    EXPECT_FALSE(host.SetHttpApiConfigPort(6));
    EXPECT_TRUE(log.Contains("Set config port failed."));
    EXPECT_FALSE(fs::exists(folder + "config.json"));
}

TEST_F(AgentTest, MissingPluginMeansNoServer)
{
    const struct
    {
        const char* library;
        const char* logged;
    } cases[] = {
        {"libserver.so", "Http server creation failed."},
        {"libhttploom.so", "Loom http service creation failed."},
    };
    WriteConfig(R"({"enabled": true, "port": 0})");
    for (const auto& c : cases)
    {
        const std::string removed = folder + c.library + ".away";
        fs::rename(folder + c.library, removed);
        {
            HttpApiHost host(1, folder);
            EXPECT_EQ(host.Start(nullptr), -1) << c.library;
            EXPECT_TRUE(log.Contains(c.logged)) << c.library;
            EXPECT_FALSE(host.IsServerRunning()) << c.library;
        }
        fs::rename(removed, folder + c.library);
    }
    EXPECT_TRUE(log.Contains("Http server library not found."));
}

TEST(AgentEventThreadRule, ConnectedInterfacesDecide)
{
    struct Case
    {
        std::vector<std::uint16_t> ids;
        bool runs;
    };
    const Case cases[] = {
        {{}, false},
        {{0xAF04}, true},
        {{0xAF04, 0xAF20}, false},
        {{0xAF20, 0xAF21}, true},
        {{0xAF20}, true},
        {{0xAF20, 0xAF21, 0xAF21}, false},
        {{0xAF02}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SonicLoomAgentController::ShouldRunEventThread(c.ids), c.runs) << c.ids.size();
}

TEST_F(AgentTest, IpcCommandsOfTheControlCenter)
{
    WriteConfig(R"({"enabled": true, "port": 0})");
    SonicLoomAgentController::Options options;
    options.httpApiFolder = folder;
    options.pumpPeriod = std::chrono::milliseconds(5);
    {
        SonicLoomAgentController controller(options);
        controller.Init("", true, false);
        const int active = controller.GetHttpApi().GetActivePort();
        ASSERT_GT(active, 0);

        // Every request is answered: the time-out only bounds a failure, and moving the server to
        // another port takes seconds on an instrumented build of a busy machine.
        auto request = [](const std::string& client, const std::string& text)
        {
            IPC::IPCClient ipc(client, "SlccAgentServer", 1, nullptr, 15000, false, false);
            std::string reply;
            if (ipc.SendWithReply(text, true) || ipc.WaitForReply(reply))
                return boost::property_tree::ptree();
            boost::property_tree::ptree tree;
            IPC::VTCMessage::Parse(reply, tree);
            return tree;
        };
        const std::string switchToActive =
            IPC::SwitchHttpPortCommand(active, IPC::VTCMessage::CurrentTimestamp()).Serialize();
        EXPECT_EQ(IPC::SwitchHttpPortReply(request("SlccClient", switchToActive)).GetPort(), active);
        EXPECT_EQ(IPC::VTCReply(request("Other", switchToActive)).GetError(), "unknown_client");
        EXPECT_EQ(IPC::VTCReply(request("SlccClient", "{garbage")).GetError(), "unparseable_message");
        // A switch without a port number moves nothing.
        std::string noPort = switchToActive;
        noPort.replace(noPort.find(std::to_string(active)), std::to_string(active).size(), "abc");
        EXPECT_EQ(IPC::VTCReply(request("SlccClient", noPort)).GetError(), "invalid_message") << noPort;
        EXPECT_EQ(ReadConfig()["port"], active);
        EXPECT_EQ(controller.GetHttpApi().GetActivePort(), active);

        // A move to a port another socket holds is a failure, not a success on port 0.
        {
            BusyPort busy;
            const IPC::SwitchHttpPortReply refused(request(
                "SlccClient",
                IPC::SwitchHttpPortCommand(busy.port, IPC::VTCMessage::CurrentTimestamp()).Serialize()));
            EXPECT_EQ(refused.GetError(), "port_switch_failed");
            EXPECT_EQ(refused.GetPort(), 0);
            EXPECT_FALSE(controller.GetHttpApi().IsServerRunning());
        }

        // A move to any free port answers the new port and records it.
        const std::string switchToFree =
            IPC::SwitchHttpPortCommand(0, IPC::VTCMessage::CurrentTimestamp()).Serialize();
        const int moved = IPC::SwitchHttpPortReply(request("SlccClient", switchToFree)).GetPort();
        EXPECT_GT(moved, 0);
        EXPECT_EQ(ReadConfig()["port"], moved);

        controller.UpdateEventThread({0xAF04});
        EXPECT_TRUE(controller.IsEventThreadRunning());
        controller.UpdateEventThread({0xAF04, 0xAF02});
        EXPECT_FALSE(controller.IsEventThreadRunning());
        controller.UpdateEventThread({0xAF20, 0xAF21});
    }
    // An orderly end leaves the server off for the next start.
    EXPECT_EQ(ReadConfig()["enabled"], false);
}
