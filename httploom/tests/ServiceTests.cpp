#include "TestModel.h"
#include "httploom/api/LoadLimiter.h"
#include "httploom/v1/SonicloomHttpApiV1.h"
#include "httploom/v1/StatusCode.h"
#include "server/include/IServant.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>

namespace Corvane::HttpLoom::Test
{
namespace
{

using Companion::ServantType;
using LoomApi::Status;
using LoomApi::Value;
using LoomApi::Test::EntityOf;
using LoomApi::Test::FakeDevice;
using LoomApi::Test::FakeDirectory;
using LoomApi::Test::FakeObserver;
using LoomApi::Test::kModelPid;

TEST(StatusCodeTest, EveryStatusHasItsCodeAndText)
{
    const struct
    {
        int status;
        int code;
        const char* text;
    } cases[] = {
        {0, 500, "Unexpected Error"},
        {1, 200, ""},
        {2, 200, "Request ignored"},
        {3, 500, "Unexpected Error"},
        {4, 403, "Device Not Found"},
        {5, 403, "Invalid Device"},
        {6, 404, "Not Available"},
        {7, 405, "Read-Only Resource"},
        {8, 500, "Unexpected Error"},
        {9, 400, "Invalid Value Type"},
        {10, 400, "Invalid Value"},
        {11, 403, "Invalid Request"},
        {12, 400, "Empty Request Body"},
        {13, 400, "Invalid Content Type"},
        {14, 400, "Request Body Parsing Failed"},
        {15, 429, "Too Many Requests"},
        {16, 500, "Unexpected Error"},
        {-1, 500, "Unexpected Error"},
    };
    for (const auto& c : cases)
    {
        FakeResponse response;
        SetStatusCode(static_cast<Status>(c.status), response);
        EXPECT_EQ(response.status, c.code) << c.status;
        EXPECT_EQ(response.reason, c.text) << c.status;
        EXPECT_EQ(response.statusCalls, 1);
        EXPECT_FALSE(response.body);
        EXPECT_TRUE(response.headers.empty());
    }
}

struct ServiceFixture : ::testing::Test
{
    LoomApi::Api::ModelApis Models()
    {
        LoomApi::Api::ModelApis models;
        auto observer = std::make_unique<FakeObserver>();
        observer_ = observer.get();
        models[kModelPid] = LoomApi::Test::MakeTestModel(std::move(observer));
        return models;
    }

    std::shared_ptr<FakeDevice> AddDevice(const std::string& serial = "A")
    {
        auto device = directory.Add(serial, kModelPid);
        LoomApi::Test::FillWords(*device);
        return device;
    }

    LoomApi::LoadLimiter& InstallLimiter(uint32_t gets, uint32_t sets)
    {
        auto& model = const_cast<LoomApi::PrimaryApi&>(*service.GetApi().GetModelApi(kModelPid));
        model.mLoadLimiter = std::make_unique<LoomApi::LoadLimiter>(model, gets, sets, 1000, false);
        return *model.mLoadLimiter;
    }

    using Handler = void (SonicloomHttpApiV1::*)(Companion::IRequest const&, Companion::IResponse&) const;

    FakeResponse Call(Handler handler, const std::string& path,
                      std::optional<std::string> body = std::nullopt, const char* type = "application/json")
    {
        FakeRequest request("/api/v1" + path, std::move(body));
        if (type != nullptr)
            request.Header("content-type", type);
        FakeResponse response;
        (service.*handler)(request, response);
        return response;
    }

    FakeDirectory directory;
    FakeObserver* observer_ = nullptr;
    SonicloomHttpApiV1 service{directory, Models()};
};

TEST_F(ServiceFixture, RouteTableOfVersionOne)
{
    EXPECT_STREQ(service.GetName(), "sonicloomhttpapi_v1");
    ASSERT_EQ(service.GetServantCount(), 82u);
    EXPECT_STREQ(service.GetServant(0)->GetEndPoint(), "/api/v1/devices");
    EXPECT_EQ(service.GetServant(82), nullptr);
    const auto has = [&](ServantType type, const std::string& path)
    {
        for (unsigned i = 0; i < service.GetServantCount(); ++i)
            if (service.GetServant(i)->GetType() == type &&
                service.GetServant(i)->GetEndPoint() == "/api/v1" + path)
                return true;
        return false;
    };
    const auto index = [&](ServantType type, const std::string& path)
    {
        for (unsigned i = 0; i < service.GetServantCount(); ++i)
            if (service.GetServant(i)->GetType() == type &&
                service.GetServant(i)->GetEndPoint() == "/api/v1" + path)
                return int(i);
        return -1;
    };
    EXPECT_LT(index(ServantType::Get, "/monitoring/phones"), index(ServantType::Get, "/monitoring/:param"));
    EXPECT_FALSE(has(ServantType::Options, "/monitoring/phones/:index/volume"));
    EXPECT_FALSE(has(ServantType::Options, "/output/aux/:side/volume"));
    EXPECT_FALSE(has(ServantType::Get, "/update"));
    EXPECT_FALSE(has(ServantType::Put, "/devices"));
    EXPECT_TRUE(has(ServantType::Post, "/input/analog/:index/gain"));

    const auto optionsOf = [&](const std::string& path)
    {
        FakeRequest request("/api/v1" + path);
        request.Header("content-type", "text/plain");
        FakeResponse response;
        service.GetServant(unsigned(index(ServantType::Options, path)))
            ->GetFunction()(service, request, response);
        EXPECT_EQ(response.status, 200);
        EXPECT_FALSE(response.body);
        return response.headers;
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(optionsOf("/monitoring"), (Headers{{"Access-Control-Allow-Methods", "GET, PUT, POST, OPTIONS"},
                                                 {"Access-Control-Allow-Headers", "content-type"}}));
    EXPECT_EQ(optionsOf("/monitoring/volume")[0].second, "GET, POST, OPTIONS");
    EXPECT_EQ(optionsOf("/input/analog/:index/gain")[0].second, "GET, PUT, POST, OPTIONS");
}

// docs/api.md documents the routes; its route table must list exactly those the service registers.
TEST_F(ServiceFixture, ApiPageListsEveryRouteOfTheService)
{
    const char* const names[] = {"GET", "PUT", "POST", "DELETE", "OPTIONS", "RESERVED", "PATCH"};
    std::set<std::pair<std::string, std::string>> registered, documented;
    for (unsigned i = 0; i < service.GetServantCount(); ++i)
        registered.emplace(names[int(service.GetServant(i)->GetType())],
                           service.GetServant(i)->GetEndPoint());

    std::ifstream page(std::string(SL_SOURCE_PATH) + "/docs/api.md");
    ASSERT_TRUE(page.is_open());
    // Rows of the table under "## Routes": "| GET | `/api/v1/devices` | ...".
    const std::regex row(R"(^\| ([A-Z]+) \| `([^`]+)` \|)");
    bool inRoutes = false;
    for (std::string line; std::getline(page, line);)
    {
        if (line.rfind("## ", 0) == 0)
            inRoutes = line == "## Routes";
        std::smatch match;
        if (inRoutes && std::regex_search(line, match, row))
        {
            EXPECT_TRUE(documented.emplace(match[1], match[2]).second) << "listed twice: " << line;
        }
    }
    for (const auto& route : registered)
        EXPECT_EQ(documented.count(route), 1u) << "not documented: " << route.first << " " << route.second;
    for (const auto& route : documented)
        EXPECT_EQ(registered.count(route), 1u) << "no such route: " << route.first << " " << route.second;
}

TEST_F(ServiceFixture, FormatsByPathWithDigitsFolded)
{
    EXPECT_NE(service.GetFormat("/clock/sample_rate_options"), nullptr);
    EXPECT_NE(service.GetFormat("/monitoring/phones/2/source_options"), nullptr);
    EXPECT_NE(service.GetFormat("/input/analog/12/pad_options"), nullptr);
    EXPECT_EQ(service.GetFormat("/clock/sample_rate"), nullptr);
}

TEST_F(ServiceFixture, DevicelessReads)
{
    auto version = Call(&SonicloomHttpApiV1::Get, "/version");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.body, R"({"version":"1.0.0"})");
    EXPECT_EQ(version.contentType, "application/json");
    EXPECT_EQ(Call(&SonicloomHttpApiV1::Get, "/devices").body, R"({"devices":null})");
    AddDevice("B");
    AddDevice("A");
    EXPECT_EQ(Call(&SonicloomHttpApiV1::Get, "/devices", std::nullopt, nullptr).body,
              R"({"devices":["A","B"]})");
}

TEST_F(ServiceFixture, RequestChecksComeBeforeTheDevice)
{
    auto device = AddDevice();
    using H = Handler;
    const struct
    {
        H handler;
        const char* path;
        std::optional<std::string> body;
        const char* type;
        int code;
        const char* text;
    } cases[] = {
        {&SonicloomHttpApiV1::Get, "/monitoring/volume", std::nullopt, "text/plain", 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::Get, "/monitoring/volume", std::nullopt, "application/json; charset=utf-8", 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::Get, "/monitoring/volume", std::nullopt, "Application/JSON", 200, ""},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::nullopt, nullptr, 400, "Empty Request Body"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string(""), "application/json", 400,
         "Empty Request Body"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string(R"({"volume":1})"), nullptr, 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string(R"({"volume":1})"), "text/plain", 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string(R"({"volume":1})"), nullptr, 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::PresetPost, "/preset", std::string(R"({"slot":1})"), nullptr, 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::Post, "/monitoring/volume", std::string(R"({"increment_by":1})"), nullptr, 400,
         "Invalid Content Type"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string("[1]"), "application/json", 400,
         "Request Body Parsing Failed"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string("5"), "application/json", 400,
         "Request Body Parsing Failed"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string("{}"), "application/json", 400,
         "Request Body Parsing Failed"},
        {&SonicloomHttpApiV1::Put, "/monitoring", std::string(R"({"volume":1} x)"), "application/json", 400,
         "Request Body Parsing Failed"},
        {&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string(40, '[') + std::string(40, ']'),
         "application/json", 400, "Request Body Parsing Failed"},
        {&SonicloomHttpApiV1::Put, "/preset", std::string(R"({"slot":4294967297})"), "application/json", 400,
         "Invalid Value"},
        {&SonicloomHttpApiV1::PresetPost, "/preset", std::string(R"({"slot":4294967297})"),
         "application/json", 400, "Invalid Value"},
        {&SonicloomHttpApiV1::ParentPost, "/preset", std::string(R"({"slot":-4294967295})"),
         "application/json", 400, "Invalid Value"},
    };
    for (const auto& c : cases)
    {
        auto response = Call(c.handler, c.path, c.body, c.type);
        EXPECT_EQ(response.status, c.code) << c.path << " " << c.body.value_or("-");
        EXPECT_EQ(response.reason, c.text) << c.path << " " << c.body.value_or("-");
    }
    EXPECT_TRUE(device->writes.empty());
}

TEST_F(ServiceFixture, SingleEndpointHandlers)
{
    auto device = AddDevice();
    auto get = Call(&SonicloomHttpApiV1::Get, "/monitoring/phones/2/volume");
    EXPECT_EQ(get.body, R"({"volume":40})");

    // The member that sorts first is written, whatever the text order.
    auto put = Call(&SonicloomHttpApiV1::Put, "/monitoring", std::string(R"({"volume":5,"mute":1})"));
    EXPECT_EQ(put.status, 200);
    EXPECT_EQ(put.body, R"({"mute":1})");
    ASSERT_EQ(device->writes.size(), 1u);
    EXPECT_EQ(device->writes[0].entity, EntityOf("/monitoring/mute"));

    auto refused = Call(&SonicloomHttpApiV1::Put, "/monitoring", std::string(R"({"volume":"loud"})"));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.reason, "Invalid Value Type");
    EXPECT_FALSE(refused.body);

    auto missing = Call(&SonicloomHttpApiV1::Get, "/clock/nothing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.body);

    auto post = Call(&SonicloomHttpApiV1::Post, "/monitoring/volume", std::string(R"({"increment_by":2})"));
    EXPECT_EQ(post.status, 200);
    EXPECT_EQ(post.body, R"({"volume":12})");
}

TEST_F(ServiceFixture, ParentGetReadsEverythingBelowThePath)
{
    AddDevice();
    auto monitoring = Call(&SonicloomHttpApiV1::ParentGet, "/monitoring");
    EXPECT_EQ(monitoring.status, 200);
    EXPECT_EQ(monitoring.body,
              R"({"monitoring":{"mute":20,"phones":{"1":{"volume":30},"2":{"volume":40}},"volume":10}})");
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/monitoring/phones/2").body, R"({"2":{"volume":40}})");
    // The write-only slot is left out.
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/preset").body,
              R"({"preset":{"name":80,"save_to":90,"saved":100}})");
    auto nothing = Call(&SonicloomHttpApiV1::ParentGet, "/output/adat");
    EXPECT_EQ(nothing.status, 500);
    EXPECT_EQ(nothing.reason, "Unexpected Error");
}

TEST_F(ServiceFixture, ParentGetCountsOnceAndNeverShowsAnotherEndpointsValue)
{
    auto device = AddDevice();
    auto& limiter = InstallLimiter(2, 10);
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/monitoring").status, 200);
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/monitoring").status, 200);
    auto limited = Call(&SonicloomHttpApiV1::ParentGet, "/monitoring");
    EXPECT_EQ(limited.status, 429);
    EXPECT_FALSE(limited.body);
    limiter.Tick();

    device->words.erase({EntityOf("/monitoring/phones/1/volume"), 0, 0});
    auto partial = Call(&SonicloomHttpApiV1::ParentGet, "/monitoring");
    EXPECT_EQ(partial.status, 500);
    EXPECT_EQ(partial.body,
              R"({"monitoring":{"mute":20,"phones":{"1":{"volume":null},"2":{"volume":40}},"volume":10}})");
}

TEST_F(ServiceFixture, ParentGetStopsReadingADeviceThatStoppedAnswering)
{
    auto device = AddDevice();
    device->timingOut = true;
    auto stuck = Call(&SonicloomHttpApiV1::ParentGet, "/monitoring");
    EXPECT_EQ(device->reads.load(), 1);
    EXPECT_EQ(stuck.status, 500);
    EXPECT_EQ(
        stuck.body,
        R"({"monitoring":{"mute":null,"phones":{"1":{"volume":null},"2":{"volume":null}},"volume":null}})");
    // Write-only members stay out, as when the device answers.
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/preset").body,
              R"({"preset":{"name":null,"save_to":null,"saved":null}})");
    EXPECT_EQ(device->reads.load(), 2);

    // A failure of another kind is no reason to stop: every member is read.
    device->timingOut = false;
    device->failReads = true;
    device->reads = 0;
    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentGet, "/monitoring").status, 500);
    EXPECT_EQ(device->reads.load(), 4);

    device->failReads = false;
    auto answered = Call(&SonicloomHttpApiV1::ParentGet, "/monitoring");
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(answered.body,
              R"({"monitoring":{"mute":20,"phones":{"1":{"volume":30},"2":{"volume":40}},"volume":10}})");
}

TEST_F(ServiceFixture, ParentPostWalksTheBodyAndFoldsStatuses)
{
    auto device = AddDevice();
    auto ok = Call(&SonicloomHttpApiV1::ParentPost, "/monitoring",
                   std::string(R"({"phones":{"2":{"volume":3}},"volume":4})"));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"phones":{"2":{"volume":3}},"volume":4})");
    EXPECT_EQ(device->writes.size(), 2u);

    auto one =
        Call(&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string(R"({"mute":70000,"volume":4})"));
    EXPECT_EQ(one.status, 400);
    EXPECT_EQ(one.reason, "Invalid Value");
    EXPECT_EQ(device->writes.size(), 3u); // the other member is still written

    auto two =
        Call(&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string(R"({"mute":70000,"nope":1})"));
    EXPECT_EQ(two.status, 500);
    EXPECT_FALSE(two.body);

    EXPECT_EQ(Call(&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string("null")).status, 200);
    EXPECT_THROW(Call(&SonicloomHttpApiV1::ParentPost, "/monitoring", std::string("[1]")), std::exception);

    auto subscribe = Call(&SonicloomHttpApiV1::ParentPost, "/update",
                          std::string(R"({"endpoints":["/monitoring/mute","/monitoring/volume"]})"));
    EXPECT_EQ(subscribe.status, 500); // the observer has not polled yet
    service.GetApi().GetUpdate();
    subscribe = Call(&SonicloomHttpApiV1::ParentPost, "/update",
                     std::string(R"({"endpoints":["/monitoring/mute","/monitoring/volume"]})"));
    EXPECT_EQ(subscribe.status, 200);
    EXPECT_EQ(observer_->subscribed, "/monitoring/mute,/monitoring/volume");
}

TEST_F(ServiceFixture, PresetPostChoosesOneCommand)
{
    auto device = AddDevice();
    const struct
    {
        const char* body;
        int code;
        const char* written; // endpoint written, or null
        int word;
    } cases[] = {
        {R"({"names":1})", 405, nullptr, 0},
        {R"({"name":"x","slot":2})", 403, nullptr, 0},
        {R"({"name":"x","saved":false})", 403, nullptr, 0},
        {R"({"saved":true,"slot":3})", 200, "/preset/save_to", 3},
        {R"({"slot":4})", 200, "/preset/slot", 4},
        {R"({"saved":"true","slot":5})", 200, "/preset/slot", 5},
        {R"({"saved":true})", 200, "/preset/saved", 1},
        {R"({"saved":false})", 200, nullptr, 0},
        {R"([1])", 200, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        device->writes.clear();
        auto response = Call(&SonicloomHttpApiV1::PresetPost, "/preset", std::string(c.body));
        EXPECT_EQ(response.status, c.code) << c.body;
        if (c.written == nullptr)
        {
            EXPECT_TRUE(device->writes.empty()) << c.body;
            continue;
        }
        ASSERT_EQ(device->writes.size(), 1u) << c.body;
        EXPECT_EQ(device->writes[0].entity, EntityOf(c.written)) << c.body;
        if (c.word >= 0)
        {
            EXPECT_EQ(device->writes[0].word, c.word) << c.body;
        }
        EXPECT_EQ(response.body, nlohmann::json::parse(c.body).dump());
    }
    device->failWrites = true;
    auto failed = Call(&SonicloomHttpApiV1::PresetPost, "/preset", std::string(R"({"slot":4})"));
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.body);
}

TEST_F(ServiceFixture, UpdateFitsTheBufferOrWaitsForTheNextPoll)
{
    char buffer[1001] = {};
    int length = 1000;
    service.GetUpdate(buffer, length);
    EXPECT_EQ(length, 0);

    AddDevice();
    observer_->changes["/monitoring/volume"] = -20.0f;
    const std::string one = R"([{"key":"/monitoring/volume","value":-20.0}])";
    ASSERT_EQ(one.size(), 44u);
    length = 44;
    service.GetUpdate(buffer, length);
    EXPECT_EQ(length, 44);
    EXPECT_EQ(std::string(buffer, 44), one);
    EXPECT_TRUE(observer_->changes.empty());

    observer_->changes["/monitoring/volume"] = -20.0f;
    length = 43;
    std::memset(buffer, 0, sizeof buffer);
    service.GetUpdate(buffer, length);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(observer_->changes.size(), 1u); // not lost

    // Two changes and room for one: one is sent now, the other at the next poll.
    observer_->changes["/monitoring/mute"] = true;
    std::set<std::string> sent;
    for (int poll = 0; poll < 2; ++poll)
    {
        length = 50;
        service.GetUpdate(buffer, length);
        ASSERT_GT(length, 0);
        auto array = nlohmann::json::parse(std::string(buffer, size_t(length)));
        ASSERT_EQ(array.size(), 1u);
        sent.insert(array[0]["key"].get<std::string>());
    }
    EXPECT_EQ(sent, (std::set<std::string>{"/monitoring/mute", "/monitoring/volume"}));
    length = 1000;
    service.GetUpdate(buffer, length);
    EXPECT_EQ(length, 0);
}

} // namespace
} // namespace Corvane::HttpLoom::Test
