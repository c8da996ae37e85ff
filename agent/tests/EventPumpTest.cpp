// One step of the event pump at a time, over the real server plug-in and a stand-in service whose
// updates the test queues.
#include "agent/src/HttpApiHost.h"
#include "agent/tests/AgentFixture.h"
#include "agent/tests/EventClient.h"
#include "agent/tests/FakeLoomService.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Corvane;

namespace
{
class EventPumpTest : public AgentFixture
{
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        FakeLoomService_Reset();
        WriteConfig(R"({"enabled": true, "port": 0})");
        host = std::make_unique<HttpApiHost>(1, folder);
        host->SetHeartbeatInterval(std::chrono::hours(1));
        port = host->Start(nullptr);
        ASSERT_GT(port, 0);
        // The event route exists from the first event on.
        FakeLoomService_Queue("\"first\"");
        host->PumpEvents();
        client = std::make_unique<EventClient>(port, HttpApiHost::EventsRoute);
        ASSERT_NE(
            client
                ->WaitFor([](const std::string& text) { return text.find("\r\n\r\n") != std::string::npos; })
                .find(" 200 "),
            std::string::npos);
    }

    void TearDown() override
    {
        client.reset();
        host.reset();
        AgentFixture::TearDown();
    }

    std::string WaitForEvents(std::size_t updates, std::size_t heartbeats)
    {
        return client->WaitFor(
            [&](const std::string& text)
            {
                return EventClient::IdsIn(text).size() >= updates &&
                       EventClient::Count(text, ": heartbeat\n") >= heartbeats;
            });
    }

    std::unique_ptr<HttpApiHost> host;
    std::unique_ptr<EventClient> client;
    int port = 0;
};
} // namespace

TEST_F(EventPumpTest, UpdatesGoOutAsEventsAndSilenceAsHeartbeats)
{
    // Nothing new: nothing is sent.
    host->PumpEvents();
    FakeLoomService_Queue("{\"gain\": 3}");
    FakeLoomService_Queue("{\"mute\": 1}");
    host->PumpEvents();
    std::string text = WaitForEvents(1, 0);
    EXPECT_NE(text.find("event: update\ndata: {\"id\": 1, \"payload\": [{\"gain\": 3},{\"mute\": 1}]}\n\n"),
              std::string::npos)
        << text;

    // Past the interval, silence becomes a heartbeat; the next step right after it sends nothing.
    host->SetHeartbeatInterval(std::chrono::milliseconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    host->PumpEvents();
    host->PumpEvents();
    // The stream hands on the latest frame only: the next comes once this one is through.
    WaitForEvents(1, 1);
    // An update that does not fit is dropped like no update.
    FakeLoomService_Overflow(1);
    FakeLoomService_Queue("\"too big\"");
    host->PumpEvents();
    FakeLoomService_Overflow(0);
    FakeLoomService_Queue("\"after\"");
    host->PumpEvents();
    text = WaitForEvents(2, 1);
    EXPECT_EQ(EventClient::Count(text, "event: update\n: heartbeat\n\n"), 1u) << text;
    EXPECT_EQ(text.find("too big"), std::string::npos);
    EXPECT_EQ(EventClient::IdsIn(text), (std::vector<long>{1, 2}));
}

TEST_F(EventPumpTest, AStoppedServerMakesEveryStepANoOp)
{
    host->SetHeartbeatInterval(std::chrono::milliseconds(30));
    client.reset();
    ASSERT_TRUE(host->StopServer());
    FakeLoomService_Queue("\"held\"");
    const int before = FakeLoomService_HandedOut();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    host->PumpEvents();
    // The service was not even asked: its update waits for the server.
    EXPECT_EQ(FakeLoomService_HandedOut(), before);

    const int again = host->StartServer(0, true);
    ASSERT_GT(again, 0);
    host->PumpEvents();
    EXPECT_EQ(FakeLoomService_HandedOut(), before + 1);
}
