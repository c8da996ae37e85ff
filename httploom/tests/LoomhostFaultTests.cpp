// A rack that stops answering, behind the test host: reads of it end at its first time-out and
// never hold the requests that touch no device; once it answers again, so do the reads.

#include "LoomHost.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::HttpLoom::Test
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Timed
{
    int status = 0;
    std::string body;
    Clock::duration took{};
};

Timed TimedGet(int port, const std::string& path)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60s);
    const auto begin = Clock::now();
    auto answer = client.Get(path);
    Timed timed;
    timed.took = Clock::now() - begin;
    if (answer)
    {
        timed.status = answer->status;
        timed.body = answer->body;
    }
    return timed;
}

long long Ms(Clock::duration duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

TEST(LoomhostFaults, ARackThatStopsAnsweringHoldsNoRequestForLong)
{
    const fs::path folder = fs::path(::testing::TempDir()) / ("loomhost-faults-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        Host host(folder, "rack serial=RK-F");
        ASSERT_GT(host.pid, 0);
        ASSERT_GT(host.port, 0);
        ASSERT_TRUE(Eventually([&] { return TimedGet(host.port, "/api/v1/monitoring/mono").status == 200; }));
        const Timed before = TimedGet(host.port, "/api/v1/monitoring");
        ASSERT_EQ(before.status, 200) << before.body;

        // Every transfer of every device waits out its time-out and fails.
        ASSERT_EQ(host.Control("fault 0 timeout"), "ok");
        std::vector<std::future<Timed>> reads;
        for (int i = 0; i < 10; ++i)
            reads.push_back(std::async(std::launch::async, TimedGet, host.port, "/api/v1/monitoring"));
        std::this_thread::sleep_for(100ms);
        const Timed devices = TimedGet(host.port, "/api/v1/devices");
        const Timed version = TimedGet(host.port, "/api/v1/version");
        EXPECT_EQ(devices.status, 200);
        EXPECT_EQ(devices.body, R"({"devices":["RK-F"]})");
        EXPECT_EQ(version.status, 200);
        // Far below one time-out (1 s): nothing waits for the device.
        EXPECT_LT(devices.took, 500ms) << Ms(devices.took) << " ms";
        EXPECT_LT(version.took, 500ms) << Ms(version.took) << " ms";
        std::cout << "devices answered in " << Ms(devices.took) << " ms, version in " << Ms(version.took)
                  << " ms; monitoring reads in";
        for (auto& read : reads)
        {
            const Timed stuck = read.get();
            std::cout << " " << Ms(stuck.took);
            // A failed read, or the model's read quota, which these reads may use up.
            EXPECT_TRUE(stuck.status == 500 || stuck.status == 429) << stuck.status << " " << stuck.body;
            // One time-out, and a margin for a busy machine: not one per member.
            EXPECT_LT(stuck.took, 4s) << Ms(stuck.took) << " ms";
        }
        std::cout << " ms\n";

        ASSERT_EQ(host.Control("clear-faults"), "ok");
        const Timed after = TimedGet(host.port, "/api/v1/monitoring");
        EXPECT_EQ(after.status, 200) << after.body;
        EXPECT_EQ(nlohmann::json::parse(after.body, nullptr, false), nlohmann::json::parse(before.body));
        EXPECT_EQ(host.Stop(), 0);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace Corvane::HttpLoom::Test
