// The agent's controller over the simulated interfaces: which interfaces it opens and watches,
// when its event thread runs, and what an interface's front panel does to the control center.
#include "agent/src/FrontPanelAction.h"
#include "agent/src/SonicLoomAgentController.h"
#include "agent/tests/AgentFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{
class AgentControllerTest : public AgentFixture
{
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        options.httpApiFolder = folder;
        options.pumpPeriod = std::chrono::milliseconds(5);
        options.timings.setupPeriod = std::chrono::milliseconds(20);
        options.timings.panelPeriod = std::chrono::milliseconds(20);
        options.timings.actionPause = std::chrono::milliseconds(20);
        WriteConfig(R"({"enabled": false, "port": 0})");
    }

    // The opened interfaces by serial and product id, with whether each has a watcher.
    static std::map<std::pair<std::string, int>, bool> Opened(const SonicLoomAgentController& controller)
    {
        std::map<std::pair<std::string, int>, bool> opened;
        for (const auto& [id, watched] : controller.GetOpenedDevices())
            opened[{id.serial, id.pid}] = watched;
        return opened;
    }

    // Memory reads of the panel's entity, the set-up's and then the notification's.
    static std::size_t PanelReads(std::uint8_t entity)
    {
        std::size_t reads = 0;
        for (const auto& request : Requests())
            if ((request.request_type & 0x80) != 0 && request.request == 3 && (request.index >> 8) == entity)
                ++reads;
        return reads;
    }

    void SetPanelByte(int device, std::uint8_t value)
    {
        ASSERT_EQ(devsim_write_memory(device, 3, 78, 0, &value, 1), 0);
    }

    void WritePreference(const std::string& name, const std::string& value)
    {
        std::filesystem::create_directories(root + "/resources/tmp");
        std::ofstream(root + "/resources/tmp/sl.pref.xml")
            << R"(<?xml version="1.0" encoding="utf-8"?><rootnode><param name=")" << name << R"(" value=")"
            << value << R"("/></rootnode>)";
    }

    SonicLoomAgentController::Options options;
};
} // namespace

TEST_F(AgentControllerTest, OpensTheSupportedInterfacesAndFollowsTheirConnections)
{
    const int twoChannel = devsim_plug("ra2 serial=RA-1; rack serial=RK-1; q6 serial=Q-1");
    ASSERT_GT(twoChannel, 0);
    SonicLoomAgentController controller(options);
    controller.Init("", true, false);

    // The rack's control processor and the q6 have no device description: not opened.
    using OpenedSet = std::map<std::pair<std::string, int>, bool>;
    EXPECT_EQ(Opened(controller), (OpenedSet{{{"RA-1", 0xAF02}, true}, {{"RK-1", 0xAF20}, true}}));
    EXPECT_FALSE(controller.IsEventThreadRunning());

    // Leaving the rack alone makes the event stream serve it.
    devsim_unplug(twoChannel);
    ASSERT_TRUE(WaitFor([&] { return Opened(controller).size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return controller.IsEventThreadRunning(); }));

    // A removal of an interface the agent never opened changes nothing.
    USB::UniqueDeviceIdentifier stranger;
    stranger.vid = 0x2F1C;
    stranger.pid = 0xAF02;
    stranger.uid = "no-such-uid";
    controller.DeviceConnectionChanged(stranger, false);
    EXPECT_EQ(Opened(controller).size(), 1u);
    EXPECT_TRUE(controller.IsEventThreadRunning());

    devsim_configure("");
    ASSERT_TRUE(WaitFor([&] { return Opened(controller).empty() && !controller.IsEventThreadRunning(); }));

    // One four-channel interface runs the stream; a second interface stops it.
    devsim_plug("sl4 serial=SL-1");
    ASSERT_TRUE(WaitFor([&] { return controller.IsEventThreadRunning(); }));
    devsim_plug("ra2 serial=RA-2");
    ASSERT_TRUE(
        WaitFor([&] { return Opened(controller).size() == 2 && !controller.IsEventThreadRunning(); }));
}

TEST_F(AgentControllerTest, TheTwoChannelPanelStartsSwitchesAndStopsTheControlCenter)
{
    const int device = devsim_plug("ra2 serial=RA-7");
    ASSERT_GT(device, 0);
    SonicLoomAgentController controller(options);
    controller.Init("", true, false);
    // Set up once its first read and a poll of the notification are through.
    ASSERT_TRUE(WaitFor([] { return PanelReads(78) >= 2; }));

    // Not running: a change starts it for the device.
    SetPanelByte(device, 1);
    ASSERT_TRUE(RecordHas("listening"));
    const std::string started = "start 2\narg:--serial\narg:RA-7\n";
    EXPECT_EQ(Record().substr(0, started.size()), started);
    // The same byte again does nothing.
    const std::size_t polled = PanelReads(78);
    ASSERT_TRUE(WaitFor([&] { return PanelReads(78) >= polled + 3; }));
    EXPECT_EQ(Occurrences(Record(), "start "), 1u);

    // Running: a change switches it to the device and brings it forward.
    SetPanelByte(device, 2);
    EXPECT_TRUE(RecordHas("switch RA-7"));
    EXPECT_TRUE(RecordHas("activate"));

    // Running, with the preference to stop it: a change stops it.
    WritePreference("CvButtonBehavior", "1");
    SetPanelByte(device, 3);
    EXPECT_TRUE(RecordHas("term"));
    EXPECT_TRUE(WaitFor([] { return !IsControlRizoviRunning(); }));
    EXPECT_EQ(Occurrences(Record(), "start "), 1u);
}

TEST_F(AgentControllerTest, TheRackPanelWordStartsTheControlCenter)
{
    devsim_plug("rack serial=RK-9");
    const int processor = devsim_find(0xAF21, "RK-9");
    ASSERT_GT(processor, 0);
    // The first reads fail: the word read once the device answers is where the panel stands.
    devsim_fault stall{DEVSIM_FAULT_STALL, 0x90, 2, 0};
    ASSERT_EQ(devsim_inject_fault(processor, &stall), 0);
    SonicLoomAgentController controller(options);
    controller.Init("", true, false);
    // The panel is read again and again; wait for a few reads before the change.
    auto wordReads = []
    {
        std::size_t reads = 0;
        for (const auto& request : Requests())
            if (request.request == 0x90 && request.value == 3)
                ++reads;
        return reads;
    };
    ASSERT_TRUE(WaitFor([&] { return wordReads() >= 5; }));
    EXPECT_FALSE(std::filesystem::exists(record));
    ASSERT_EQ(devsim_set_state_word(processor, 0, 3, 0, 1), 0);
    ASSERT_TRUE(RecordHas("listening"));
    const std::string started = "start 2\narg:--serial\narg:RK-9\n";
    EXPECT_EQ(Record().substr(0, started.size()), started);
}

TEST_F(AgentControllerTest, OldFourChannelFirmwareDoesNotReportItsPanel)
{
    // The simulator's bcdDevice holds major and minor; the watcher reads it as major, then two
    // nibbles of minor and patch: "0.1" is release 0.0.1.
    struct Case
    {
        const char* version;
        bool notified;
    };
    const Case cases[] = {{"0.1.0", false}, {"0.2.0", true}, {"0.16.0", true}, {"1.0.0", true}};
    for (const auto& c : cases)
    {
        devsim_configure("");
        devsim_clear_requests();
        ASSERT_GT(devsim_plug((std::string("sl4 serial=SL-V version=") + c.version).c_str()), 0);
        auto reads = [](std::uint16_t length)
        {
            std::size_t count = 0;
            for (const auto& request : Requests())
                if ((request.request_type & 0x80) != 0 && request.request == 3 &&
                    (request.index >> 8) == 79 && request.value == 107 && request.length == length)
                    ++count;
            return count;
        };
        SonicLoomAgentController controller(options);
        controller.Init("", true, false);
        // The set-up reads the state byte; the notification then reads two bytes each time.
        ASSERT_TRUE(WaitFor([&] { return reads(1) >= 1; })) << c.version;
        if (c.notified)
            EXPECT_TRUE(WaitFor([&] { return reads(2) >= 1; })) << c.version;
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            EXPECT_EQ(reads(2), 0u) << c.version;
        }
    }
}

TEST(FrontPanelBehaviour, OnlyANumberAboveOneHalfStopsTheControlCenter)
{
    const std::pair<const char*, bool> cases[] = {{"", false},    {"0", false},  {"0.5", false},
                                                  {"0.6", true},  {"1", true},   {"1.000000", true},
                                                  {"abc", false}, {"1x", false}, {" 1", false}};
    for (const auto& [text, stops] : cases)
        EXPECT_EQ(FrontPanelAction::StopsControlCenter(text), stops) << '"' << text << '"';
}
