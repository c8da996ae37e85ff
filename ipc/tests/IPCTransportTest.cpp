
#include "ipc/IPCClient.h"
#include "ipc/IPCFrame.h"
#include "ipc/IPCServer.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Corvane::IPC;
using Session = IMessageServer::Session;

namespace
{
// What the server's handler saw.
struct Received
{
    std::string client;
    std::string text;
    bool wantsReply;
};

class IPCTransport : public ::testing::Test
{
protected:
    // Echoes every text back with the client name in front; records what arrived.
    IMessageServer::MessageHandler Echo()
    {
        return [this](std::shared_ptr<Session> session, const std::string& text, bool wantsReply)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                received.push_back({session->GetClientName(), text, wantsReply});
            }
            changed.notify_all();
            if (text != "no answer")
                session->Send(session->GetClientName() + ":" + text);
        };
    }

    bool WaitForReceived(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return received.size() >= count; });
    }

    // A raw connection to a server's socket, for bytes no client would send.
    static int RawConnect(const std::string& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
        {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // True when the server closes the connection within a few seconds.
    static bool ClosedByPeer(int fd)
    {
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        char buffer[256];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0)
        {
        }
        return n == 0;
    }

    Corvane::Testing::TempFolder root{"ipc-test", Corvane::Testing::TempFolder::AsRoot::Yes};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Received> received;
};
} // namespace

TEST_F(IPCTransport, RequestReplyAndPlainMessages)
{
    IPCServer server("SlccAgentServer", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    EXPECT_EQ(server.GetSocketPath(), root.Path("run/") + "Corvane.SlccAgentServer");

    std::vector<std::string> pushed;
    std::mutex pushedMutex;
    IPCClient client(
        "SlccClient", "SlccAgentServer", 1,
        [&](const std::string& text)
        {
            std::lock_guard<std::mutex> lock(pushedMutex);
            pushed.push_back(text);
        },
        1500, false, false);
    EXPECT_FALSE(client.IsConnected());
    // Not connected and not asked to connect.
    EXPECT_EQ(client.SendWithReply("a", false).code, IPCErrorCode::NotConnected);

    std::string reply;
    EXPECT_EQ(client.WaitForReply(reply).code, IPCErrorCode::NoPendingRequest);
    ASSERT_EQ(client.SendWithReply("first", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "SlccClient:first");

    // A plain message: the handler is told no reply is expected, and what the
    // server sends anyway reaches the callback, not a later WaitForReply.
    ASSERT_EQ(client.Send("plain", false).code, 0);
    ASSERT_TRUE(WaitForReceived(2));
    ASSERT_EQ(client.SendWithReply("second", false).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "SlccClient:second");

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_TRUE(received[0].wantsReply);
    EXPECT_FALSE(received[1].wantsReply);
    EXPECT_EQ(received[1].client, "SlccClient");
    EXPECT_EQ(received[1].text, "plain");
    std::lock_guard<std::mutex> pushedLock(pushedMutex);
    EXPECT_EQ(pushed, std::vector<std::string>{"SlccClient:plain"});
}

TEST_F(IPCTransport, ReplyTimeOutCancelsTheConnection)
{
    IPCServer server("Slow", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    std::vector<std::string> pushed;
    IPCClient client(
        "c", "Slow", 0,
        [&](const std::string& text)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                pushed.push_back(text);
            }
            changed.notify_all();
        },
        100, false, true);
    ASSERT_TRUE(client.IsConnected());

    ASSERT_EQ(client.SendWithReply("no answer", false).code, 0);
    std::string reply;
    const auto begin = std::chrono::steady_clock::now();
    const IPCErrorCode result = client.WaitForReply(reply);
    const auto waited = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(result.code, IPCErrorCode::Timeout);
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_FALSE(client.IsConnected());
    // A late reply cannot be taken for the answer: nothing waits any more.
    EXPECT_EQ(client.WaitForReply(reply).code, IPCErrorCode::NoPendingRequest);
    EXPECT_NE(client.SendWithReply("again", false).code, 0);

    // Connecting again gives a working connection both ways. The server's answer is awaited
    // through the message callback: a reply wait would hold the round trip to the 100 ms above.
    ASSERT_EQ(client.Send("again", true).code, 0);
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return !pushed.empty(); }));
    EXPECT_EQ(pushed, std::vector<std::string>{"c:again"});
}

TEST_F(IPCTransport, ServerGoingAwayEndsAnUnlimitedWait)
{
    auto server = std::make_unique<IPCServer>("Gone", IPCServer::TransportSocket);
    std::atomic<bool> inHandler{false};
    ASSERT_TRUE(server->Start([&](std::shared_ptr<Session>, const std::string&, bool) { inHandler = true; }));
    IPCClient client("c", "Gone", 0, nullptr, 0, false, false);
    ASSERT_EQ(client.SendWithReply("x", true).code, 0);
    std::thread stopper(
        [&]
        {
            while (!inHandler)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            server.reset();
        });
    std::string reply;
    EXPECT_EQ(client.WaitForReply(reply).code, IPCErrorCode::ConnectionInvalid);
    stopper.join();
    EXPECT_NE(client.SendWithReply("y", true).code, 0);

    // A restarted server is reached again by the same client object.
    IPCServer restarted("Gone", IPCServer::TransportSocket);
    ASSERT_TRUE(restarted.Start(Echo()));
    ASSERT_EQ(client.SendWithReply("z", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "c:z");
}

TEST_F(IPCTransport, IdleClientReachesARestartedServer)
{
    IPCClient client("c", "Restart", 1, nullptr, 2000, false, false);
    std::string reply;
    for (int round = 0; round < 20; ++round)
    {
        // The server goes away and comes back between two requests, faster than the
        // client's reader may notice.
        IPCServer server("Restart", IPCServer::TransportSocket);
        ASSERT_TRUE(server.Start(Echo()));
        ASSERT_EQ(client.SendWithReply("r", true).code, 0) << round;
        ASSERT_EQ(client.WaitForReply(reply).code, 0) << round;
    }
    // Without connect-first a dead connection is reported, not silently replaced.
    IPCClient plain("c", "Restart", 1, nullptr, 2000, false, false);
    {
        IPCServer server("Restart", IPCServer::TransportSocket);
        ASSERT_TRUE(server.Start(Echo()));
        ASSERT_EQ(plain.Connect().code, 0);
    }
    IPCServer server("Restart", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    EXPECT_NE(plain.SendWithReply("r", false).code, 0);
}

TEST_F(IPCTransport, PeerOfAnotherUserIsRefused)
{
    IPCServer::Options options;
    options.allowedUid = ::geteuid() + 1;
    IPCServer server("Guarded", IPCServer::TransportSocket, options);
    std::atomic<int> calls{0};
    ASSERT_TRUE(server.Start([&](std::shared_ptr<Session>, const std::string&, bool) { ++calls; }));

    IPCClient client("SlccClient", "Guarded", 1, nullptr, 2000, false, false);
    // The server hangs up at once: the request fails either while being sent or while waiting.
    const IPCErrorCode sent = client.SendWithReply("hello", true);
    std::string reply;
    if (sent.code == 0)
        EXPECT_EQ(client.WaitForReply(reply).code, IPCErrorCode::ConnectionInvalid);
    else
        EXPECT_EQ(sent.code, IPCErrorCode::SendFailed);
    EXPECT_EQ(calls, 0);
}

TEST_F(IPCTransport, ClientOfAPrivilegedServiceTalksOnlyToTheAdministrator)
{
    IPCServer server("Helper", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    IPCClient client("updater", "Helper", 0, nullptr, 1000, true, false);
    const IPCErrorCode sent = client.SendWithReply("GETVERSION", true);
    if (::geteuid() != 0)
    {
        EXPECT_EQ(sent.code, IPCErrorCode::ConnectFailed);
        return;
    }
    std::string reply;
    ASSERT_EQ(sent.code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "updater:GETVERSION");
}

TEST_F(IPCTransport, BrokenFramesDropOnlyTheirConnection)
{
    IPCServer::Options options;
    options.maxMessageBytes = 1024;
    IPCServer server("Robust", IPCServer::TransportSocket, options);
    ASSERT_TRUE(server.Start(Echo()));

    const std::string good = IPCFrame{"c", "ok", 0, 0}.Encode();
    const std::string noSource = IPCFrame{"", "ok", 0, 0}.Encode();
    const std::string other = IPCFrame{"d", "ok", 0, 0}.Encode();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"oversized announcement", std::string("\x00\x00\x04\x01", 4)},
        {"garbage body", std::string("\x00\x00\x00\x03xyz", 7)},
        {"no client name", noSource},
        {"client name changes", good + other},
    };
    for (const auto& c : cases)
    {
        const int fd = RawConnect(server.GetSocketPath());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(c.bytes.size()));
        EXPECT_TRUE(ClosedByPeer(fd)) << c.what;
        ::close(fd);
    }
    // A frame of exactly the limit goes through, one byte more is refused, and the
    // server goes on serving.
    IPCClient client("c", "Robust", 1, nullptr, 2000, false, false);
    const std::size_t entries = (1 + 6 + 4 + 1) + (1 + 7 + 4) + (1 + 2 + 4 + 8); // source "c", message, id
    const std::string atLimit(1024 - entries, 'x');
    std::string reply;
    ASSERT_EQ(client.SendWithReply(atLimit, true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "c:" + atLimit);
    ASSERT_EQ(client.SendWithReply(atLimit + "x", true).code, 0);
    EXPECT_EQ(client.WaitForReply(reply).code, IPCErrorCode::ConnectionInvalid);
    ASSERT_EQ(client.SendWithReply("small", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "c:small");
}

TEST_F(IPCTransport, OneServerPerNameAndStaleSocketsAreReplaced)
{
    auto first = std::make_unique<IPCServer>("Single", IPCServer::TransportSocket);
    ASSERT_TRUE(first->Start(Echo()));
    IPCServer second("Single", IPCServer::TransportSocket);
    EXPECT_FALSE(second.Start(Echo()));
    // The refused server did not take the running one's socket away.
    IPCClient client("c", "Single", 1, nullptr, 2000, false, false);
    std::string reply;
    ASSERT_EQ(client.SendWithReply("still", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);

    first.reset();
    // A socket file left behind by a crashed server does not block the next one.
    const std::string path = root.Path("run/") + "Corvane.Single";
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(stale);
    ASSERT_TRUE(second.Start(Echo()));
    ASSERT_EQ(client.SendWithReply("again", true).code, 0);
    ASSERT_EQ(client.WaitForReply(reply).code, 0);
    EXPECT_EQ(reply, "c:again");
}

TEST_F(IPCTransport, SocketFolderIsPrivate)
{
    // A folder left readable by others is made private again.
    ASSERT_EQ(::mkdir(root.Path("run/").c_str(), 0755), 0);
    IPCServer server("Private", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(root.Path("run/").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(server.GetSocketPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(IPCTransport, LinksInTheSocketFolderAreNotFollowed)
{
    // The run-time folder itself planted as a link to another folder.
    const std::string elsewhere = root.Path("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), root.Path("run").c_str()), 0);
    IPCServer linked("Linked", IPCServer::TransportSocket);
    EXPECT_FALSE(linked.Start(Echo()));
    ASSERT_EQ(::unlink(root.Path("run").c_str()), 0);

    // The lock file planted as a link: it must not be created or opened through the link.
    ASSERT_EQ(::mkdir(root.Path("run/").c_str(), 0700), 0);
    const std::string target = root.Path("victim");
    ASSERT_EQ(::symlink(target.c_str(), (root.Path("run/") + "Corvane.Locked.lock").c_str()), 0);
    IPCServer locked("Locked", IPCServer::TransportSocket);
    EXPECT_FALSE(locked.Start(Echo()));
    EXPECT_NE(::access(target.c_str(), F_OK), 0);
}

TEST_F(IPCTransport, ManyClientsInParallel)
{
    IPCServer server("Busy", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(Echo()));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                IPCClient client("client" + std::to_string(t), "Busy", 1, nullptr, 5000, false, false);
                for (int i = 0; i < 50; ++i)
                {
                    const std::string text = std::to_string(i);
                    std::string reply;
                    if (client.SendWithReply(text, true).code != 0 || client.WaitForReply(reply).code != 0 ||
                        reply != "client" + std::to_string(t) + ":" + text)
                        ++failures;
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
}
