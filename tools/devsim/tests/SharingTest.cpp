// Processes of one run share one set of simulated interfaces: the first serves it, later ones
// join. Each test runs in a process of its own (one bus per process), so each picks its own
// sharing path before its first call into the simulator.

#include "tools/devsim/devsim_control.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace
{

// A fresh folder for this test's sharing socket, set before the simulator is first used. Empty
// when an earlier test of this process set one: the bus is made once per process.
std::string ShareHere()
{
    if (std::getenv("DEVSIM_SHARE") != nullptr)
        return {};
    char folder[] = "/tmp/devsim-share-XXXXXX";
    EXPECT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/bus";
    ::setenv("DEVSIM_SHARE", path.c_str(), 1);
    return path;
}

// The peer program, driven line by line through pipes.
class Peer
{
public:
    Peer()
    {
        int in[2], out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = {const_cast<char*>(SHARE_PEER), nullptr};
        EXPECT_EQ(::posix_spawn(&pid, SHARE_PEER, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toPeer = ::fdopen(in[1], "w");
        fromPeer = ::fdopen(out[0], "r");
    }
    ~Peer() { Quit(); }

    std::string Ask(const std::string& command)
    {
        std::fprintf(toPeer, "%s\n", command.c_str());
        std::fflush(toPeer);
        char line[4096] = {};
        if (std::fgets(line, sizeof line, fromPeer) == nullptr)
            return "(no answer)";
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        return answer;
    }
    void Quit()
    {
        if (pid <= 0)
            return;
        std::fprintf(toPeer, "quit\n");
        std::fclose(toPeer);
        std::fclose(fromPeer);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        pid = 0;
    }

private:
    pid_t pid = 0;
    FILE* toPeer = nullptr;
    FILE* fromPeer = nullptr;
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Sharing, AJoiningProcessEnumeratesTheServedInterfacesAndItsTransfersReachThem)
{
    if (ShareHere().empty())
        GTEST_SKIP() << "one test per process";
    const int ra2 = devsim_plug("ra2 serial=SH-1; slex serial=SH-2");
    ASSERT_GT(ra2, 0);
    Peer peer;

    // Descriptors and strings come from the one set.
    const std::string listed = peer.Ask("list");
    EXPECT_TRUE(Has(listed, "44802:SH-1") && Has(listed, "44814:SH-2")) << listed;

    // Transfers both ways, seen by the serving process as its own device's.
    devsim_clear_requests();
    EXPECT_EQ(peer.Ask("rate 44802 96000"), "ok 4");
    EXPECT_EQ(devsim_get_sample_rate(ra2), 96000u);
    ASSERT_EQ(devsim_set_sample_rate(ra2, 44100), 0);
    EXPECT_EQ(peer.Ask("getrate 44802"), "ok 44100");
    std::vector<devsim_request> log(devsim_request_count());
    log.resize(devsim_read_requests(0, log.data(), log.size()));
    const bool logged = std::any_of(log.begin(), log.end(),
                                    [&](const devsim_request& r)
                                    { return r.device == ra2 && r.request_type == 0x21 && r.result == 4; });
    EXPECT_TRUE(logged) << "the joining process's transfer is missing from the request log";

    // Faults of the serving process hit the joining process's transfers.
    const devsim_fault stall{DEVSIM_FAULT_STALL, 1, 1, 0};
    ASSERT_EQ(devsim_inject_fault(ra2, &stall), 0);
    EXPECT_EQ(peer.Ask("rate 44802 48000"), "ok -9");
    EXPECT_EQ(peer.Ask("rate 44802 48000"), "ok 4");
}

TEST(Sharing, HotplugAndControlCommandsOfEitherProcessReachTheOneSet)
{
    if (ShareHere().empty())
        GTEST_SKIP() << "one test per process";
    const int ra2 = devsim_plug("ra2 serial=HP-1");
    ASSERT_GT(ra2, 0);
    Peer peer;
    Peer second;
    ASSERT_EQ(peer.Ask("watch"), "ok 0");
    ASSERT_EQ(second.Ask("watch"), "ok 0");

    // Unplugged here: gone in both joined processes.
    ASSERT_EQ(devsim_unplug(ra2), 0);
    EXPECT_EQ(peer.Ask("events 1 3000"), "ok left:44802");
    EXPECT_EQ(second.Ask("events 1 3000"), "ok left:44802");
    EXPECT_EQ(second.Ask("count"), "ok 0");
    EXPECT_EQ(second.Ask("list"), "ok");

    // Plugged again from the other process, through its control function: back everywhere.
    EXPECT_EQ(second.Ask("replug " + std::to_string(ra2)), "ok 0");
    EXPECT_EQ(devsim_device_count(), 1);
    EXPECT_EQ(peer.Ask("events 2 3000"), "ok left:44802 arrived:44802");
    EXPECT_EQ(peer.Ask("list"), "ok 44802:HP-1");

    // A device plugged by a joining process is one of the set, with the next number.
    EXPECT_EQ(second.Ask("plug sl4 serial=HP-2"), "ok " + std::to_string(ra2 + 1));
    EXPECT_EQ(devsim_find(44804, "HP-2"), ra2 + 1);
    EXPECT_EQ(peer.Ask("find 44804"), "ok " + std::to_string(ra2 + 1));
    EXPECT_EQ(second.Ask("unplug 99"), "ok -1");
}

TEST(Sharing, TheFirstProcessServesOverAStaleSocketAndItsEndUnplugsTheJoiners)
{
    // A socket file left by a run that ended without removing it.
    const std::string path = ShareHere();
    if (path.empty())
        GTEST_SKIP() << "one test per process";
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    // This test process never touches the simulator: the first peer serves.
    Peer first;
    ASSERT_EQ(first.Ask("plug pb4 serial=FS-1"), "ok 1");
    Peer joined;
    EXPECT_EQ(joined.Ask("list"), "ok 44912:FS-1");
    ASSERT_EQ(joined.Ask("watch"), "ok 0");
    first.Quit();
    EXPECT_EQ(joined.Ask("events 1 3000"), "ok left:44912");
    EXPECT_EQ(joined.Ask("list"), "ok");
    EXPECT_EQ(joined.Ask("count"), "ok 0");
}

} // namespace
