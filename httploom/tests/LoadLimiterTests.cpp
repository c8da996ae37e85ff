#include "TestModel.h"
#include "httploom/api/Api.h"
#include "httploom/api/LoadLimiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Corvane::LoomApi::Test
{
namespace
{

TEST(LoadLimiterTest, PeriodMustDivideASecondAndBeAtLeast100)
{
    PrimaryApi api(nullptr);
    const struct
    {
        uint32_t period;
        const char* message;
    } cases[] = {
        {0, "Error: Check period must be a divisor of 1000."},
        {30, "Error: Check period must be a divisor of 1000."},
        {99, "Error: Check period must be a divisor of 1000."},
        {2000, "Error: Check period must be a divisor of 1000."},
        {50, "Error: Minimal check period is 100ms."},
        {125, nullptr},
        {1000, nullptr},
    };
    for (const auto& c : cases)
    {
        if (c.message == nullptr)
        {
            EXPECT_NO_THROW(LoadLimiter(api, 10, 10, c.period, false)) << c.period;
            continue;
        }
        try
        {
            LoadLimiter limiter(api, 10, 10, c.period, false);
            ADD_FAILURE() << c.period << " accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), c.message) << c.period;
        }
    }
}

TEST(LoadLimiterTest, QuotaPerPeriodNeverZero)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 100, 50, 100, false);
    EXPECT_EQ(limiter.GetMaxGets(), 10u);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(limiter.IsSetAllowed("/a"));
        limiter.IncrementSet("/a");
    }
    EXPECT_FALSE(limiter.IsSetAllowed("/a"));
    EXPECT_FALSE(limiter.IsSetAllowed(nullptr));
    limiter.Tick();
    EXPECT_TRUE(limiter.IsSetAllowed("/a"));

    LoadLimiter slow(api, 5, 5, 100, false);
    EXPECT_EQ(slow.GetMaxSets(), 1u);
    EXPECT_EQ(slow.GetMaxGets(), 1u);
}

TEST(LoadLimiterTest, SlowRuleHoldsOnlyItsPathForItsTicks)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 10, 10, 100, false);
    limiter.AddSlowSetRule("/clock/sample_rate", 400);
    limiter.AddSlowSetRule("/odd", 450); // not a multiple of the period: ignored
    ASSERT_TRUE(limiter.IsSetAllowed("/clock/sample_rate"));
    limiter.IncrementSet("/clock/sample_rate");
    EXPECT_TRUE(limiter.IsSetAllowed("/other"));
    limiter.IncrementSet("/odd");
    EXPECT_FALSE(limiter.IsSetAllowed("/odd")); // counted in the general quota of 1
    for (int tick = 0; tick < 4; ++tick)
    {
        EXPECT_FALSE(limiter.IsSetAllowed("/clock/sample_rate")) << tick;
        limiter.Tick();
    }
    EXPECT_TRUE(limiter.IsSetAllowed("/clock/sample_rate"));
}

TEST(LoadLimiterTest, BlockingSetStopsEveryWriteButNotReads)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 20, 50, 100, false);
    EXPECT_FALSE(limiter.AddBlockingSetRule("/preset/slot", 450));
    EXPECT_FALSE(limiter.AddBlockingSetRule(nullptr, 400));
    ASSERT_TRUE(limiter.AddBlockingSetRule("/preset/slot", 300));
    ASSERT_TRUE(limiter.IsSetAllowed("/preset/slot"));
    limiter.IncrementSet("/preset/slot");
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_FALSE(limiter.IsSetAllowed("/a")) << tick;
        EXPECT_TRUE(limiter.TryCountGet());
        limiter.Tick();
    }
    // The blocking set itself was not counted: the whole quota is there.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(limiter.IsSetAllowed("/a")) << i;
        limiter.IncrementSet("/a");
    }
    EXPECT_FALSE(limiter.IsSetAllowed("/a"));
}

// Only a set that may have changed the device starts the hold of a slow or blocking path: a
// refused or ignored one leaves the path free, a failed one holds it like a successful one.
TEST(LoadLimiterTest, RefusedOrIgnoredSetsStartNoHold)
{
    FakeDirectory directory;
    auto device = directory.Add("A", kModelPid);
    Api::ModelApis models;
    models[kModelPid] = MakeTestModel();
    PrimaryApi& model = *models[kModelPid];
    model.Insert("/clock/source", Getter(),
                 [](DeviceAccess*, const Value&, Value&) { return Status::Ignored; });
    model.mLoadLimiter = std::make_unique<LoadLimiter>(model, 100, 100, 100, false);
    model.mLoadLimiter->AddSlowSetRule("/monitoring/mute", 400);
    model.mLoadLimiter->AddSlowSetRule("/clock/source", 400);
    ASSERT_TRUE(model.mLoadLimiter->AddBlockingSetRule("/preset/name", 400));
    Api api(directory, std::move(models));

    const struct
    {
        const char* path;
        Value request;
        bool failWrites;
        Status status;
        bool holds;
    } cases[] = {
        {"/monitoring/mute", Value(-1), false, Status::InvalidValue, false},
        {"/monitoring/mute", Value(std::string("on")), false, Status::InvalidValueType, false},
        {"/clock/source", Value(1), false, Status::Ignored, false},
        {"/preset/name", Value(70000), false, Status::InvalidValue, false},
        {"/monitoring/mute", Value(1), false, Status::Ok, true},
        {"/monitoring/mute", Value(1), true, Status::Error, true},
        {"/preset/name", Value(3), false, Status::Ok, true},
    };
    for (const auto& c : cases)
    {
        device->failWrites = c.failWrites;
        Value result;
        EXPECT_EQ(api.Set("A", c.path, c.request, result), c.status) << c.path;
        const Status again = api.Set("A", c.path, c.request, result);
        EXPECT_EQ(again == Status::TooManyRequests, c.holds) << c.path << " " << int(c.status);
        // Longer than any hold: the next case starts free.
        for (int tick = 0; tick < 5; ++tick)
            model.mLoadLimiter->Tick();
    }
}

// Two sets of a held path may pass together. When one of them changes nothing, taking its record
// back leaves the hold of the other, which may have changed the device, whichever came first.
TEST(LoadLimiterTest, AnUndoneSetLeavesTheHoldOfAnotherSet)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 10, 10, 100, false);
    limiter.AddSlowSetRule("/clock/sample_rate", 400);
    ASSERT_TRUE(limiter.AddBlockingSetRule("/preset/slot", 400));
    const struct
    {
        const char* path;
        const char* held; // the path the hold keeps from being set
    } rules[] = {{"/clock/sample_rate", "/clock/sample_rate"}, {"/preset/slot", "/a"}};
    for (const auto& rule : rules)
    {
        SCOPED_TRACE(rule.path);
        const auto alone = limiter.IncrementSet(rule.path);
        limiter.UndoSet(rule.path, alone);
        EXPECT_TRUE(limiter.IsSetAllowed(rule.held));

        for (const bool idleFirst : {false, true})
        {
            LoadLimiter::SetRecord idle;
            if (idleFirst)
            {
                idle = limiter.IncrementSet(rule.path);
                limiter.IncrementSet(rule.path);
            }
            else
            {
                limiter.IncrementSet(rule.path);
                idle = limiter.IncrementSet(rule.path);
            }
            limiter.UndoSet(rule.path, idle);
            EXPECT_FALSE(limiter.IsSetAllowed(rule.held)) << idleFirst;
            for (int tick = 0; tick < 6; ++tick)
                limiter.Tick();
            EXPECT_TRUE(limiter.IsSetAllowed(rule.held)) << idleFirst;
        }
    }
}

// Sets taken back while the checker ends periods never leave a block that no period ends.
TEST(LoadLimiterTest, UndoBesideTheCheckerLeavesNoLastingBlock)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 10, 10, 100, false);
    ASSERT_TRUE(limiter.AddBlockingSetRule("/preset/slot", 400));
    limiter.AddSlowSetRule("/clock/sample_rate", 400);
    std::atomic<bool> stop{false};
    std::thread checker(
        [&]
        {
            while (!stop)
                limiter.Tick();
        });
    for (int i = 0; i < 20000; ++i)
        for (const char* path : {"/preset/slot", "/clock/sample_rate"})
            limiter.UndoSet(path, limiter.IncrementSet(path));
    stop = true;
    checker.join();
    for (int tick = 0; tick < 6; ++tick)
        limiter.Tick();
    EXPECT_TRUE(limiter.IsSetAllowed("/a"));
    EXPECT_TRUE(limiter.IsSetAllowed("/clock/sample_rate"));
}

// Rules go in before the checker thread runs: it reads them without a lock.
TEST(LoadLimiterTest, StartedOnceItsRulesAreIn)
{
    PrimaryApi api(nullptr);
    LoadLimiter limiter(api, 10, 10, 100, false);
    limiter.AddSlowSetRule("/clock/sample_rate", 200);
    limiter.IncrementSet("/clock/sample_rate");
    limiter.Start();
    limiter.Start();
    EXPECT_FALSE(limiter.IsSetAllowed("/clock/sample_rate"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!limiter.IsSetAllowed("/clock/sample_rate") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(limiter.IsSetAllowed("/clock/sample_rate"));
}

// A flood of sets through the dispatcher with the checker thread running: each period grants
// its quota, the rest is refused, and the limiter stops promptly.
TEST(LoadLimiterTest, FloodIsCutToTheQuotaWhileTheCheckerRuns)
{
    FakeDirectory directory;
    auto device = directory.Add("A", kModelPid);
    Api::ModelApis models;
    models[kModelPid] = MakeTestModel();
    PrimaryApi& model = *models[kModelPid];
    model.mLoadLimiter = std::make_unique<LoadLimiter>(model, 30, 30, 100);
    Api api(directory, std::move(models));

    std::atomic<int> ok{0}, refused{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(350))
                {
                    Value result;
                    const Status status = api.Set("A", "/monitoring/volume", Value(1), result);
                    (status == Status::Ok ? ok : refused)++;
                    ASSERT_TRUE(status == Status::Ok || status == Status::TooManyRequests);
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_GT(refused.load(), 0);
    // At most 5 periods were opened; concurrent testers may pass together per period.
    EXPECT_GE(ok.load(), 3);
    EXPECT_LE(ok.load(), 5 * (3 + 4));

    // Stopping wakes the checker: it does not wait out the period (a long one, so that a busy
    // machine cannot pass for a wait).
    model.mLoadLimiter = std::make_unique<LoadLimiter>(model, 30, 30, 1000);
    const auto before = std::chrono::steady_clock::now();
    model.mLoadLimiter.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
}

} // namespace
} // namespace Corvane::LoomApi::Test
