// Downloads 256 MiB from the local test resource server with the update manager's downloader
// and with curl in the same run; the counters give both throughputs and their ratio.

#include "UpdateManager/src/BackgroundDownloader.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "platform/process/SpawnCommandRunner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace Corvane::UpdateManager;
namespace fs = std::filesystem;

namespace
{
constexpr std::size_t kSize = 256u << 20;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Download256MiB(benchmark::State& state)
{
    UpdateTest::TempRoot root;
    const auto& authority = UpdateTest::Authority();
    ResourceTestServer server(authority.serverCertificateFile, authority.serverKeyFile);
    server.AddFile("big.bin", UpdateTest::RandomContent(kSize, 5));
    const std::string url = server.FileUrl("big.bin");
    const std::string ours = root.path + "/ours.bin";
    const std::string theirs = root.path + "/curl.bin";
    double oursSeconds = 0.0;
    double curlSeconds = 0.0;
    for (auto _ : state)
    {
        fs::remove(ours);
        fs::remove(theirs);
        BackgroundDownloader downloader;
        BackgroundDownloader::Data item;
        item.mUrl = url;
        item.mDestination = ours;
        item.mExpectedSize = static_cast<std::int64_t>(kSize);
        auto started = std::chrono::steady_clock::now();
        downloader.StartDownload(item, true);
        while (downloader.GetStatus() == Idle || downloader.GetStatus() == InProgress)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        oursSeconds += Seconds(started);
        if (downloader.GetStatus() != Done || GetFileSize(ours) != kSize)
            state.SkipWithError("download failed");

        started = std::chrono::steady_clock::now();
        Corvane::SpawnCommandRunner runner;
        const auto result =
            runner.Run({"curl", "--silent", "--cacert", authority.caCertificateFile, "-o", theirs, url});
        curlSeconds += Seconds(started);
        if (result.exitStatus != 0 || GetFileSize(theirs) != kSize)
            state.SkipWithError("curl failed");
    }
    const double mib = static_cast<double>(kSize) / (1 << 20) * static_cast<double>(state.iterations());
    state.counters["ours_MiB_per_s"] = mib / oursSeconds;
    state.counters["curl_MiB_per_s"] = mib / curlSeconds;
    state.counters["ratio_ours_to_curl"] = curlSeconds / oursSeconds;
}
BENCHMARK(BM_Download256MiB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
} // namespace
