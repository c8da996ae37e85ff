#include "server/companion/BaseService.h"
#include "server/companion/InvalidArgument.h"
#include "server/companion/UrlHelper.h"
#include "server/companion/UrlPath.h"

#include <gtest/gtest.h>

namespace Corvane::Companion
{
namespace
{

struct PathCase
{
    char const* path;
    bool valid;
};

TEST(UrlHelperTest, PathRule)
{
    PathCase const cases[] = {
        {"", true},        {"/", true},     {"/api/v1/events", true}, {"/inputs/:index/gain", true},
        {"/a/:", true},    {"/a//b", true}, {"/a/b/", true},          {"/A-z_0.9", true},
        {"api/v1", false}, {"/a b", false}, {"/a%20b", false},        {"/a?x=1", false},
        {"/a:b", false},   {"/::x", false}, {"/caf\xc3\xa9", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(UrlHelper::IsValidPath(c.path), c.valid) << c.path;
}

TEST(UrlHelperTest, GenericListWithLeadingCharacter)
{
    auto const digits = [](std::string_view s)
    { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    EXPECT_TRUE(UrlHelper::IsValidGeneric("#1,22,", digits, ',', '#'));
    EXPECT_FALSE(UrlHelper::IsValidGeneric(",1,22", digits, ',', '#'));
    EXPECT_FALSE(UrlHelper::IsValidGeneric("#1,x", digits, ',', '#'));
    EXPECT_FALSE(UrlHelper::IsValidGeneric("#x", digits, ',', '#'));
}

struct PortCase
{
    char const* url;
    int port;
};

TEST(UrlHelperTest, PortOfUrl)
{
    PortCase const cases[] = {
        {"http://127.0.0.1:8080/api", 8080},
        {"https://localhost:443", 443},
        {"http://h:65534", 65534},
        {"http://h:65535", 0},
        {"http://h:123456", 0},
        {"http://h:80x", 80},
        {"http://h:", 0},
        {"http://h:x80", 0},
        {"http://host/a", 0},
        {"http://:80", 0},
        {"http://h", 0},
        {"", 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(UrlHelper::GetPort(c.url), c.port) << c.url;
}

TEST(UrlPathTest, NormalisesAndFlagsParameters)
{
    EXPECT_EQ(UrlPath("/api/v1/events/").GetPath(), "/api/v1/events");
    EXPECT_EQ(UrlPath("/a//").GetPath(), "/a/");
    EXPECT_EQ(UrlPath("/").GetPath(), "");
    EXPECT_TRUE(UrlPath("/x/:id").HasParameter());
    EXPECT_FALSE(UrlPath("/x/id").HasParameter());
    try
    {
        UrlPath("x/y");
        FAIL() << "no exception";
    }
    catch (InvalidArgument const& e)
    {
        EXPECT_EQ(e.GetMessage(), "Invalid url path.");
    }
}

void Nothing(IService&, IRequest const&, IResponse&) {}

class TwoRoutes : public BaseService
{
public:
    TwoRoutes() : BaseService("two")
    {
        AddServant(ServantType::Get, "/x/:id/", Nothing);
        AddServant(ServantType::Reserved, "/x", Nothing);
    }
    void Add(char const* endPoint) { AddServant(ServantType::Put, endPoint, Nothing); }
};

TEST(BaseServiceTest, KeepsServantsAsAdded)
{
    TwoRoutes service;
    EXPECT_STREQ(service.GetName(), "two");
    ASSERT_EQ(service.GetServantCount(), 2u);
    EXPECT_EQ(service.GetServant(2), nullptr);
    EXPECT_STREQ(service.GetServant(0)->GetEndPoint(), "/x/:id/");
    EXPECT_EQ(service.GetServant(0)->GetFunction(), &Nothing);
    EXPECT_EQ(service.GetServant(1)->GetType(), ServantType::Reserved);

    EXPECT_THROW(service.Add("/bad path"), InvalidArgument);
    EXPECT_THROW(service.Add(nullptr), InvalidArgument);
    EXPECT_EQ(service.GetServantCount(), 2u);
}

} // namespace
} // namespace Corvane::Companion
