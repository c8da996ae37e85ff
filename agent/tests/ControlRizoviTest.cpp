// Starting, finding, switching, raising and stopping the control center, with a stub program in
// its place.
#include "agent/src/ControlRizovi.h"
#include "agent/tests/AgentFixture.h"

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/IPCClient.h"
#include "ipc/SocketLocation.h"
#include "ipc/VTCNames.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace Corvane;

namespace
{
class ControlRizoviTest : public AgentFixture
{
protected:
    // Starts the stub for a serial and waits until its IPC server answers.
    void Launch(const std::string& serial)
    {
        LaunchControlRizovi(serial);
        ASSERT_TRUE(RecordHas("listening"));
        ASSERT_TRUE(IsControlRizoviRunning());
    }

    static USB::UniqueDeviceIdentifier Device(const std::string& serial)
    {
        USB::UniqueDeviceIdentifier id;
        id.vid = 0x2F1C;
        id.pid = 0xAF02;
        id.serial = serial;
        id.uid = "uid-" + serial;
        id.locationId = "1";
        return id;
    }
};
} // namespace

TEST_F(ControlRizoviTest, TheSerialReachesTheProgramAsOneArgument)
{
    struct Case
    {
        std::string serial;
        std::string expected;
    };
    const Case cases[] = {
        {"SN 1 \"quoted\" $(touch x); `y` | z",
         "start 2\narg:--serial\narg:SN 1 \"quoted\" $(touch x); `y` | z\n"},
        {"", "start 0\n"},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove(record);
        EXPECT_FALSE(IsControlRizoviRunning());
        Launch(c.serial);
        EXPECT_EQ(Record().substr(0, c.expected.size()), c.expected);
        EXPECT_TRUE(KillControlRizovi());
        EXPECT_TRUE(RecordHas("term"));
        EXPECT_FALSE(IsControlRizoviRunning());
    }
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(ControlRizoviTest, AMissingOrUnusableProgramIsNotStarted)
{
    const std::string plain = root + "/not-a-program";
    std::ofstream(plain) << "#!/bin/sh\n";
    ::chmod(plain.c_str(), 0644);
    for (const std::string& program : {root + "/missing", plain})
    {
        ControlRizoviSettings settings = GetControlRizoviSettings();
        settings.program = program;
        SetControlRizoviSettings(settings);
        EXPECT_NO_THROW(LaunchControlRizovi("SN"));
    }
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(KillControlRizovi());
}

TEST_F(ControlRizoviTest, AProgramThatIgnoresTerminationIsKilledAfterTheGracePeriod)
{
    setenv("STUB_IGNORE_TERM", "1", 1);
    ControlRizoviSettings settings = GetControlRizoviSettings();
    settings.stopGrace = std::chrono::milliseconds(200);
    SetControlRizoviSettings(settings);
    Launch("SN");
    EXPECT_TRUE(KillControlRizovi());
    EXPECT_TRUE(RecordHas("term"));
    EXPECT_FALSE(IsControlRizoviRunning());
}

TEST_F(ControlRizoviTest, SwitchRequestsAndActivation)
{
    // Nothing runs: activation sends nothing and fails nothing.
    ActivateControlRizovi();
    ActivateApplication("com.Corvane.Other");

    Launch("SN");
    {
        IPC::IPCClient client(IPC::VTCNames::kAgentClient, IPC::VTCNames::kControlCenterServer, 0, nullptr,
                              1500, false, true);
        SendSwitchDevice(client, Device("A-1"));
        EXPECT_TRUE(RecordHas("switch A-1"));
        ActivateControlRizovi();
        EXPECT_TRUE(RecordHas("activate"));
    }
    EXPECT_TRUE(KillControlRizovi());

    // A refused switch goes out once more, without waiting for an answer.
    setenv("STUB_SWITCH_FAILS", "1", 1);
    std::filesystem::remove(record);
    Launch("SN");
    IPC::IPCClient client(IPC::VTCNames::kAgentClient, IPC::VTCNames::kControlCenterServer, 0, nullptr, 1500,
                          false, true);
    SendSwitchDevice(client, Device("B-2"));
    EXPECT_TRUE(RecordHas("switch B-2", 2));
    EXPECT_EQ(ControlRizoviBundleIdentifier(), "com.Corvane.SonicLoomControlRizovi");
}

// A control center that no longer accepts connections (hung) must not hold the agent: every look
// for it returns, also once the socket's backlog is full.
TEST_F(ControlRizoviTest, AServerThatNeverAcceptsDoesNotHoldTheCaller)
{
    std::string socketFolder, path, error;
    ASSERT_TRUE(IPC::SocketLocation::PrepareFolder(socketFolder, error)) << error;
    ASSERT_TRUE(IPC::SocketLocation::SocketPath(socketFolder, GetControlRizoviSettings().serverName, path, error))
        << error;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 1), 0);

    EXPECT_TRUE(IsControlRizoviRunning());
    for (int i = 0; i < 20; ++i)
        IsControlRizoviRunning();
    ::close(fd);
    ::unlink(path.c_str());
}
