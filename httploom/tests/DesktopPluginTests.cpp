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

    // The model takes three writes per 100 ms: a refused one is sent again, as a client would.
    int Put(const std::string& endPoint, const std::string& path, const std::string& body)
    {
        int status = 0;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                status =
                    Call(*service, ServantType::Put, "/api/v1" + endPoint, "/api/v1" + path, body).status;
                return status != 429;
            }));
        return status;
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

TEST_F(DesktopPlugin, LinksOfBothPairsShareOneWordInEveryOrder)
{
    // Each step links or unlinks one pair; every order in which both pairs are linked and then
    // unlinked again. Bit 0 of (301, 0) links inputs 5/6, bit 1 inputs 7/8.
    struct Step
    {
        const char* input;
        bool link;
        uint16_t bit;
    };
    const Step link56{"5", true, 1}, link78{"7", true, 2}, unlink56{"6", false, 1}, unlink78{"8", false, 2};
    const std::vector<std::vector<Step>> orders = {
        {link56, link78, unlink56, unlink78}, {link56, link78, unlink78, unlink56},
        {link78, link56, unlink56, unlink78}, {link78, link56, unlink78, unlink56},
        {link56, unlink56, link78, unlink78}, {link78, unlink78, link56, unlink56},
    };
    for (std::size_t o = 0; o < orders.size(); ++o)
    {
        SCOPED_TRACE("order " + std::to_string(o));
        ASSERT_EQ(devsim_set_parameter_word(number, 301, 0, 0), 0);
        devsim_clear_requests();
        uint16_t expected = 0;
        for (const Step& step : orders[o])
        {
            const std::string body = step.link ? R"({"link":true})" : R"({"link":false})";
            ASSERT_EQ(Put("/input/analog/:index", std::string("/input/analog/") + step.input, body), 200)
                << step.input << " " << body;
            expected = step.link ? uint16_t(expected | step.bit) : uint16_t(expected & ~step.bit);
            EXPECT_EQ(DeviceWord(301, 0), int16_t(expected)) << step.input << " " << body;
            for (const char* input : {"5", "8"})
            {
                const bool linked = (expected & (input[0] == '5' ? 1 : 2)) != 0;
                EXPECT_EQ(GetAt(*service, "/api/v1/input/analog/:index/:param",
                                std::string("/api/v1/input/analog/") + input + "/link")
                              .body,
                          linked ? R"({"link":true})" : R"({"link":false})")
                    << input;
            }
        }
        // Every write to the link field went to its word, element 0: another element is another
        // address on the device.
        std::vector<devsim_request> log(devsim_request_count());
        log.resize(devsim_read_requests(0, log.data(), log.size()));
        int linkWrites = 0;
        for (const auto& request : log)
        {
            const bool toDevice = (request.request_type & 0x80) == 0;
            if (request.device != number || !toDevice || request.index >> 8 != 79 ||
                (request.value & 0x3FF) != 301)
                continue;
            ++linkWrites;
            EXPECT_EQ(request.value >> 10, 0) << "a write to element " << (request.value >> 10) << " of 301";
        }
        EXPECT_EQ(linkWrites, 4);
    }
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
