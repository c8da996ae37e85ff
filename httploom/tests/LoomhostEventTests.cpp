// The whole road of an update event: the test host serves a simulated rack over HTTP, a client
// subscribes an endpoint, the rack's front panel changes the word, and the event stream carries it.

#include "LoomHost.h"
#include "server/tests/StreamClient.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvane::HttpLoom::Test
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Companion::Testing::StreamClient;

TEST(LoomhostEvents, ASubscribedWordChangeReachesTheEventStream)
{
    const fs::path folder = fs::path(::testing::TempDir()) / ("loomhost-events-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        Host host(folder, "rack serial=RK-E");
        ASSERT_GT(host.pid, 0);
        ASSERT_GT(host.port, 0);

        httplib::Client client("127.0.0.1", host.port);
        client.set_read_timeout(5s);
        ASSERT_TRUE(Eventually(
            [&]
            {
                auto devices = client.Get("/api/v1/devices");
                return devices && devices->body == R"({"devices":["RK-E"]})";
            }));

        std::unique_ptr<StreamClient> events;
        ASSERT_TRUE(Eventually(
            [&]
            {
                events = std::make_unique<StreamClient>(host.port, "/api/v1/events");
                return events->WaitForHeaders() == 200;
            }));
        // Heartbeats come and go: the test looks for its frames in everything received.
        auto receives = [&](const std::string& text) {
            return Eventually([&]
                              { return events->WaitForFrames(1000, 50ms).find(text) != std::string::npos; });
        };

        // The first event poll of the connected rack opens the subscriptions.
        ASSERT_TRUE(Eventually(
            [&]
            {
                auto subscribed = client.Post("/api/v1/update", R"({"endpoints":["/monitoring/mono"]})",
                                              "application/json");
                return subscribed && subscribed->status == 200;
            }));
        EXPECT_TRUE(receives(R"(event: update
data: {"id": )"));
        EXPECT_TRUE(receives(R"("payload": [{"key":"/monitoring/mono","value":false}]})"));

        const int processor = DeviceNumber(host.Control("list"), "44833");
        ASSERT_GT(processor, 0);
        ASSERT_EQ(host.Control("word " + std::to_string(processor) + " 1 26 0 1"), "ok");
        EXPECT_TRUE(receives(R"("payload": [{"key":"/monitoring/mono","value":true}]})"))
            << events->WaitForFrames(1000, 0ms);
        events.reset();
        EXPECT_EQ(host.Stop(), 0);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace Corvane::HttpLoom::Test
