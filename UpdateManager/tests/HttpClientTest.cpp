#include "UpdateManager/src/HttpClient.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;

namespace
{
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TrustedServer();
        server->AddFile("setup.pkg", RandomContent(100000, 1));
    }
    void TearDown() override { HttpClient::SetPlainHttpAllowed(false); }

    // Reads the whole body the way the downloader does; the bytes received.
    std::string ReadAll(HttpClient& client)
    {
        std::string body;
        while (client.HasBytesToRead())
        {
            const std::size_t count = client.ReadChunk();
            if (count == 0)
                continue;
            body.append(client.GetBuffer(), count);
            client.RecordWrite(count, client.mStartPosition + static_cast<std::int64_t>(body.size()));
        }
        return body;
    }

    CapturedLog log;
    std::unique_ptr<ResourceTestServer> server;
};
} // namespace

TEST_F(HttpClientTest, WholeBodyAndRangeRequests)
{
    const std::string content = RandomContent(100000, 1);
    HttpClient client;
    client.Request(server->FileUrl("setup.pkg"), {{"X-Test", "1"}});
    ASSERT_TRUE(client.IsRequestOk());
    EXPECT_EQ(100000, client.mContentLength.load());
    EXPECT_EQ(".pkg", client.GetFileExtension());
    EXPECT_EQ(content, ReadAll(client));
    EXPECT_EQ(Complete, client.GetResult());
    EXPECT_DOUBLE_EQ(1.0, client.GetProgress());

    client.mStartPosition = 32768;
    client.Request(server->FileUrl("setup.pkg"), {});
    ASSERT_TRUE(client.IsRequestOk());
    EXPECT_EQ(100000 - 32768, client.mContentLength.load());
    EXPECT_EQ(content.substr(32768), ReadAll(client));

    const auto requests = server->Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(0u, requests[0].headers.count("Range"));
    EXPECT_EQ("1", requests[0].headers.at("X-Test"));
    EXPECT_EQ("bytes=32768-", requests[1].headers.at("Range"));
}

// What each misbehaviour of the server leaves in the client.
TEST_F(HttpClientTest, ServerFaults)
{
    struct Case
    {
        const char* name;
        std::function<void(ResourceTestServer::Faults&)> fault;
        std::int64_t start;
        bool requestOk;
        std::int32_t resultAfterBody;
        std::int64_t startAfterRequest;
    };
    const Case cases[] = {
        {"body stops after 60 of 100000 bytes",
         [](auto& f)
         {
             f.drops = 1;
             f.dropMin = 60;
             f.dropMax = 60;
         },
         0, true, Interrupted, 0},
        {"no length announced", [](auto& f) { f.noContentLength = true; }, 0, true, Complete, 0},
        {"range ignored: body from byte 0", [](auto& f) { f.ignoreRange = true; }, 40000, true, Complete, 0},
        {"redirect with an HTML body is refused", [](auto& f) { f.redirectWithHtml = true; }, 0, false, Error,
         0},
        {"206 from another start is refused", [](auto& f) { f.wrongRangeStart = true; }, 40000, false, Error,
         40000},
        {"416 before the end is refused", [](auto& f) { f.answer416 = true; }, 40000, false, Error, 40000},
        {"416 at the end means complete", [](auto&) {}, 100000, true, Complete, 100000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResourceTestServer local(Authority().serverCertificateFile, Authority().serverKeyFile);
        local.AddFile("setup.pkg", RandomContent(100000, 1));
        c.fault(local.faults);
        HttpClient client;
        client.mStartPosition = c.start;
        client.mPosition = c.start;
        client.Request(local.FileUrl("setup.pkg"), {});
        EXPECT_EQ(c.requestOk, client.IsRequestOk());
        EXPECT_EQ(c.startAfterRequest, client.mStartPosition);
        if (client.IsRequestOk())
            ReadAll(client);
        EXPECT_EQ(c.resultAfterBody, client.GetResult());
    }
}

TEST_F(HttpClientTest, FileNameFromContentDisposition)
{
    server->SetDisposition("attachment; filename=\"Setup-2.0.dmg\"");
    HttpClient client;
    client.Request(server->FileUrl("setup.pkg"), {});
    EXPECT_EQ(".dmg", client.GetFileExtension());
    // A name that tries to carry a path keeps only letters and digits of its extension.
    server->SetDisposition("attachment; filename=\"../../evil/\"");
    client.Request(server->FileUrl("setup.pkg"), {});
    EXPECT_EQ(".evil", client.GetFileExtension());
}

TEST_F(HttpClientTest, RefusedPeersAndSchemes)
{
    HttpClient client;
    // Nobody listens.
    client.Request("https://localhost:" + std::to_string(ResourceTestServer::ClosedPort()) + "/x", {});
    EXPECT_FALSE(client.IsRequestOk());
    EXPECT_EQ(ConnectionFailed, client.GetResult());

    // A certificate that no trusted authority signed.
    ResourceTestServer selfSigned(Authority().selfSignedCertificateFile, Authority().selfSignedKeyFile);
    selfSigned.AddFile("setup.pkg", "x");
    client.Request(selfSigned.FileUrl("setup.pkg"), {});
    EXPECT_EQ(ConnectionFailed, client.GetResult());

    // Plain HTTP only when allowed; a URL without scheme is taken as http.
    ResourceTestServer plain;
    plain.AddFile("setup.pkg", "abc");
    const std::string schemeless = "localhost:" + std::to_string(plain.Port()) + "/files/setup.pkg";
    client.Request(schemeless, {});
    EXPECT_EQ(ConnectionFailed, client.GetResult());
    EXPECT_TRUE(plain.Requests().empty());
    HttpClient::SetPlainHttpAllowed(true);
    client.Request(schemeless, {});
    EXPECT_TRUE(client.IsRequestOk());
    EXPECT_EQ("abc", ReadAll(client));
}

TEST_F(HttpClientTest, CredentialsReachTheServerButNotTheLog)
{
    HttpClient client;
    const std::string url =
        "https://alice:s3cr3t@localhost:" + std::to_string(server->Port()) + "/files/setup.pkg";
    client.Request(url, {});
    ASSERT_TRUE(client.IsRequestOk());
    EXPECT_EQ("Basic YWxpY2U6czNjcjN0", server->Requests().back().headers.at("Authorization"));
    client.Request("https://alice:s3cr3t@localhost:" + std::to_string(ResourceTestServer::ClosedPort()) + "/",
                   {});
    EXPECT_TRUE(log.Contains("Error connecting to https://localhost:"));
    EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST(FileChecks, SizesAndDigests)
{
    TempRoot root;
    const std::string empty = root.path + "/empty";
    WriteFile(empty, "");
    WriteFile(root.path + "/abc", "abc");
    EXPECT_EQ(0u, GetFileSize(root.path));
    EXPECT_EQ(0u, GetFileSize(root.path + "/missing"));
    EXPECT_EQ(3u, GetFileSize(root.path + "/abc"));
    EXPECT_EQ("", ComputeFileMd5(root.path + "/missing"));
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", ComputeFileMd5(empty));
    const std::string big = root.path + "/big";
    WriteFile(big, RandomContent(3 * 8192 + 17, 4));
    EXPECT_EQ(Md5SumOf(big), ComputeFileMd5(big));
}
