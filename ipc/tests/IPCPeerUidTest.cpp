
#include "ipc/IPCFrame.h"
#include "ipc/IPCServer.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Corvane::IPC;

namespace
{
constexpr uid_t kOtherUid = 65534;

// Runs in a forked child under another user id: 0 when the server hung up without
// answering, 1 when it answered, 2 when the socket could not even be reached.
int TalkAsOtherUser(const std::string& path, const std::string& frame)
{
    if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0)
        return 3;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
        return 2;
    ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    char c;
    return ::recv(fd, &c, 1, 0) > 0 ? 1 : 0;
}

int RunAsOtherUser(const std::string& path, const std::string& frame)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(TalkAsOtherUser(path, frame));
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// A real second user, reaching the socket only because the test opens the folder
// for it: the server itself must still turn it away.
TEST(IPCPeerUid, ConnectionOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator to switch to a second user id";
    Corvane::Testing::TempFolder root{"ipc-test", Corvane::Testing::TempFolder::AsRoot::Yes};
    ::chmod(root.Root().c_str(), 0711);
    const std::string frame = IPCFrame{"SlccClient", "{}", 1, 0}.Encode();

    std::atomic<int> calls{0};
    auto count = [&](std::shared_ptr<IMessageServer::Session> s, const std::string&, bool)
    {
        ++calls;
        s->Send("answer");
    };
    IPCServer server("Guarded", IPCServer::TransportSocket);
    ASSERT_TRUE(server.Start(count));
    // Without the test's help the private folder already keeps the other user out.
    EXPECT_EQ(RunAsOtherUser(server.GetSocketPath(), frame), 2);

    ASSERT_EQ(::chmod(root.Path("run/").c_str(), 0711), 0);
    ASSERT_EQ(::chmod(server.GetSocketPath().c_str(), 0666), 0);
    EXPECT_EQ(RunAsOtherUser(server.GetSocketPath(), frame), 0);
    EXPECT_EQ(calls, 0);

    // The same path with that user allowed is answered, so the refusal above was the user id check.
    server.Stop();
    IPCServer::Options options;
    options.allowedUid = kOtherUid;
    IPCServer open("Guarded", IPCServer::TransportSocket, options);
    ASSERT_TRUE(open.Start(count));
    ASSERT_EQ(::chmod(root.Path("run/").c_str(), 0711), 0);
    ASSERT_EQ(::chmod(open.GetSocketPath().c_str(), 0666), 0);
    EXPECT_EQ(RunAsOtherUser(open.GetSocketPath(), frame), 1);
    EXPECT_EQ(calls, 1);
}
