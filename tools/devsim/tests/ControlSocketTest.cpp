#include "tools/devsim/tests/SimFixture.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace
{
class ControlSocket : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        path = "/tmp/devsim_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sock";
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
        ::unlink(path.c_str());
        SimFixture::TearDown();
    }
    bool Connect()
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    std::string Ask(const std::string& line)
    {
        const std::string out = line + "\n";
        EXPECT_EQ(::send(fd, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
        std::string reply;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            reply += c;
        return reply;
    }
    std::string path;
    int fd = -1;
};

TEST_F(ControlSocket, CommandsPlugUnplugAndInjectFaults)
{
    ASSERT_EQ(devsim_listen(path.c_str()), 0) << devsim_last_error();
    ASSERT_TRUE(Connect());
    const std::string plugged = Ask("plug ra2 serial=S1; rack serial=R9");
    ASSERT_EQ(plugged.rfind("ok ", 0), 0u) << plugged;
    const int first = std::stoi(plugged.substr(3));
    EXPECT_EQ(Ask("list"), "ok " + std::to_string(first) + ":44802:S1 " + std::to_string(first + 1) +
                               ":44832:R9 " + std::to_string(first + 2) + ":44833:R9");
    EXPECT_EQ(Ask("unplug " + std::to_string(first)), "ok");
    EXPECT_EQ(Ask("unplug " + std::to_string(first)), "error refused");
    EXPECT_EQ(Ask("word " + std::to_string(first + 2) + " 3 8 0 4"), "ok");
    uint16_t slot = 0;
    ASSERT_EQ(devsim_get_state_word(first + 2, 3, 8, 0, &slot), 0);
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(Ask("word " + std::to_string(first + 2) + " 3 8 0"), "ok 4");
    const std::string desktop = Ask("plug sl4 serial=D1");
    ASSERT_EQ(desktop.rfind("ok ", 0), 0u) << desktop;
    // The image's own first words (input kinds 2, 2, 1, 1), then a front-panel change read back.
    EXPECT_EQ(Ask("param " + desktop.substr(3) + " 50 2"), "ok 1");
    EXPECT_EQ(Ask("param " + desktop.substr(3) + " 307 1 64000"), "ok");
    EXPECT_EQ(Ask("param " + desktop.substr(3) + " 307 1"), "ok 64000");
    EXPECT_EQ(Ask("rate " + std::to_string(first + 1) + " 96000"), "ok");
    EXPECT_EQ(devsim_get_sample_rate(first + 1), 96000u);
    EXPECT_EQ(Ask("fault " + std::to_string(first + 2) + " stall 0x80 1"), "ok");
    libusb_device_handle* h = Open(first + 2);
    uint8_t block[136];
    EXPECT_EQ(libusb_control_transfer(h, 0xC0, 0x80, 0, 0, block, 136, 100), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(libusb_control_transfer(h, 0xC0, 0x80, 0, 0, block, 136, 100), 136);

    for (const char* bad : {"", "dance", "plug sl9", "word 1 9 0 0 0", "word 1 0 0", "word 999 1 0 0",
                            "param 1 0", "fault 1 melt", "rate x 48000", "unplug"})
        EXPECT_EQ(Ask(bad).rfind("error", 0), 0u) << bad;
    EXPECT_EQ(Ask("clear-faults"), "ok") << "the connection still answers after mistakes";
}

TEST_F(ControlSocket, AFileThatIsNotASocketIsNotReplaced)
{
    std::ofstream(path) << "keep me";
    EXPECT_EQ(devsim_listen(path.c_str()), -1);
    std::ifstream in(path);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}
} // namespace
