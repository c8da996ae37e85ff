#include "server/companion/InvalidArgument.h"
#include "server/include/PluginTypes.h"
#include "server/src/CORSPolicy.h"
#include "server/src/Event.h"
#include "server/src/Origin.h"
#include "server/src/Request.h"
#include "server/src/Response.h"
#include "server/src/RouteTable.h"
#include "server/tests/RecordingLogger.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Corvane::Companion
{
namespace
{

using Testing::RecordingLogger;

struct OriginCase
{
    char const* url;
    bool https;
    char const* host;
    int port;
};

TEST(OriginTest, Parses)
{
    OriginCase const cases[] = {
        {"http://127.0.0.1:0", false, "127.0.0.1", 0},
        {"https://localhost:8443", true, "localhost", 8443},
        {"http://127.0.0.1", false, "127.0.0.1", -1},
        {"http://127.0.0.1:99999", false, "127.0.0.1", 0},
        {"http://", false, "", -1},
        {"", false, "", 0},
    };
    for (auto const& c : cases)
    {
        Origin const origin(c.url);
        EXPECT_EQ(origin.IsHttps(), c.https) << c.url;
        EXPECT_EQ(origin.GetHost(), c.host) << c.url;
        EXPECT_EQ(origin.GetPort(), c.port) << c.url;
        EXPECT_EQ(origin.GetUrl(), c.url);
    }
}

TEST(OriginTest, RefusesOtherSchemes)
{
    for (char const* url : {"ftp://x", "http:/x", "HTTP://x", "ws://127.0.0.1:1"})
    {
        try
        {
            Origin const origin(url);
            ADD_FAILURE() << url;
        }
        catch (InvalidArgument const& e)
        {
            EXPECT_EQ(e.GetMessage(), "Invalid scheme. Supported schemes are: http and https.");
        }
    }
}

// Records header lines; can be told to fail every AddHeader.
class HeaderRecorder : public IResponse
{
public:
    explicit HeaderRecorder(bool fail = false) : fail_(fail) {}
    int SetStatus(int, char const*) override { return Result::Ok; }
    int SetBody(char const*, char const*, unsigned int) override { return Result::Ok; }
    int AddHeader(char const* name, char const* value) override
    {
        if (fail_)
            return Result::Unexpected;
        lines.push_back(std::string(name) + ": " + value);
        return Result::Ok;
    }
    std::vector<std::string> lines;

private:
    bool fail_;
};

TEST(CORSPolicyTest, OriginsBecomeHeaderLinesInOrder)
{
    RecordingLogger log;
    CORSPolicy policy(&log);
    ASSERT_EQ(policy.Set("http://b.test,,http://a.test,"), Result::Ok);
    HeaderRecorder response;
    policy.AddHeader(response);
    EXPECT_EQ(response.lines, (std::vector<std::string>{"Access-Control-Allow-Origin: http://a.test",
                                                        "Access-Control-Allow-Origin: http://b.test"}));
    EXPECT_TRUE(policy.IsAllowed("http://a.test"));
    EXPECT_FALSE(policy.IsAllowed("http://c.test"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CORSPolicyTest, WildcardIsRefusedWithWarning)
{
    RecordingLogger log;
    CORSPolicy policy(&log);
    ASSERT_EQ(policy.Set("http://a.test"), Result::Ok);
    EXPECT_EQ(policy.Set("*"), Result::Ok);
    EXPECT_TRUE(policy.GetOrigins().empty());
    EXPECT_FALSE(policy.IsAllowed("*"));
    EXPECT_TRUE(log.Has("warning CorsPolicy: Permissive policy not allowed in Release mode. Force switch to "
                        "restrictive policy."));
}

TEST(CORSPolicyTest, InvalidItemEmptiesThePolicy)
{
    RecordingLogger log;
    CORSPolicy policy(&log);
    EXPECT_EQ(policy.Set("http://a.test,ftp://b.test"), Result::InvalidArgument);
    EXPECT_TRUE(policy.GetOrigins().empty());
    EXPECT_TRUE(log.Has("error CorsPolicy: Invalid policy argument. ftp://b.test is invalid: Invalid scheme. "
                        "Supported schemes are: http and https."));
    // Spaces belong to the item, so " http://..." has no valid scheme.
    EXPECT_EQ(policy.Set("http://a.test, http://b.test"), Result::InvalidArgument);
    EXPECT_EQ(policy.Set(nullptr), Result::Ok);
    EXPECT_EQ(policy.Set(""), Result::Ok);
}

TEST(CORSPolicyTest, FailedHeaderIsLoggedAndTheNextOriginTried)
{
    RecordingLogger log;
    CORSPolicy policy(&log);
    ASSERT_EQ(policy.Set("http://a.test,http://b.test"), Result::Ok);
    HeaderRecorder failing(true);
    policy.AddHeader(failing);
    auto const lines = log.Lines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "exception CorsPolicy: Call to IResponse::AddHeader failed."),
        2);
}

// Route handler that records which route answered.
RouteTable::Handler Tag(std::string tag, std::string& answeredBy)
{
    return [tag, &answeredBy](httplib::Request const&, httplib::Response&, PathParams const&)
    { answeredBy = tag; };
}

std::string Answer(RouteTable const& table, RouteTable::Method method, std::string const& path,
                   std::string& answeredBy, PathParams* params = nullptr)
{
    answeredBy = "none";
    PathParams found;
    if (auto handler = table.Find(method, path, found))
    {
        httplib::Request request;
        httplib::Response response;
        (*handler)(request, response, found);
    }
    if (params != nullptr)
        *params = found;
    return answeredBy;
}

TEST(RouteTableTest, MatchesParametersLiteralsAndExpressions)
{
    using M = RouteTable::Method;
    RouteTable table;
    std::string by;
    table.Set(M::Get, "/inputs/all", Tag("literal", by));
    table.Set(M::Get, "/inputs/:index/:name", Tag("params", by));
    table.Set(M::Get, "/api/v1/events", Tag("plain", by));
    table.Set(M::Get, "/v1.0", Tag("regex", by));
    table.Set(M::Put, "/inputs/:index/:name", Tag("put", by));

    PathParams params;
    EXPECT_EQ(Answer(table, M::Get, "/inputs/3/gain", by, &params), "params");
    EXPECT_EQ(params, (PathParams{{"index", "3"}, {"name", "gain"}}));

    struct
    {
        M method;
        char const* path;
        char const* answer;
    } const cases[] = {
        {M::Get, "/inputs/all", "literal"},   {M::Get, "/inputs/all/x", "params"},
        {M::Get, "/inputs/3", "none"},        {M::Get, "/inputs/3/gain/x", "none"},
        {M::Get, "/inputs/3/gain/", "none"},  {M::Get, "/api/v1/events", "plain"},
        {M::Get, "/v1.0", "regex"},           {M::Get, "/v1x0", "regex"},
        {M::Get, "/v1.00", "none"},           {M::Get, "/api/v1/events/x", "none"},
        {M::Get, "/x/api/v1/events", "none"}, {M::Put, "/inputs/3/gain", "put"},
        {M::Post, "/inputs/3/gain", "none"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Answer(table, c.method, c.path, by), c.answer) << c.path;
}

TEST(RouteTableTest, SettingAnExistingRouteReplacesItInPlace)
{
    using M = RouteTable::Method;
    RouteTable table;
    std::string by;
    table.Set(M::Get, "/x/:id", Tag("first", by));
    table.Set(M::Get, "/x/7", Tag("literal", by));
    table.Set(M::Get, "/x/:id", Tag("replaced", by));
    // Still ahead of the literal route: replacing keeps the place in the order.
    EXPECT_EQ(Answer(table, M::Get, "/x/7", by), "replaced");
}

TEST(RouteTableTest, RefusesBadPatterns)
{
    RouteTable table;
    std::string by;
    EXPECT_THROW(table.Set(RouteTable::Method::Get, "/a/:id/b/:id", Tag("x", by)), std::invalid_argument);
    EXPECT_THROW(table.Set(RouteTable::Method::Get, "/a/(", Tag("x", by)), std::regex_error);
    EXPECT_EQ(Answer(table, RouteTable::Method::Get, "/a/1/b/2", by), "none");
}

TEST(RouteTableTest, RoutesCanBeAddedWhileOthersAreLookedUp)
{
    RouteTable table;
    std::atomic<int> calls{0};
    table.Set(RouteTable::Method::Get, "/fixed/:id",
              [&](httplib::Request const&, httplib::Response&, PathParams const&) { ++calls; });
    constexpr int kReaders = 3;
    constexpr int kLookups = 300;
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r)
    {
        readers.emplace_back(
            [&]
            {
                for (int i = 0; i < kLookups; ++i)
                {
                    PathParams params;
                    if (auto handler = table.Find(RouteTable::Method::Get, "/fixed/1", params))
                    {
                        httplib::Request request;
                        httplib::Response response;
                        (*handler)(request, response, params);
                    }
                }
            });
    }
    for (int i = 0; i < 200; ++i)
    {
        table.Set(RouteTable::Method::Get, "/added" + std::to_string(i),
                  [](httplib::Request const&, httplib::Response&, PathParams const&) {});
        table.Set(RouteTable::Method::Get, "/fixed/:id",
                  [&](httplib::Request const&, httplib::Response&, PathParams const&) { ++calls; });
    }
    for (auto& reader : readers)
        reader.join();
    // Every lookup found the route, whichever of its handlers was current.
    EXPECT_EQ(calls.load(), kReaders * kLookups);
    PathParams params;
    EXPECT_NE(table.Find(RouteTable::Method::Get, "/added199", params), nullptr);
}

using Waited = Event::Dispatcher::Waited;
constexpr std::chrono::seconds kLong{5};

TEST(EventDispatcherTest, DeliversTheLatestFrameWithoutQueue)
{
    Event::Dispatcher dispatcher(false);
    std::string frame;
    std::int64_t published = -1;
    dispatcher.Send("a");
    ASSERT_EQ(dispatcher.Wait(0, frame, published, kLong), Waited::Frame);
    EXPECT_EQ(frame, "a");
    EXPECT_EQ(published, 0);
    // Two frames while the stream was busy: it gets only the latest.
    dispatcher.Send("b");
    dispatcher.Send("c");
    ASSERT_EQ(dispatcher.Wait(published + 1, frame, published, kLong), Waited::Frame);
    EXPECT_EQ(frame, "c");
    EXPECT_EQ(published, 2);
    EXPECT_EQ(dispatcher.GetNextSequence(), 3);
}

TEST(EventDispatcherTest, CloseReleasesWaitingStreams)
{
    Event::Dispatcher dispatcher(false);
    std::atomic<int> released{0};
    std::vector<std::thread> streams;
    for (int i = 0; i < 3; ++i)
    {
        streams.emplace_back(
            [&]
            {
                std::string frame;
                std::int64_t published = 0;
                if (dispatcher.Wait(0, frame, published, std::chrono::minutes(5)) == Waited::Closed)
                    ++released;
            });
    }
    dispatcher.Close();
    for (auto& stream : streams)
        stream.join();
    EXPECT_EQ(released.load(), 3);
    // A closed dispatcher refuses new waits even with a frame at hand; Open lets them in again.
    dispatcher.Send("x");
    std::string frame;
    std::int64_t published = 0;
    EXPECT_EQ(dispatcher.Wait(0, frame, published, kLong), Waited::Closed);
    dispatcher.Open();
    EXPECT_EQ(dispatcher.Wait(0, frame, published, kLong), Waited::Frame);
    EXPECT_EQ(frame, "x");
}

TEST(EventDispatcherTest, WaitWithoutFrameEndsAtItsLimit)
{
    Event::Dispatcher dispatcher(false);
    std::string frame = "kept";
    std::int64_t published = 7;
    EXPECT_EQ(dispatcher.Wait(0, frame, published, std::chrono::milliseconds(1)), Waited::TimedOut);
    EXPECT_EQ(frame, "kept");
    EXPECT_EQ(published, 7);
}

TEST(RequestTest, ReadsTheLibraryRequest)
{
    httplib::Request raw;
    raw.path = "/inputs/3";
    raw.headers.emplace("Targeted-Device", "SN123");
    raw.headers.emplace("X-Empty", "");
    raw.params.emplace("a", "1");
    raw.params.emplace("a", "2");
    raw.params.emplace("b", "");
    PathParams const params{{"index", "3"}};
    Request const request(raw, params);

    EXPECT_EQ(request.GetBody(), nullptr);
    EXPECT_STREQ(request.GetPath(), "/inputs/3");
    EXPECT_STREQ(request.GetHeaderParam("targeted-device"), "SN123");
    EXPECT_STREQ(request.GetHeaderParam("x-empty"), "");
    EXPECT_EQ(request.GetHeaderParam("missing"), nullptr);
    EXPECT_STREQ(request.GetQueryParam("a"), "1");
    EXPECT_STREQ(request.GetQueryParam("b"), "");
    EXPECT_EQ(request.GetQueryParam("A"), nullptr);
    EXPECT_STREQ(request.GetPathParam("index"), "3");
    EXPECT_EQ(request.GetPathParam("name"), nullptr);
    EXPECT_EQ(request.GetPathParam(nullptr), nullptr);

    raw.body = "{}";
    EXPECT_STREQ(request.GetBody(), "{}");
}

TEST(ResponseTest, WritesTheLibraryResponse)
{
    httplib::Response raw;
    Response response(raw);
    EXPECT_EQ(response.SetStatus(403, "Device Not Found"), Result::Ok);
    EXPECT_EQ(raw.status, 403);
    EXPECT_EQ(raw.reason, "Device Not Found");
    EXPECT_EQ(response.SetStatus(200, nullptr), Result::Ok);
    EXPECT_EQ(raw.reason, "Device Not Found");

    EXPECT_EQ(response.SetBody("first", "text/plain", 0), Result::Ok);
    EXPECT_EQ(response.SetBody("a\0b-cut", "application/json", 3), Result::Ok);
    EXPECT_EQ(raw.body, std::string("a\0b", 3));
    EXPECT_EQ(raw.get_header_value_count("Content-Type"), 1u);
    EXPECT_EQ(raw.get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(response.SetBody(nullptr, "text/plain", 0), Result::Unexpected);

    EXPECT_EQ(response.AddHeader("Vary", "Origin"), Result::Ok);
    EXPECT_EQ(response.AddHeader("Vary", "Accept"), Result::Ok);
    EXPECT_EQ(raw.get_header_value_count("Vary"), 2u);
    // The library drops a header that would split the response.
    response.AddHeader("X-Injected", "a\r\nSet-Cookie: x=1");
    EXPECT_FALSE(raw.has_header("Set-Cookie"));
    EXPECT_FALSE(raw.has_header("X-Injected"));
}

} // namespace
} // namespace Corvane::Companion
