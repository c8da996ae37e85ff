// A thousand arrivals and removals of a simulated interface while four clients listen to the
// event stream: nothing may crash, race or leak, every client must see the same events, and the
// agent must end with no watcher and no thread of its own left.
#include "agent/src/SonicLoomAgentController.h"
#include "agent/tests/AgentFixture.h"
#include "agent/tests/EventClient.h"
#include "agent/tests/FakeLoomService.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Corvane;

namespace
{
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

class AgentSoakTest : public AgentFixture
{
protected:
    // As WaitFor, looking more often: each cycle waits several times.
    static bool Soon(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    void SetUp() override
    {
        AgentFixture::SetUp();
        // Arrivals and removals are delivered as soon as the simulator makes them.
        Corvane::USB::MacHotplugHandler::SetEventWait(std::chrono::milliseconds(1));
    }
};
} // namespace

TEST_F(AgentSoakTest, ConnectionCyclesWhileClientsListen)
{
    constexpr int kCycles = 1000;
    constexpr int kClients = 4;
    FakeLoomService_Reset();
    WriteConfig(R"({"enabled": true, "port": 0})");
    SonicLoomAgentController::Options options;
    options.httpApiFolder = folder;
    options.pumpPeriod = std::chrono::milliseconds(1);
    options.heartbeatInterval = std::chrono::hours(1);
    options.timings.setupPeriod = std::chrono::milliseconds(5);
    options.timings.actionPause = std::chrono::milliseconds(5);
    {
        SonicLoomAgentController controller(options);
        controller.Init("", true, false);
        const int port = controller.GetHttpApi().GetActivePort();
        ASSERT_GT(port, 0);
        // The server fills its worker pool after it reports running; once it has answered a
        // request every worker exists, and the count is the one to come back to.
        {
            EventClient probe(port, "/probe");
            ASSERT_NE(probe.WaitFor([](const std::string& t) { return t.find("\r\n\r\n") != t.npos; })
                          .find("HTTP/1.1 "),
                      std::string::npos);
        }
        const int threadsAtRest = ThreadCount();

        // A lone four-channel interface runs the stream. Its arrival is the first event, which
        // also opens the events route for the clients.
        int device = devsim_plug("sl4 serial=S-0");
        ASSERT_TRUE(WaitFor([] { return FakeLoomService_HandedOut() >= 1; }));
        std::vector<std::unique_ptr<EventClient>> clients;
        for (int i = 0; i < kClients; ++i)
        {
            clients.push_back(std::make_unique<EventClient>(port, HttpApiHost::EventsRoute));
            ASSERT_NE(clients.back()
                          ->WaitFor([](const std::string& t) { return t.find("\r\n\r\n") != t.npos; })
                          .find(" 200 "),
                      std::string::npos);
        }
        const int before = FakeLoomService_HandedOut();
        // Every client has every event handed out since they connected before the next may come.
        auto allCaughtUp = [&]
        {
            const std::size_t expected = static_cast<std::size_t>(FakeLoomService_HandedOut() - before);
            for (auto& client : clients)
                if (client->IdCount() != expected)
                    return false;
            return true;
        };

        // The stream hands each client the latest frame: one event per cycle, let out once the
        // cycle's changes are all waiting, keeps any client from being overtaken.
        FakeLoomService_Allow(0);
        for (int cycle = 1; cycle <= kCycles; ++cycle)
        {
            ASSERT_EQ(devsim_unplug(device), 0);
            ASSERT_TRUE(Soon([&] { return !controller.IsEventThreadRunning(); })) << cycle;
            const std::string serial = "S-" + std::to_string(cycle);
            device = devsim_plug(("sl4 serial=" + serial).c_str());
            ASSERT_GT(device, 0);
            ASSERT_TRUE(Soon([&] { return FakeLoomService_Pending(("+" + serial).c_str()) == 1; })) << cycle;
            const int handed = FakeLoomService_HandedOut();
            FakeLoomService_Allow(1);
            ASSERT_TRUE(Soon([&] { return FakeLoomService_HandedOut() > handed; })) << cycle;
            ASSERT_TRUE(Soon(allCaughtUp)) << cycle;
        }

        const std::vector<long> ids = clients.front()->Ids();
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(kCycles));
        for (std::size_t i = 1; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], ids[i - 1] + 1);
        for (auto& client : clients)
            EXPECT_EQ(client->Ids(), ids);
        EXPECT_NE(clients.front()->Text().find("\"+S-" + std::to_string(kCycles) + "\""), std::string::npos);

        devsim_configure("");
        ASSERT_TRUE(WaitFor(
            [&] { return controller.GetOpenedDevices().empty() && !controller.IsEventThreadRunning(); }));
        clients.clear();
        EXPECT_TRUE(WaitFor([&] { return ThreadCount() <= threadsAtRest; }))
            << ThreadCount() << " " << threadsAtRest;
    }
    // An orderly end leaves the server off for the next start.
    EXPECT_NE(ReadConfigText().find("\"enabled\": false"), std::string::npos);
}
