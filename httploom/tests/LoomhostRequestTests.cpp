// Version-1 requests as a client sends them: over HTTP to the test host, which serves a simulated
// interface. Each model has a table of requests, in order, with the status and body on the wire and
// the words the device holds afterwards, read back through the simulator's control socket.

#include "LoomHost.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::HttpLoom::Test
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DeviceWord
{
    const char* address; // the control socket's read command without the device: "word 1 92 0", "param 307 0"
    int16_t value;
};

struct Exchange
{
    const char* method;
    const char* path;
    const char* body; // nullptr: none
    int status;
    const char* reason; // the reason phrase on the wire
    const char* answer; // JSON equal to the body, or "" for an empty body
    std::vector<DeviceWord> after;
};

struct Model
{
    const char* name;
    const char* devices;   // the simulator's configuration
    const char* productId; // the device whose words are read back
    const char* ready;     // a GET that answers 200 once the device is in use
    std::vector<Exchange> exchanges;
};

void PrintTo(const Model& model, std::ostream* out)
{
    *out << model.name;
}

constexpr const char* kRackSlot = "word 3 8 0";

const Model kModels[] = {
    {"Rack",
     "rack serial=RK-Q",
     "44833",
     "/api/v1/monitoring/mono",
     {
         {"GET",
          "/api/v1/clock/sample_rate_options",
          nullptr,
          200,
          "OK",
          R"({"sample_rate_options":{"keys":["44100","48000","88200","96000","176400","192000"],)"
          R"("labels":["44.1 kHz","48.0 kHz","88.2 kHz","96.0 kHz","176.4 kHz","192.0 kHz"]}})",
          {}},
         // Below the range is muted: the lowest word, reported as no level at all.
         {"PUT",
          "/api/v1/monitoring",
          R"({"reference_level":-100})",
          200,
          "OK",
          R"({"reference_level":null})",
          {{"word 1 92 0", -32768}}},
         // The plug-in's own phrase for this status ("Invalid Value") does not reach the wire: the
         // server sends the standard one, and no body.
         {"PUT", "/api/v1/preset", R"({"slot":9})", 400, "Bad Request", "", {{kRackSlot, 0}}},
         {"PUT", "/api/v1/preset", R"({"slot":3})", 200, "OK", R"({"slot":3})", {{kRackSlot, 3}}},
         // A preset load holds the whole model for a while.
         {"PUT", "/api/v1/preset", R"({"slot":4})", 429, "Too Many Requests", "", {{kRackSlot, 3}}},
         {"PUT",
          "/api/v1/monitoring",
          R"({"mono":true})",
          429,
          "Too Many Requests",
          "",
          {{"word 1 26 0", 0}}},
     }},
    {"Desktop",
     "sl4 serial=SL-Q",
     "44804",
     "/api/v1/output/aux/l/link",
     {
         {"GET",
          "/api/v1/input/analog/3/pad_options",
          nullptr,
          200,
          "OK",
          R"({"pad_options":{"keys":["off","pad","boost"],"labels":["Off","Pad","Boost"]}})",
          {}},
         {"PUT",
          "/api/v1/output/aux/r",
          R"({"link":true})",
          200,
          "OK",
          R"({"link":true})",
          {{"param 304 0", 1}}},
         // One side's volume moves the linked pair.
         {"PUT",
          "/api/v1/output/aux/l",
          R"({"volume":-6})",
          200,
          "OK",
          R"({"volume":-6.0})",
          {{"param 307 0", -1536}, {"param 307 1", -1536}}},
     }},
};

class LoomhostRequests : public ::testing::TestWithParam<Model>
{
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("loomhost-requests-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

httplib::Result Send(httplib::Client& client, const Exchange& exchange)
{
    const std::string method = exchange.method;
    if (method == "GET")
        return client.Get(exchange.path);
    if (method == "PUT")
        return client.Put(exchange.path, exchange.body, "application/json");
    return client.Post(exchange.path, exchange.body, "application/json");
}

// A word as the device holds it, or the control socket's answer when it is no word.
std::string ReadBack(const Host& host, int device, const std::string& address)
{
    const auto space = address.find(' ');
    const std::string answer =
        host.Control(address.substr(0, space) + " " + std::to_string(device) + address.substr(space));
    if (answer.rfind("ok ", 0) != 0)
        return answer;
    return std::to_string(int16_t(uint16_t(std::stoul(answer.substr(3)))));
}

TEST_P(LoomhostRequests, StatusBodyAndDeviceWordsOnTheWire)
{
    const Model& model = GetParam();
    Host host(folder, model.devices);
    ASSERT_GT(host.pid, 0);
    ASSERT_GT(host.port, 0);

    httplib::Client client("127.0.0.1", host.port);
    client.set_read_timeout(5s);
    ASSERT_TRUE(Eventually(
        [&]
        {
            auto ready = client.Get(model.ready);
            return ready && ready->status == 200;
        }));
    const int device = DeviceNumber(host.Control("list"), model.productId);
    ASSERT_GT(device, 0);

    for (const auto& exchange : model.exchanges)
    {
        SCOPED_TRACE(std::string(exchange.method) + " " + exchange.path + " " +
                     (exchange.body != nullptr ? exchange.body : ""));
        auto response = Send(client, exchange);
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, exchange.status);
        EXPECT_EQ(response->reason, exchange.reason);
        if (*exchange.answer == '\0')
        {
            EXPECT_EQ(response->body, "");
        }
        else
        {
            EXPECT_EQ(nlohmann::json::parse(response->body, nullptr, false),
                      nlohmann::json::parse(exchange.answer))
                << response->body;
        }
        for (const auto& word : exchange.after)
            EXPECT_EQ(ReadBack(host, device, word.address), std::to_string(word.value)) << word.address;
    }
    EXPECT_EQ(host.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, LoomhostRequests, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Corvane::HttpLoom::Test
