// The rack model as a host reaches it: the loaded plug-in's servants and update provider over the
// device model with a simulated rack.

#include "PluginFixture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Corvane::HttpLoom::Test
{
namespace
{

using Companion::ServantType;

constexpr int kMainBlock = 1;
constexpr int kPresetBlock = 3;

class RackPlugin : public Plugin
{
protected:
    void SetUp() override
    {
        Plugin::SetUp();
        Start();
        ASSERT_GT(devsim_plug("rack serial=RK-7"), 0);
        ASSERT_TRUE(Announced("RK-7", 1));
        processor = devsim_find(44833, "RK-7");
        ASSERT_GT(processor, 0);
        ASSERT_EQ(create(&service, manager.get(), 1), 0);
        ASSERT_NE(dynamic_cast<Companion::IUpdateProvider*>(service), nullptr);
    }

    void TearDown() override
    {
        if (service != nullptr)
        {
            EXPECT_EQ(destroy(service, 1), 0);
        }
        Plugin::TearDown();
    }

    FakeResponse Call(ServantType type, const std::string& endPoint, const std::string& path,
                      std::optional<std::string> body = std::nullopt)
    {
        return Plugin::Call(*service, type, endPoint, path, std::move(body));
    }

    uint16_t Word(int block, int index, int sub = 0)
    {
        uint16_t value = 0;
        EXPECT_EQ(devsim_get_state_word(processor, block, index, sub, &value), 0);
        return value;
    }

    struct StateWord
    {
        int block, index, sub;
        uint16_t value;
    };

    struct Case
    {
        ServantType type;
        const char* endPoint;
        const char* path;
        std::optional<std::string> body;
        std::vector<StateWord> before;
        int status;
        const char* answer; // nullptr: not compared
        std::vector<StateWord> after;
    };

    // Each case at most five writes: the model takes no more within one limiter period.
    void Run(const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.path + (c.body ? " " + *c.body : std::string()));
            for (const auto& w : c.before)
                ASSERT_EQ(devsim_set_state_word(processor, w.block, w.index, w.sub, w.value), 0);
            auto response = Call(c.type, c.endPoint, c.path, c.body);
            EXPECT_EQ(response.status, c.status) << response.reason;
            if (c.answer != nullptr)
            {
                EXPECT_EQ(response.body, std::optional<std::string>(c.answer));
            }
            for (const auto& w : c.after)
            {
                EXPECT_EQ(Word(w.block, w.index, w.sub), w.value)
                    << w.block << "/" << w.index << "/" << w.sub;
            }
        }
    }

    Companion::IService* service = nullptr;
    int processor = 0;
};

TEST_F(RackPlugin, OptionsAndLevelsOverTheSimulatedRack)
{
    auto options = Call(ServantType::Get, "/api/v1/clock/:param", "/api/v1/clock/sample_rate_options");
    EXPECT_EQ(options.status, 200);
    EXPECT_EQ(options.body,
              R"({"sample_rate_options":{"keys":["44100","48000","88200","96000","176400","192000"],)"
              R"("labels":["44.1 kHz","48.0 kHz","88.2 kHz","96.0 kHz","176.4 kHz","192.0 kHz"]}})");

    auto reference =
        Call(ServantType::Put, "/api/v1/monitoring", "/api/v1/monitoring", R"({"reference_level":-100})");
    EXPECT_EQ(reference.status, 200);
    EXPECT_EQ(reference.body, R"({"reference_level":null})");
    EXPECT_EQ(Word(kMainBlock, 92), 0x8000);

    ASSERT_EQ(devsim_set_state_word(processor, kPresetBlock, 0, 0, uint16_t(-15360)), 0);
    auto volume = Call(ServantType::Get, "/api/v1/monitoring/:param", "/api/v1/monitoring/volume");
    EXPECT_EQ(volume.body, R"({"volume":-60.0})");

    auto rate = Call(ServantType::Put, "/api/v1/clock", "/api/v1/clock", R"({"sample_rate":50000})");
    EXPECT_EQ(rate.status, 400);
    EXPECT_EQ(rate.reason, "Invalid Value");
}

constexpr int kGlobalBlock = 0;

TEST_F(RackPlugin, InputAndOutputWordsOverTheWholeRoad)
{
    const auto Get = ServantType::Get;
    const auto Put = ServantType::Put;
    Run({
        // Input 1 on the front line: its gain is the preamp step of the pair's first channel.
        {Put,
         "/api/v1/input/analog/:index",
         "/api/v1/input/analog/1",
         R"({"gain":60})",
         {{kGlobalBlock, 1, 0, 0x0001}},
         200,
         R"({"gain":55})",
         {{kMainBlock, 71, 0, 55}}},
        {Get,
         "/api/v1/input/analog/:index/:param",
         "/api/v1/input/analog/2/source",
         std::nullopt,
         {{kGlobalBlock, 1, 0, 0x0022}},
         200,
         R"({"source":"Front Line"})",
         {}},
        // Phantom power only for the input on the front microphone.
        {Put,
         "/api/v1/input/analog/:index",
         "/api/v1/input/analog/1",
         R"({"48v":true})",
         {},
         200,
         R"({"48v":true})",
         {{kGlobalBlock, 6, 0, 1}}},
        {Put,
         "/api/v1/input/analog/:index",
         "/api/v1/input/analog/2",
         R"({"48v":true})",
         {},
         403,
         nullptr,
         {{kGlobalBlock, 6, 1, 0}}},
        {Put,
         "/api/v1/output/analog/:index",
         "/api/v1/output/analog/10",
         R"({"link":true})",
         {},
         200,
         R"({"link":true})",
         {{kMainBlock, 32, 6, 1}}},
        {Get,
         "/api/v1/output/analog/:index/:param",
         "/api/v1/output/analog/9/link",
         std::nullopt,
         {},
         200,
         R"({"link":true})",
         {}},
        {Put,
         "/api/v1/output/analog/:index",
         "/api/v1/output/analog/3",
         R"({"volume":-6})",
         {},
         200,
         R"({"volume":-6.0})",
         {{kMainBlock, 33, 0, uint16_t(-1536)}}},
    });
}

TEST_F(RackPlugin, MonitoringAndPresetNamesOverTheWholeRoad)
{
    const auto Get = ServantType::Get;
    const auto Put = ServantType::Put;
    Run({
        // Immersive monitoring: dim and mute live in that mode's words.
        {Put,
         "/api/v1/monitoring",
         "/api/v1/monitoring",
         R"({"dim":true})",
         {{kMainBlock, 78, 0, 1}},
         200,
         R"({"dim":true})",
         {{kMainBlock, 78, 1, 1}}},
        {Get,
         "/api/v1/monitoring/:param",
         "/api/v1/monitoring/mute",
         std::nullopt,
         {{kPresetBlock, 40, 0, 1}},
         200,
         R"({"mute":true})",
         {}},
        {Put,
         "/api/v1/preset",
         "/api/v1/preset",
         R"({"name":"Tour Mix"})",
         {{kPresetBlock, 8, 0, 2}},
         200,
         R"({"name":"Tour Mix"})",
         {}},
        {Get,
         "/api/v1/preset/:param",
         "/api/v1/preset/names",
         std::nullopt,
         {},
         200,
         R"({"names":["Preset 1","Tour Mix","Preset 3","Preset 4","Preset 5","Preset 6","Preset 7",)"
         R"("Preset 8"]})",
         {}},
        {Put, "/api/v1/preset", "/api/v1/preset", R"({"name":"Fifteen letters"})", {}, 400, nullptr, {}},
        {Get,
         "/api/v1/preset/:param",
         "/api/v1/preset/name",
         std::nullopt,
         {},
         200,
         R"({"name":"Tour Mix"})",
         {}},
    });
}

TEST_F(RackPlugin, PresetLoadHoldsTheModel)
{
    auto refused = Call(ServantType::Put, "/api/v1/preset", "/api/v1/preset", R"({"slot":9})");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.reason, "Invalid Value");

    auto load = Call(ServantType::Put, "/api/v1/preset", "/api/v1/preset", R"({"slot":3})");
    EXPECT_EQ(load.status, 200);
    EXPECT_EQ(Word(kPresetBlock, 8), 3);
    auto again = Call(ServantType::Put, "/api/v1/preset", "/api/v1/preset", R"({"slot":4})");
    EXPECT_EQ(again.status, 429);
    auto other = Call(ServantType::Put, "/api/v1/monitoring", "/api/v1/monitoring", R"({"mono":true})");
    EXPECT_EQ(other.status, 429);
    EXPECT_EQ(Word(kPresetBlock, 8), 3);
    EXPECT_EQ(Word(kMainBlock, 26), 0);

    auto name = Call(ServantType::Get, "/api/v1/preset/:param", "/api/v1/preset/name");
    EXPECT_EQ(name.body, R"({"name":"Preset 3"})");
}

TEST_F(RackPlugin, SubscribedChangesBecomeUpdates)
{
    // Subscriptions are taken once the event pump has polled.
    EXPECT_EQ(Poll(*service), "");
    auto subscribe = Call(ServantType::Post, "/api/v1/update", "/api/v1/update",
                          R"({"endpoints":["/monitoring/mono","/no/such/path"]})");
    EXPECT_EQ(subscribe.status, 200);
    EXPECT_EQ(Poll(*service), R"([{"key":"/monitoring/mono","value":false}])");
    EXPECT_EQ(Poll(*service), "");
    ASSERT_EQ(devsim_set_state_word(processor, kMainBlock, 26, 0, 1), 0);
    EXPECT_EQ(Poll(*service), R"([{"key":"/monitoring/mono","value":true}])");
    EXPECT_EQ(Poll(*service), "");
}

// The host's event pump polls on its own thread while request threads write, read and renew the
// subscription: the value the updates report last is the one the device holds.
TEST_F(RackPlugin, RequestsWhileTheEventPumpPolls)
{
    std::atomic<bool> stop{false};
    std::mutex mutex;
    nlohmann::json reported;
    std::thread pump(
        [&]
        {
            while (!stop)
            {
                const std::string update = Poll(*service);
                if (!update.empty())
                    for (const auto& entry : nlohmann::json::parse(update))
                        if (entry["key"] == "/monitoring/mono")
                        {
                            std::lock_guard<std::mutex> lock(mutex);
                            reported = entry["value"];
                        }
                std::this_thread::yield();
            }
        });
    auto lastReported = [&]
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reported;
    };
    // A model that answers 429 is asked again, as a client would.
    auto request = [&](ServantType type, const char* endPoint, const char* path, const char* body)
    {
        int status = 0;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                status =
                    Call(type, endPoint, path, body ? std::optional<std::string>(body) : std::nullopt).status;
                return status != 429 && status != 500;
            }))
            << path;
        return status;
    };

    // The subscription is taken once the pump has polled.
    EXPECT_EQ(request(ServantType::Post, "/api/v1/update", "/api/v1/update",
                      R"({"endpoints":["/monitoring/mono"]})"),
              200);
    std::thread reader(
        [&]
        {
            for (int i = 0; i < 20; ++i)
            {
                EXPECT_EQ(request(ServantType::Get, "/api/v1/monitoring/:param", "/api/v1/monitoring/mono",
                                  nullptr),
                          200);
                EXPECT_EQ(request(ServantType::Post, "/api/v1/update", "/api/v1/update",
                                  R"({"endpoints":["/monitoring/mono"]})"),
                          200);
            }
        });
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(request(ServantType::Put, "/api/v1/monitoring", "/api/v1/monitoring",
                          i % 2 == 1 ? R"({"mono":true})" : R"({"mono":false})"),
                  200);
    reader.join();
    EXPECT_TRUE(WaitFor([&] { return lastReported() == true; })) << lastReported();
    stop = true;
    pump.join();
    EXPECT_EQ(Word(kMainBlock, 26), 1);
}

} // namespace
} // namespace Corvane::HttpLoom::Test
