#include "server/include/ServerEntryPoints.h"
#include "server/src/Server.h"
#include "server/tests/RecordingLogger.h"
#include "server/tests/StreamClient.h"
#include "server/tests/TestServices.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

namespace Corvane::Companion
{
namespace
{

using Testing::EchoService;
using Testing::RecordingLogger;
using Testing::StreamClient;

constexpr char kEvents[] = "/api/v1/events";

// The plug-in as the agent loads it: by file, through its two C entry points.
class Plugin
{
public:
    Plugin()
    {
        handle_ = dlopen(SL_SERVER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr)
            return;
        create = reinterpret_cast<CreateServerFunction>(dlsym(handle_, "CreateServer"));
        destroy = reinterpret_cast<DestroyServerFunction>(dlsym(handle_, "DestroyServer"));
    }
    ~Plugin()
    {
        if (handle_ != nullptr)
            dlclose(handle_);
    }

    CreateServerFunction create = nullptr;
    DestroyServerFunction destroy = nullptr;

private:
    void* handle_ = nullptr;
};

class PluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(plugin_.create, nullptr);
        ASSERT_NE(plugin_.destroy, nullptr);
    }

    // A running server created through the plug-in; destroyed with the fixture.
    IServer& StartServer(char const* policy = "")
    {
        IServer* server = nullptr;
        EXPECT_EQ(plugin_.create(&server, "http://127.0.0.1:0", policy, &log_), 0);
        servers_.emplace_back(server, plugin_.destroy);
        port_ = server->Start(0, false);
        EXPECT_GT(port_, 0);
        return *server;
    }

    httplib::Client Client() const { return httplib::Client("127.0.0.1", port_); }

    Plugin plugin_;
    RecordingLogger log_;
    std::vector<std::unique_ptr<IServer, DestroyServerFunction>> servers_;
    int port_ = 0;
};

TEST_F(PluginTest, CreateServerAcceptsOnlyLoopbackOrigins)
{
    struct
    {
        char const* origin;
        int result;
    } const cases[] = {
        {"http://127.0.0.1:0", 0},
        {"http://localhost:8080", 0},
        {"https://127.0.0.1:0", 0},
        {"ftp://x", 101},
        {"http:/127.0.0.1:0", 101},
        {"http://", 101},
        {"", 101},
        {"http://0.0.0.0:0", 101},
        {"http://192.168.1.20:0", 101},
        {"http://127.0.0.1.evil.example:0", 101},
    };
    for (auto const& c : cases)
    {
        IServer* server = reinterpret_cast<IServer*>(0x1);
        EXPECT_EQ(plugin_.create(&server, c.origin, "", nullptr), c.result) << c.origin;
        EXPECT_EQ(server == nullptr, c.result != 0) << c.origin;
        EXPECT_EQ(plugin_.destroy(server), c.result == 0 ? 2 : 0) << c.origin;
    }
    IServer* server = nullptr;
    EXPECT_EQ(plugin_.create(&server, "ftp://x", "", &log_), 101);
    EXPECT_TRUE(
        log_.Has("error Server: Invalid origin. Invalid scheme. Supported schemes are: http and https."));
    EXPECT_EQ(plugin_.create(&server, "http://127.0.0.1:0", "http://a.test,ftp://b", &log_), 101);
    EXPECT_EQ(server, nullptr);
}

TEST_F(PluginTest, NeverStartedServerHasNothingToStop)
{
    IServer* server = nullptr;
    ASSERT_EQ(plugin_.create(&server, "http://127.0.0.1:0", nullptr, &log_), 0);
    EXPECT_FALSE(server->IsRunning());
    EXPECT_EQ(server->Stop(), 2);
    EXPECT_TRUE(log_.Has("info Server: Nothing to stop: server is not running."));
    EXPECT_EQ(plugin_.destroy(server), 2);
    EXPECT_EQ(plugin_.destroy(nullptr), 0);
}

// Local addresses that listen on a port, from the kernel's table ("0100007F" is 127.0.0.1).
std::vector<std::string> ListeningAddresses(int port)
{
    std::vector<std::string> addresses;
    for (char const* table : {"/proc/net/tcp", "/proc/net/tcp6"})
    {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
        {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            std::size_t const colon = local.rfind(':');
            if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port)
                addresses.push_back(local.substr(0, colon));
        }
    }
    return addresses;
}

TEST_F(PluginTest, StartsOnLoopbackAndStopsOnce)
{
    IServer& server = StartServer();
    EXPECT_EQ(server.GetActivePort(), port_);
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(ListeningAddresses(port_), std::vector<std::string>{"0100007F"});
    std::string const bound = "info Server: Server bound to port " + std::to_string(port_) + ".";
    EXPECT_TRUE(log_.Has(bound));
    EXPECT_TRUE(log_.Has("info Server: Server is starting."));

    EXPECT_EQ(server.Start(0, true), port_);
    EXPECT_TRUE(log_.Has("error Server: Cannot start server: it is already running."));

    EXPECT_EQ(server.Stop(), 0);
    EXPECT_TRUE(log_.Has("info Server: Server stopped."));
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.GetActivePort(), 0);
    EXPECT_TRUE(ListeningAddresses(port_).empty());
    EXPECT_EQ(server.Stop(), 2);

    // A stopped server starts again and answers.
    port_ = server.Start(-1, false);
    ASSERT_GT(port_, 0);
    EXPECT_EQ(Client().Get("/none")->status, 404);
}

TEST_F(PluginTest, TakenPortFailsOrFallsBack)
{
    StartServer();
    int const taken = port_;
    IServer* second = nullptr;
    ASSERT_EQ(plugin_.create(&second, "http://127.0.0.1:0", "", &log_), 0);
    std::unique_ptr<IServer, DestroyServerFunction> owner(second, plugin_.destroy);

    // The port stays ours alone: no second listener may share it.
    EXPECT_EQ(second->Start(taken, false), 0);
    EXPECT_TRUE(log_.Has("info Server: Server bound to port 0."));
    EXPECT_FALSE(second->IsRunning());
    int const fallback = second->Start(taken, true);
    EXPECT_GT(fallback, 0);
    EXPECT_NE(fallback, taken);
}

TEST_F(PluginTest, ServantsAnswerOnTheirRoutesUntilUnplugged)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    EXPECT_EQ(server.Plug(service), 2);

    auto client = Client();
    auto answer = client.Get("/x/42");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "42");

    int const calls = service.calls;
    EXPECT_EQ(server.UnPlug(service), 0);
    EXPECT_EQ(server.UnPlug(service), 2);
    EXPECT_EQ(client.Get("/x/42")->status, 404);
    EXPECT_EQ(service.calls, calls);

    ASSERT_EQ(server.Plug(service), 0);
    EXPECT_EQ(client.Get("/x/7")->body, "7");

    // A service is known by its name: another object of that name unplugs it.
    EchoService namesake;
    EXPECT_EQ(server.UnPlug(namesake), 0);
    EXPECT_EQ(client.Get("/x/7")->status, 404);
    EXPECT_EQ(server.UnPlugAll(), 0);
}

TEST_F(PluginTest, ServantWithoutRouteKindStopsPlugging)
{
    IServer& server = StartServer();
    EchoService service("reserved", true);
    EXPECT_EQ(server.Plug(service), 100);
    auto client = Client();
    EXPECT_EQ(client.Get("/x/1")->status, 200);
    EXPECT_EQ(client.Get("/throw")->status, 404);
    EXPECT_EQ(server.UnPlug(service), 100);
    EXPECT_EQ(client.Get("/x/1")->status, 404);
    EXPECT_EQ(server.UnPlugAll(), 0);
}

TEST_F(PluginTest, AdaptersCarryRequestAndResponse)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    auto client = Client();

    auto echoed = client.Put("/echo?q=1&q=2", {{"TARGETED-DEVICE", "SN9"}}, "{\"a\":1}", "application/json");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->body, "{\"a\":1}|1|SN9|/echo");
    EXPECT_EQ(echoed->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(client.Put("/echo", "", "application/json")->body, "(null)|(null)|(null)|/echo");

    auto status = client.Get("/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 403);
    EXPECT_EQ(status->get_header_value_count("X-Twice"), 2u);
}

TEST_F(PluginTest, RequestsForOtherHostsOrOriginsAreRefused)
{
    IServer& server = StartServer("http://127.0.0.1:3000");
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    std::string const port = std::to_string(port_);
    struct
    {
        char const* header;
        std::string value;
        int status;
    } const cases[] = {
        {"Host", "evil.example", 403},
        {"Host", "evil.example:" + port, 403},
        {"Host", "127.0.0.1:" + std::to_string(port_ + 1), 403},
        {"Host", "127.0.0.1", 403},
        {"Host", "LocalHost:" + port, 200},
        {"Origin", "http://evil.example", 403},
        {"Origin", "null", 403},
        {"Origin", "http://127.0.0.1:3000", 200},
        // A browser marks what a page of another site sends, even a GET without Origin.
        {"Sec-Fetch-Site", "cross-site", 403},
        {"Sec-Fetch-Site", "same-site", 403},
        {"Sec-Fetch-Site", "same-origin", 200},
        {"Sec-Fetch-Site", "none", 200},
    };
    auto client = Client();
    for (auto const& c : cases)
    {
        int const calls = service.calls;
        auto answer = client.Get("/x/1", {{c.header, c.value}});
        ASSERT_TRUE(answer) << c.value;
        EXPECT_EQ(answer->status, c.status) << c.header << ": " << c.value;
        EXPECT_EQ(service.calls - calls, c.status == 200 ? 1 : 0) << c.value;
    }
    auto allowed = client.Get("/x/1", {{"Origin", "http://127.0.0.1:3000"}});
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:3000");
}

TEST_F(PluginTest, PermissivePolicyGivesNoCrossOriginHeader)
{
    IServer& server = StartServer("*");
    EXPECT_TRUE(log_.Has("warning CorsPolicy: Permissive policy not allowed in Release mode. Force switch to "
                         "restrictive policy."));
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    ASSERT_EQ(server.Send(kEvents, "update", nullptr), 0);
    auto client = Client();
    httplib::Result answers[] = {client.Get("/x/1"), client.Get("/none"), client.Options(kEvents),
                                 client.Get("/x/1", {{"Origin", "http://any.example"}})};
    for (auto const& answer : answers)
    {
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
    }
}

TEST_F(PluginTest, BodiesAreCapped)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    auto client = Client();
    std::string const body(64 * 1024, 'a');
    EXPECT_EQ(client.Put("/echo", body, "application/json")->status, 200);
    int const calls = service.calls;
    auto answer = client.Put("/echo", body + "a", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_EQ(service.calls, calls);
}

TEST_F(PluginTest, ThrowingServantGivesBare500)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    auto answer = Client().Get("/throw");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_FALSE(answer->has_header("X-Before"));
    for (auto const& [name, value] : answer->headers)
    {
        EXPECT_EQ(name.find("EXCEPTION"), std::string::npos) << name;
        EXPECT_EQ(value.find("internal-detail"), std::string::npos) << name;
    }
    // The worker survives: the next request is answered.
    EXPECT_EQ(Client().Get("/x/5")->body, "5");
}

// A bare TCP connection to the server, for clients that misbehave.
class RawConnection
{
public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(RawConnection const&) = delete;
    RawConnection& operator=(RawConnection const&) = delete;

    bool IsConnected() const { return connected_; }
    bool Send(std::string const& text) const
    {
        return ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    bool SetReceiveTimeout(std::chrono::seconds limit) const
    {
        timeval time{static_cast<time_t>(limit.count()), 0};
        return ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time) == 0;
    }
    // Reads what is there without waiting; false once the server closed the connection.
    bool IsOpen() const
    {
        pollfd entry{socket_, POLLIN, 0};
        if (::poll(&entry, 1, 0) <= 0)
            return true;
        char buffer[4096];
        return ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT) > 0;
    }
    // The first answer's bytes, up to the end of its header.
    std::string ReadHeader() const
    {
        std::string text;
        char c = 0;
        while (text.find("\r\n\r\n") == std::string::npos && ::recv(socket_, &c, 1, 0) == 1)
            text += c;
        return text;
    }

    // The body of the next answer, which carries a Content-Length.
    std::string ReadBody() const
    {
        std::string const header = ReadHeader();
        std::size_t const at = header.find("Content-Length: ");
        if (at == std::string::npos)
            return "(no length)";
        std::string body(std::stoul(header.substr(at + 16)), '\0');
        std::size_t got = 0;
        while (got < body.size())
        {
            ssize_t const count = ::recv(socket_, body.data() + got, body.size() - got, 0);
            if (count <= 0)
                break;
            got += static_cast<std::size_t>(count);
        }
        return body.substr(0, got);
    }

private:
    int socket_;
    bool connected_ = false;
};

template <class Condition> bool WaitUntil(Condition condition, std::chrono::seconds limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST_F(PluginTest, SlowAndIdleClientsLeaveTheWorkersFree)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    std::string const request = "GET /x/1 HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";

    // Idle connections: some never send, some wait after a first request for the next one.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i)
    {
        idle.push_back(std::make_unique<RawConnection>(port_));
        ASSERT_TRUE(idle.back()->IsConnected());
        if (i % 4 == 0)
        {
            ASSERT_TRUE(idle.back()->Send(request + "\r\n"));
            ASSERT_NE(idle.back()->ReadHeader().find("200 OK"), std::string::npos);
        }
    }
    // Slow clients: a header byte now and then, never the end of it.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 16; ++i)
    {
        slow.push_back(std::make_unique<RawConnection>(port_));
        ASSERT_TRUE(slow.back()->Send(request));
    }
    std::atomic<bool> dribbling{true};
    std::thread dribbler(
        [&]
        {
            while (dribbling)
            {
                for (auto& connection : slow)
                    connection->Send("X");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });

    auto client = Client();
    for (int probe = 0; probe < 3; ++probe)
    {
        auto const begin = std::chrono::steady_clock::now();
        auto answer = client.Get("/x/2");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "2");
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1)) << "probe " << probe;
    }
    // A header that does not come in time ends its connection, however busy its client is.
    EXPECT_TRUE(WaitUntil(
        [&] { return std::none_of(slow.begin(), slow.end(), [](auto const& c) { return c->IsOpen(); }); },
        std::chrono::seconds(10)));
    dribbling = false;
    dribbler.join();
    EXPECT_TRUE(WaitUntil(
        [&] { return std::none_of(idle.begin(), idle.end(), [](auto const& c) { return c->IsOpen(); }); },
        std::chrono::seconds(15)));
}

TEST_F(PluginTest, RequestsOnOneConnectionAreAnsweredInTurn)
{
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    RawConnection connection(port_);
    ASSERT_TRUE(connection.IsConnected());
    std::string const host = "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n";
    // Two requests in one write, then a third split in the middle of its header.
    ASSERT_TRUE(
        connection.Send("GET /x/1 HTTP/1.1\r\n" + host + "\r\nGET /x/2 HTTP/1.1\r\n" + host + "\r\n"));
    ASSERT_TRUE(connection.Send("GET /x/3 HTTP/1.1\r\n"));
    EXPECT_EQ(connection.ReadBody(), "1");
    EXPECT_EQ(connection.ReadBody(), "2");
    ASSERT_TRUE(connection.Send(host + "\r\n"));
    EXPECT_EQ(connection.ReadBody(), "3");
    EXPECT_EQ(service.calls.load(), 3);
}

TEST_F(PluginTest, KeepAliveRequestsAreAnsweredWithoutDelay)
{
    // Each answer leaves in two writes; should the second wait for a delayed acknowledgement,
    // every request takes some 40 ms and fifty take two seconds.
    IServer& server = StartServer();
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    auto client = Client();
    client.set_keep_alive(true);
    auto const begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
    {
        auto answer = client.Get("/x/" + std::to_string(i));
        ASSERT_TRUE(answer) << "request " << i;
        ASSERT_EQ(answer->body, std::to_string(i));
    }
    auto const took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took, std::chrono::seconds(1))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(service.calls.load(), 50);
}

TEST_F(PluginTest, EventFramesReachEveryWaitingClient)
{
    IServer& server = StartServer();
    ASSERT_EQ(server.Send(kEvents, "update", "{\"first\": true}"), 0); // id 0, creates the path
    StreamClient one(port_, kEvents);
    StreamClient two(port_, kEvents);
    ASSERT_EQ(one.WaitForHeaders(), 200);
    ASSERT_EQ(two.WaitForHeaders(), 200);

    ASSERT_EQ(server.Send(kEvents, "update", "{\"v\":[1,2]}"), 0);
    std::string const frame = "event: update\ndata: {\"id\": 1, \"payload\": {\"v\":[1,2]}}\n\n";
    EXPECT_EQ(one.WaitForFrames(1), frame);
    EXPECT_EQ(two.WaitForFrames(1), frame);

    ASSERT_EQ(server.SendComment(kEvents, "update", "heartbeat"), 0);
    EXPECT_EQ(one.WaitForFrames(2), frame + "event: update\n: heartbeat\n\n");
    EXPECT_EQ(two.WaitForFrames(2), frame + "event: update\n: heartbeat\n\n");
    ASSERT_EQ(server.Send("/api/v1/events/", "update", nullptr), 0);
    EXPECT_EQ(two.WaitForFrames(3),
              frame + "event: update\n: heartbeat\n\n" + "event: update\ndata: {\"id\": 2}\n\n");
}

TEST_F(PluginTest, EventPathsAreCheckedAndLimited)
{
    IServer& server = StartServer();
    EXPECT_EQ(server.Send("/e/:id", "update", nullptr), 101);   // id 0 used up
    EXPECT_EQ(server.Send("no-slash", "update", nullptr), 101); // id 1
    EXPECT_EQ(server.Send(nullptr, "update", nullptr), 101);    // id 2
    EXPECT_EQ(server.SendComment("/e 1", "update", "x"), 101);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(server.Send(("/e" + std::to_string(i)).c_str(), "update", nullptr), 0); // ids 3..7
    EXPECT_EQ(server.Send("/e6", "update", nullptr), 1);                                  // id 8

    StreamClient client(port_, "/e5");
    ASSERT_EQ(client.WaitForHeaders(), 200);
    EXPECT_EQ(server.Send("/e5/", "update", nullptr), 0);
    EXPECT_EQ(client.WaitForFrames(1), "event: update\ndata: {\"id\": 9}\n\n");

    auto options = Client().Options("/e5");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->status, 200);
    EXPECT_EQ(options->get_header_value("Access-Control-Allow-Methods"), "GET, OPTIONS");
    EXPECT_EQ(Client().Get("/e6")->status, 404);
}

TEST_F(PluginTest, StopReleasesOpenStreams)
{
    IServer& server = StartServer();
    ASSERT_EQ(server.Send(kEvents, "update", nullptr), 0);
    StreamClient one(port_, kEvents);
    StreamClient two(port_, kEvents);
    ASSERT_EQ(one.WaitForHeaders(), 200);
    ASSERT_EQ(two.WaitForHeaders(), 200);

    auto const begin = std::chrono::steady_clock::now();
    auto stopped = std::async(std::launch::async, [&] { return server.Stop(); });
    if (stopped.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        ADD_FAILURE() << "Stop waits for the open streams";
        std::_Exit(1); // the streams would keep the test from ever ending
    }
    EXPECT_EQ(stopped.get(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
    EXPECT_TRUE(one.WaitForEnd());
    EXPECT_TRUE(two.WaitForEnd());
    EXPECT_EQ(server.Stop(), 2);
    EXPECT_TRUE(log_.Has("info Server: Nothing to stop: server is not running."));
}

TEST(ServerBodiesTest, AWriteWithoutBodyOrLengthIsAnsweredAtOnce)
{
    // A request without Content-Length or Transfer-Encoding has no body: it is not read until the
    // body time-out (set far beyond the client's patience here).
    ServerLimits limits;
    limits.connections.readTimeout = std::chrono::seconds(120);
    Server server(nullptr, limits);
    ASSERT_EQ(server.Init("http://127.0.0.1:0", ""), 0);
    EchoService service;
    ASSERT_EQ(server.Plug(service), 0);
    int const port = server.Start(0, false);
    ASSERT_GT(port, 0);
    RawConnection connection(port);
    ASSERT_TRUE(connection.IsConnected());
    ASSERT_TRUE(connection.SetReceiveTimeout(std::chrono::seconds(30)));
    std::string const host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    ASSERT_TRUE(connection.Send("PUT /echo HTTP/1.1\r\n" + host + "\r\n"));
    // The servant sees no body, as with "Content-Length: 0"; the connection serves the next request.
    EXPECT_EQ(connection.ReadBody(), "(null)|(null)|(null)|/echo");
    ASSERT_TRUE(connection.Send("PUT /echo HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}"));
    EXPECT_EQ(connection.ReadBody(), "{}|(null)|(null)|/echo");
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerStreamsTest, OpenStreamsAreCapped)
{
    ServerLimits limits;
    limits.maxStreams = 1;
    Server server(nullptr, limits);
    ASSERT_EQ(server.Init("http://127.0.0.1:0", ""), 0);
    int const port = server.Start(0, false);
    ASSERT_GT(port, 0);
    ASSERT_EQ(server.Send(kEvents, "update", nullptr), 0);

    auto first = std::make_unique<StreamClient>(port, kEvents);
    ASSERT_EQ(first->WaitForHeaders(), 200);
    {
        StreamClient refused(port, kEvents);
        EXPECT_EQ(refused.WaitForHeaders(), 503);
    }
    // A stream that lost its client ends at its next frame and frees its place.
    first.reset();
    auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.GetOpenStreams() != 0 && std::chrono::steady_clock::now() < limit)
    {
        server.Send(kEvents, "update", nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.GetOpenStreams(), 0);
    StreamClient again(port, kEvents);
    EXPECT_EQ(again.WaitForHeaders(), 200);
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerStreamsTest, StreamsOfClientsThatLeftFreeTheirPlaceWithoutAFrame)
{
    Server server(nullptr);
    ASSERT_EQ(server.Init("http://127.0.0.1:0", ""), 0);
    int const port = server.Start(0, false);
    ASSERT_GT(port, 0);
    ASSERT_EQ(server.Send(kEvents, "update", nullptr), 0);
    {
        std::vector<std::unique_ptr<StreamClient>> streams;
        for (int i = 0; i < ServerLimits().maxStreams; ++i)
        {
            streams.push_back(std::make_unique<StreamClient>(port, kEvents));
            ASSERT_EQ(streams.back()->WaitForHeaders(), 200);
        }
        StreamClient refused(port, kEvents);
        EXPECT_EQ(refused.WaitForHeaders(), 503);
    }
    // No frame and no heartbeat is sent: the hang-ups alone free the places.
    EXPECT_TRUE(WaitUntil([&] { return server.GetOpenStreams() == 0; }, std::chrono::seconds(2)));
    StreamClient fifth(port, kEvents);
    EXPECT_EQ(fifth.WaitForHeaders(), 200);
    EXPECT_EQ(server.Stop(), 0);
}

} // namespace
} // namespace Corvane::Companion
