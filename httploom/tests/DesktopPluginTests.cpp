// The desktop interface through the plug-in, over the simulated device: option lists, linked
// writes as the device stores them, and a subscribed change reaching the update text.

#include "PluginFixture.h"

#include <nlohmann/json.hpp>

namespace Corvane::HttpLoom::Test
{
namespace
{

using Companion::ServantType;

class DesktopPlugin : public Plugin
{
protected:
    void SetUp() override
    {
        Plugin::SetUp();
        Start();
        number = devsim_plug("sl4 serial=D4");
        ASSERT_GT(number, 0);
        auto device = Announced("D4", 1);
        ASSERT_TRUE(device);
        ASSERT_TRUE(WaitFor([&] { return device->IsReady(); }));
        ASSERT_EQ(create(&service, manager.get(), 1), 0);
    }
    void TearDown() override
    {
        if (service != nullptr)
            destroy(service, 1);
        Plugin::TearDown();
    }

    int16_t DeviceWord(int field, int element)
    {
        uint16_t word = 0;
        EXPECT_EQ(devsim_get_parameter_word(number, field, element, &word), 0);
        return int16_t(word);
    }

    int number = -1;
    Companion::IService* service = nullptr;
};

TEST_F(DesktopPlugin, PadOptionsOfAMicrophoneInput)
{
    auto options =
        GetAt(*service, "/api/v1/input/analog/:index/:param", "/api/v1/input/analog/3/pad_options");
    EXPECT_EQ(options.status, 200);
    const auto body = nlohmann::json::parse(options.body.value_or("null"));
    EXPECT_EQ(body["pad_options"]["keys"], nlohmann::json({"off", "pad", "boost"}));
    EXPECT_EQ(body["pad_options"]["labels"], nlohmann::json({"Off", "Pad", "Boost"}));
}

TEST_F(DesktopPlugin, LinkedPairsAsTheDeviceStoresThem)
{
    const struct
    {
        const char* endPoint;
        const char* path;
        const char* body;
    } puts[] = {
        {"/output/aux/:side", "/api/v1/output/aux/r", R"({"link":true})"},
        {"/output/aux/:side", "/api/v1/output/aux/l", R"({"volume":-6})"},
        {"/input/analog/:index", "/api/v1/input/analog/6", R"({"link":true})"},
        {"/input/analog/:index", "/api/v1/input/analog/7", R"({"link":true})"},
        {"/input/analog/:index", "/api/v1/input/analog/8", R"({"gain":6})"},
    };
    for (const auto& put : puts)
    {
        // The model takes three writes per 100 ms: a refused one is sent again, as a client would.
        int status = 0;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                status = Call(*service, ServantType::Put, std::string("/api/v1") + put.endPoint, put.path,
                              put.body)
                             .status;
                return status != 429;
            }));
        EXPECT_EQ(status, 200) << put.path << " " << put.body;
    }
    EXPECT_EQ(DeviceWord(307, 0), -1536);
    EXPECT_EQ(DeviceWord(307, 1), -1536);
    // Linking the pair 7/8 kept the pair 5/6 linked.
    for (const char* path : {"/api/v1/input/analog/5/link", "/api/v1/input/analog/8/link"})
        EXPECT_EQ(GetAt(*service, "/api/v1/input/analog/:index/:param", path).body, R"({"link":true})")
            << path;
    EXPECT_EQ(DeviceWord(296, 2), 6 * 256);
    EXPECT_EQ(DeviceWord(296, 3), 6 * 256);
}

TEST_F(DesktopPlugin, SubscribedChangeReachesTheUpdate)
{
    // The observer takes subscriptions once the event pump has polled it.
    EXPECT_EQ(Poll(*service), "");
    auto subscribe = Call(*service, ServantType::Post, "/api/v1/update", "/api/v1/update",
                          R"({"endpoints":["/monitoring/mono","/monitoring/source"]})");
    ASSERT_EQ(subscribe.status, 200);
    EXPECT_EQ(nlohmann::json::parse(Poll(*service)),
              nlohmann::json::parse(R"([{"key":"/monitoring/mono","value":false},)"
                                    R"({"key":"/monitoring/source","value":"main_mix"}])"));
    EXPECT_EQ(Poll(*service), "");
    ASSERT_EQ(devsim_set_parameter_word(number, 80, 0, 1), 0);
    ASSERT_EQ(devsim_set_parameter_word(number, 81, 0, 1), 0);
    EXPECT_EQ(nlohmann::json::parse(Poll(*service)),
              nlohmann::json::parse(R"([{"key":"/monitoring/mono","value":true},)"
                                    R"({"key":"/monitoring/source","value":"cue_mix_1"}])"));
}

} // namespace
} // namespace Corvane::HttpLoom::Test
