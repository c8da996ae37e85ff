#include "TestDoubles.h"
#include "ValuePrinter.h"
#include "httploom/api/SlStateObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

namespace Corvane::LoomApi::Test
{
namespace
{

using namespace std::chrono_literals;

const ParameterKeyMap& Keys()
{
    static const ParameterKeyMap keys = {
        {"/monitoring/mono", {1, 26, 0, ParameterKey::KindBool}},
        {"/monitoring/mono_raw", {1, 26, 0, ParameterKey::KindNumber}},
        {"/monitoring/volume", {3, 0, 0, ParameterKey::KindLevel}},
        {"/monitoring/bit2", {1, 78, 2, ParameterKey::KindBit}},
        {"/monitoring/bit3", {1, 78, 3, ParameterKey::KindBit}},
        {"/monitoring/bit20", {1, 78, 20, ParameterKey::KindBit}},
        {"/clock/sample_rate", {7, 0xFFFF, 0, ParameterKey::KindNumber}},
        {"/clock/preferred_source", {7, 0xFFFE, 0, ParameterKey::KindNumber}},
        {"/clock/other", {7, 0xFF00, 0, ParameterKey::KindNumber}},
        {"/clock/current_source", {1, 2, 0, ParameterKey::KindNumber}},
    };
    return keys;
}

const FormatterMap& Formatters()
{
    static const FormatterMap formatters = {
        {"/monitoring/volume", [](Value& v, int raw) { v = float(int16_t(uint16_t(raw))) / 256.0f; }},
        {"/clock/preferred_source",
         [](Value& v, int raw) { v = std::string(raw == 1 ? "adat" : "internal"); }},
        {"/clock/current_source",
         [](Value& v, int raw)
         {
             if (raw > 2)
                 throw std::out_of_range("position");
             v = raw;
         }},
    };
    return formatters;
}

// An observer whose special entity 0xFF00 yields whatever the test puts in 'special'.
class TestObserver : public SlStateObserver
{
public:
    explicit TestObserver(Clock now = nullptr) : SlStateObserver(&Formatters(), &Keys(), std::move(now)) {}
    Value special;

protected:
    Value GetSpecialValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                          ParameterCache& cache) const override
    {
        if (key.entity == 0xFF00)
            return special;
        return SlStateObserver::GetSpecialValue(device, key, cache);
    }
};

struct ObserverFixture : ::testing::Test
{
    ObserverFixture() : observer([this] { return now; })
    {
        device->words[{26, 0, 1}] = 1;
        device->words[{0, 0, 3}] = uint16_t(int16_t(-15360));
        device->words[{78, 0, 1}] = 0x0004;
        device->words[{2, 0, 1}] = 1;
    }

    // Polls and commits everything proposed, as a service whose buffer is large enough.
    std::unordered_map<std::string, Value> Poll() { return PollAndCommit(observer, device); }

    bool Subscribe(std::string list) { return observer.SetObservedEndpoints(list); }

    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1000h);
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>(44832);
    TestObserver observer;
};

TEST_F(ObserverFixture, SubscriptionsNeedAPollAndKeepOnlyObservablePaths)
{
    std::string list = "/monitoring/mono";
    EXPECT_FALSE(observer.SetObservedEndpoints(list));
    EXPECT_EQ(list, "/monitoring/mono");

    // A poll that finds the device gone activates the observer too.
    EXPECT_TRUE(observer.GetUpdate(std::weak_ptr<DeviceAccess>()).empty());

    const struct
    {
        const char* list;
        const char* kept;
    } cases[] = {
        {"/clock/sample_rate,/unknown,,/monitoring/mono", "/clock/sample_rate,/monitoring/mono"},
        {"/unknown,/monitoring/mono", "/monitoring/mono"},
        {"/unknown,,/nothing", ""},
        {"", ""},
        {"/monitoring/mono,/monitoring/mono", "/monitoring/mono,/monitoring/mono"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.list;
        EXPECT_TRUE(observer.SetObservedEndpoints(text)) << c.list;
        EXPECT_EQ(text, c.kept) << c.list;
    }
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/clock/sample_rate", 48000},
                                                              {"/monitoring/mono", true}}));

    // Clear ends the subscriptions and refuses new ones until the next poll; the delivered values
    // are remembered, so a re-subscribed unchanged endpoint is not reported again.
    observer.Clear();
    EXPECT_FALSE(Subscribe("/monitoring/mono"));
    device->words[{26, 0, 1}] = 0;
    EXPECT_TRUE(Poll().empty());
    device->words[{26, 0, 1}] = 1;
    EXPECT_TRUE(Subscribe("/monitoring/mono"));
    EXPECT_TRUE(Poll().empty());
    device->words[{26, 0, 1}] = 0;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/mono", false}}));
}

TEST_F(ObserverFixture, ChangesAreProposedUntilDeliveredAndReportedOnce)
{
    Poll();
    ASSERT_TRUE(Subscribe("/monitoring/mono,/monitoring/volume"));

    // Not delivered: proposed again.
    auto first = observer.GetUpdate(device);
    EXPECT_EQ(first.size(), 2u);
    observer.CommitUpdate({"/monitoring/volume"});
    EXPECT_EQ(observer.GetUpdate(device),
              (std::unordered_map<std::string, Value>{{"/monitoring/mono", true}}));
    observer.CommitUpdate({"/monitoring/mono"});

    EXPECT_TRUE(Poll().empty());
    device->words[{0, 0, 3}] = uint16_t(int16_t(-15104));
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/volume", -59.0f}}));
    EXPECT_TRUE(Poll().empty());

    // A word that can no longer be read is reported as null once, formatted path or not.
    device->failReads = true;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/mono", Value()},
                                                              {"/monitoring/volume", Value()}}));
    EXPECT_TRUE(Poll().empty());
}

TEST_F(ObserverFixture, SubscriptionsExpireSixtySecondsAfterTheirLatestRenewal)
{
    Poll();
    ASSERT_TRUE(Subscribe("/monitoring/mono,/monitoring/bit2"));
    Poll();
    now += 30s;
    ASSERT_TRUE(Subscribe("/monitoring/mono"));
    // A renewal never shortens a subscription.
    now -= 10s;
    ASSERT_TRUE(Subscribe("/monitoring/mono"));
    now += 10s;

    now += 30s; // bit2: 60 s after its only subscription
    device->words[{26, 0, 1}] = 0;
    device->words[{78, 0, 1}] = 0;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/mono", false}}));

    now += 29s;
    device->words[{26, 0, 1}] = 1;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/mono", true}}));
    now += 1s;
    device->words[{26, 0, 1}] = 0;
    EXPECT_TRUE(Poll().empty());
}

TEST_F(ObserverFixture, ValuesOfTheWordKinds)
{
    Poll();
    device->words[{78, 0, 1}] = 0x0008;
    ASSERT_TRUE(Subscribe("/monitoring/mono,/monitoring/mono_raw,/monitoring/bit2,/monitoring/bit3,"
                          "/monitoring/bit20,/clock/sample_rate,/clock/preferred_source"));
    device->clockPosition = 1;
    device->reads = 0;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{
                          {"/monitoring/mono", true},
                          {"/monitoring/mono_raw", 1},
                          {"/monitoring/bit2", false},
                          {"/monitoring/bit3", true},
                          {"/monitoring/bit20", false},
                          {"/clock/sample_rate", 48000},
                          {"/clock/preferred_source", std::string("adat")},
                      }));
    // One read for the two kinds of word 26, one for the three bits of word 78.
    EXPECT_EQ(device->reads, 2);

    device->sampleRate = 0;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/clock/sample_rate", Value()}}));
}

TEST_F(ObserverFixture, NaNIsReportedAtEveryPoll)
{
    Poll();
    ASSERT_TRUE(Subscribe("/clock/other"));
    observer.special = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 2; ++i)
    {
        auto update = Poll();
        ASSERT_EQ(update.count("/clock/other"), 1u);
        EXPECT_TRUE(std::isnan(boost::get<float>(update["/clock/other"])));
    }
    observer.special = 0.0f;
    EXPECT_EQ(Poll().size(), 1u);
    observer.special = -0.0f;
    EXPECT_TRUE(Poll().empty());
}

TEST_F(ObserverFixture, AValueItsFormatterRefusesEndsOnePollOnly)
{
    Poll();
    ASSERT_TRUE(Subscribe("/monitoring/mono,/clock/current_source"));
    device->words[{2, 0, 1}] = 7;
    EXPECT_TRUE(observer.GetUpdate(device).empty());
    observer.CommitUpdate({});
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/monitoring/mono", true}}));
    device->words[{2, 0, 1}] = 2;
    EXPECT_EQ(Poll(), (std::unordered_map<std::string, Value>{{"/clock/current_source", 2}}));
}

// Asserts nothing of its own: subscribing, polling and clearing at once must not race. It earns its
// place under ThreadSanitizer (the sanitize runs), which reports the race a missing lock lets through.
TEST_F(ObserverFixture, SubscribingWhilePollingIsSerialised)
{
    Poll();
    std::thread subscriber(
        [this]
        {
            for (int i = 0; i < 200; ++i)
                Subscribe(i % 2 ? "/monitoring/mono" : "/monitoring/bit2,/clock/sample_rate");
        });
    for (int i = 0; i < 200; ++i)
    {
        Poll();
        if (i % 50 == 0)
            observer.Clear();
    }
    subscriber.join();
    SUCCEED();
}

} // namespace
} // namespace Corvane::LoomApi::Test
