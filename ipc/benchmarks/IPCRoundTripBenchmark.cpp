
#include "ipc/IPCClient.h"
#include "ipc/IPCServer.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Corvane::IPC;

// 10,000 request/reply round trips of a real command over the socket; reports the
// median and 99th percentile latency of one round trip in microseconds.
static void BM_RequestReplyRoundTrip(benchmark::State& state)
{
    Corvane::Testing::TempFolder root{"ipc-test", Corvane::Testing::TempFolder::AsRoot::Yes};
    IPCServer server("BenchServer", IPCServer::TransportSocket);
    server.Start([](std::shared_ptr<IMessageServer::Session> session, const std::string& text, bool)
                 { session->Send(text); });
    IPCClient client("BenchClient", "BenchServer", 1, nullptr, 1500, false, true);
    const std::string message = SwitchHttpPortCommand(8080, VTCMessage::CurrentTimestamp()).Serialize();
    constexpr int kRoundTrips = 10000;
    std::vector<double> micros;
    micros.reserve(kRoundTrips);
    std::string reply;
    for (auto _ : state)
    {
        micros.clear();
        for (int i = 0; i < kRoundTrips; ++i)
        {
            const auto begin = std::chrono::steady_clock::now();
            if (client.SendWithReply(message, true).code != 0 || client.WaitForReply(reply).code != 0)
            {
                state.SkipWithError("round trip failed");
                return;
            }
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["round_trips"] = kRoundTrips;
}
BENCHMARK(BM_RequestReplyRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);
