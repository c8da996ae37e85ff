#include "TestModel.h"
#include "httploom/api/Api.h"
#include "httploom/api/CsvText.h"
#include "httploom/api/LoadLimiter.h"

#include <gtest/gtest.h>

namespace Corvane::LoomApi::Test
{
namespace
{

Getter Returning(Status status)
{
    return [status](DeviceAccess*, Value&) { return status; };
}

Setter Setting(Status status)
{
    return [status](DeviceAccess*, const Value&, Value&) { return status; };
}

TEST(PrimaryApiTest, InsertKeepsTheOtherFunctionAndIgnoresEmptyRegistrations)
{
    PrimaryApi api(nullptr);
    EXPECT_EQ(api.mGetUris, (PrimaryApi::UriSet{PrimaryApi::kSentinel}));
    EXPECT_EQ(api.mDeferredUris, (PrimaryApi::UriSet{PrimaryApi::kSentinel}));

    api.Insert("/a", Returning(Status::Ok), Setter());
    api.Insert("/a", Getter(), Setting(Status::Ignored));
    api.Insert("", Returning(Status::Ok), Setter());
    api.Insert("/none", Getter(), Setter());
    EXPECT_TRUE(api.GetGet("/a"));
    EXPECT_TRUE(api.GetSet("/a"));
    EXPECT_FALSE(api.GetGet("/never"));
    EXPECT_EQ(api.mGetUris.size(), 2u);

    api.InsertApply("/a", "increment_by", Setting(Status::Ok));
    EXPECT_TRUE(api.GetApply("/a", "increment_by"));
    EXPECT_FALSE(api.GetApply("/b", "increment_by"));
    EXPECT_FALSE(api.GetApply("/a", "other"));
}

TEST(PrimaryApiTest, FirstGetUriOnlyBelowAWholeSegment)
{
    PrimaryApi api(nullptr);
    api.Insert("/output/analog/1/volume", Returning(Status::Ok), Setter());
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/output/analog", "/output/analog/1/volume"},
        {"/output", "/output/analog/1/volume"},
        {"/output/analo", nullptr},
        {"/output/analog/1/volume", nullptr},
        {"/zzz", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*api.GetFirstGetUri(c.path), c.expected ? c.expected : PrimaryApi::kSentinel) << c.path;
    // A registered path is not below itself, even with longer paths below it.
    api.Insert("/output/analog", Returning(Status::Ok), Setter());
    EXPECT_EQ(*api.GetFirstGetUri("/output/analog"), PrimaryApi::kSentinel);
    EXPECT_EQ(*api.GetFirstGetUri("/output"), "/output/analog");
}

TEST(PrimaryApiTest, UpdateEndpointsNeedsAStringAndAnActiveObserver)
{
    auto observer = std::make_unique<FakeObserver>();
    FakeObserver* raw = observer.get();
    PrimaryApi api(std::move(observer));
    api.RegisterUpdatedEndpoints();
    Setter set = api.GetSet(PrimaryApi::kUpdateEndpoints);
    ASSERT_TRUE(set);
    EXPECT_FALSE(api.GetGet(PrimaryApi::kUpdateEndpoints));
    Value result;
    EXPECT_EQ(set(nullptr, Value(std::string("/a")), result), Status::Error); // not yet polled
    raw->active = true;
    EXPECT_THROW(set(nullptr, Value(3), result), boost::bad_get);
    EXPECT_EQ(set(nullptr, Value(std::string("/a,/b")), result), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(result), "/a,/b");

    PrimaryApi plain(nullptr);
    plain.RegisterUpdatedEndpoints();
    EXPECT_FALSE(plain.GetSet(PrimaryApi::kUpdateEndpoints));
}

TEST(CsvTextTest, StringSetKeepsEmptyPiecesAndCollapsesDuplicates)
{
    EXPECT_TRUE(ToStringSet("").empty());
    EXPECT_EQ(ToStringSet("B,A,,B"), (std::set<std::string>{"", "A", "B"}));
    EXPECT_EQ(ToStringSet(","), (std::set<std::string>{""}));
    std::set<std::string> set{"B", "A"};
    EXPECT_EQ(ToCsv(set.begin(), set.end()), "A,B");
    EXPECT_EQ(ToCsv(set.end(), set.end()), "");
}

struct DispatcherFixture : ::testing::Test
{
    Api::ModelApis Models()
    {
        Api::ModelApis models;
        auto observer = std::make_unique<FakeObserver>();
        observer_ = observer.get();
        models[kModelPid] = MakeTestModel(std::move(observer));
        return models;
    }

    FakeDirectory directory;
    FakeObserver* observer_ = nullptr;
    Api api{directory, Models()};
};

TEST_F(DispatcherFixture, WithoutDeviceReadsFallBackAndWritesFindNoDevice)
{
    Value value;
    EXPECT_EQ(api.Get("", "/version", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "1.0.0");
    EXPECT_EQ(api.Get("", "/devices", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "");
    EXPECT_EQ(api.Get("*", "/monitoring/volume", value), Status::DeviceNotFound);
    EXPECT_EQ(api.Get("", "/nothing", value), Status::NotAvailable);
    EXPECT_EQ(api.Get("GONE", "/monitoring/volume", value), Status::DeviceNotFound);
    EXPECT_EQ(api.Set("", "/monitoring/volume", Value(1), value), Status::DeviceNotFound);
    EXPECT_EQ(api.Apply("", "/monitoring/volume", "increment_by", Value(1), value), Status::Ok);
}

TEST_F(DispatcherFixture, SelectorsReadTheSmallestSerialAndWriteEveryOne)
{
    auto b = directory.Add("B", kModelPid);
    auto a = directory.Add("A", kModelPid);
    FillWords(*a);
    FillWords(*b);
    b->words[{1, 0, 0}] = 99;
    const struct
    {
        const char* selector;
        int expected;
    } reads[] = {{"*", 10}, {"", 10}, {"A,B", 10}, {"B,A", 99}, {"B", 99}};
    for (const auto& r : reads)
    {
        Value value;
        EXPECT_EQ(api.Get(r.selector, "/monitoring/volume", value), Status::Ok) << r.selector;
        EXPECT_EQ(boost::get<int>(value), r.expected) << r.selector;
    }
    Value result;
    EXPECT_EQ(api.Set("*", "/monitoring/volume", Value(7), result), Status::Ok);
    EXPECT_EQ(a->writes.size(), 1u);
    EXPECT_EQ(b->writes.size(), 1u);
    // The empty piece is a serial that matches nothing.
    EXPECT_EQ(api.Set("A,,B", "/monitoring/volume", Value(8), result), Status::DeviceNotFound);
    b->failWrites = true;
    EXPECT_EQ(api.Set("A,,B", "/monitoring/volume", Value(8), result), Status::Error);
}

TEST_F(DispatcherFixture, StatusesOfMissingFunctionsAndDevices)
{
    auto a = directory.Add("A", kModelPid);
    directory.Add("X", kOtherPid);
    FillWords(*a);
    Value value;
    EXPECT_EQ(api.Set("A", "/clock/locked", Value(1), value), Status::ReadOnly);
    EXPECT_EQ(api.Get("A", "/preset/slot", value), Status::WriteOnly);
    EXPECT_EQ(api.Get("A", "/update/endpoints", value), Status::WriteOnly);
    EXPECT_EQ(api.Set("A", "/nothing", Value(1), value), Status::NotAvailable);
    EXPECT_EQ(api.Set("A", "/version", Value(1), value), Status::NotAvailable);
    EXPECT_EQ(api.Get("A", "/devices", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "A,X");
    EXPECT_EQ(api.Get("X", "/monitoring/volume", value), Status::InvalidDevice);
    EXPECT_EQ(api.Get("X", "/version", value), Status::Ok);
    EXPECT_EQ(api.Set("X", "/monitoring/volume", Value(1), value), Status::InvalidDevice);
    EXPECT_EQ(api.Apply("A", "/monitoring/volume", "decrement", Value(1), value), Status::NotAvailable);
    EXPECT_EQ(api.Apply("A", "/monitoring/volume", "increment_by", Value(5), value), Status::Ok);
    EXPECT_EQ(boost::get<int>(value), 15);
    a->failReads = true;
    EXPECT_EQ(api.Get("A", "/monitoring/volume", value), Status::Error);
}

TEST_F(DispatcherFixture, DevicesListsOnlyReadyDevicesInSerialOrder)
{
    directory.Add("B", kModelPid);
    directory.Add("C", kModelPid, false);
    directory.Add("A", kModelPid);
    Value value;
    EXPECT_EQ(api.Get("", "/devices", value), Status::Ok);
    EXPECT_EQ(boost::get<std::string>(value), "A,B");
    EXPECT_EQ(api.GetConnectedSerials(), (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(DispatcherFixture, ParentWalkUsesTheTargetedModelOrTheDevicelessPaths)
{
    EXPECT_EQ(*api.GetFirstGetUri("", "/monitoring").first, PrimaryApi::kSentinel);
    directory.Add("A", kModelPid);
    EXPECT_EQ(*api.GetFirstGetUri("", "/monitoring").first, "/monitoring/mute");
    EXPECT_EQ(*api.GetFirstGetUri("nobody", "/monitoring").first, PrimaryApi::kSentinel);
}

TEST_F(DispatcherFixture, UpdatesOnlyWhileExactlyOneDeviceIsConnected)
{
    auto a = directory.Add("A", kModelPid);
    observer_->changes["/monitoring/mute"] = true;
    EXPECT_EQ(api.GetUpdate().size(), 1u);
    directory.Add("B", kModelPid);
    EXPECT_TRUE(api.GetUpdate().empty());
    EXPECT_EQ(observer_->clears, 2); // once per connected device of the model
    EXPECT_TRUE(api.GetUpdate().empty());
    EXPECT_EQ(observer_->clears, 2);
    directory.Remove("B");
    EXPECT_EQ(api.GetUpdate().size(), 1u);
    api.CommitUpdate({"/monitoring/mute"});
    EXPECT_TRUE(api.GetUpdate().empty());
}

TEST_F(DispatcherFixture, SubscriptionIsNeverLimited)
{
    directory.Add("A", kModelPid);
    api.GetUpdate();
    auto& limiter = const_cast<PrimaryApi*>(api.GetModelApi(kModelPid))->mLoadLimiter;
    limiter = std::make_unique<LoadLimiter>(*api.GetModelApi(kModelPid), 10, 10, 100, false);
    Value result;
    EXPECT_EQ(api.Set("A", "/monitoring/volume", Value(1), result), Status::Ok);
    EXPECT_EQ(api.Set("A", "/monitoring/volume", Value(1), result), Status::TooManyRequests);
    EXPECT_EQ(api.Set("A", "/update/endpoints", Value(std::string("/monitoring/mute")), result), Status::Ok);
    EXPECT_EQ(api.Apply("A", "/monitoring/volume", "increment_by", Value(1), result),
              Status::TooManyRequests);
    limiter->Tick();
    EXPECT_EQ(api.Apply("A", "/monitoring/volume", "increment_by", Value(1), result), Status::Ok);
}

} // namespace
} // namespace Corvane::LoomApi::Test
