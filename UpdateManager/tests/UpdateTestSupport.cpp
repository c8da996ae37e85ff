#include "UpdateManager/tests/UpdateTestSupport.h"

#include "UpdateManager/src/SSLContextInitializer.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "logging/tests/LogLineCollector.h"
#include "platform/process/SpawnCommandRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace UpdateTest
{

namespace
{
using Receiver = Corvane::Testing::LogLineCollector;

Receiver& TheReceiver()
{
    static Receiver* receiver = []
    {
        auto* made = new Receiver;
        const std::string conf =
            (fs::temp_directory_path() / ("sl_update_log_" + std::to_string(::getpid()))).string();
        WriteFile(conf, "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n");
        testing::internal::CaptureStdout();
        CSingleton<CLog>::getInstance()->Init(conf, "", false, true);
        CSingleton<CLog>::getInstance()->SetOutput(made);
        testing::internal::GetCapturedStdout();
        fs::remove(conf);
        return made;
    }();
    return *receiver;
}
} // namespace

CapturedLog::CapturedLog()
{
    Clear();
}

std::vector<std::string> CapturedLog::Lines()
{
    return TheReceiver().Lines();
}

bool CapturedLog::Contains(const std::string& text)
{
    return TheReceiver().Contains(text);
}

int CapturedLog::Count(const std::string& text)
{
    return TheReceiver().Count(text);
}

void CapturedLog::Clear()
{
    TheReceiver().Clear();
}

TempRoot::TempRoot()
{
    std::string pattern = (fs::temp_directory_path() / "sl-update-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    ::setenv("SONICLOOM_ROOT", path.c_str(), 1);
}

TempRoot::~TempRoot()
{
    ::unsetenv("SONICLOOM_ROOT");
    std::error_code ec;
    fs::remove_all(path, ec);
}

const TestAuthority& Authority()
{
    static const TestAuthority authority = []
    {
        std::string pattern = (fs::temp_directory_path() / "sl-update-ca-XXXXXX").string();
        const std::string folder = ::mkdtemp(pattern.data());
        TestAuthority made = TestAuthority::Create(folder);
        Poco::Corvane::SSLContextInitializer::SetExtraAuthorityFile(made.caCertificateFile);
        return made;
    }();
    return authority;
}

std::unique_ptr<ResourceTestServer> TrustedServer()
{
    return std::make_unique<ResourceTestServer>(Authority().serverCertificateFile, Authority().serverKeyFile);
}

std::string RandomContent(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string content(size, '\0');
    for (auto& c : content)
        c = static_cast<char>(random() & 0xFF);
    return content;
}

std::string Md5SumOf(const std::string& path)
{
    Corvane::SpawnCommandRunner runner;
    const auto result = runner.Run({"md5sum", path});
    return result.output.substr(0, result.output.find(' '));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace UpdateTest
