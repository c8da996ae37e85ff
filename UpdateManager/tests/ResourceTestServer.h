#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
}

// A stand-in for the product resource server on a loopback port: answers the description
// requests with the resources it was given and serves files by name with byte ranges, and can
// misbehave on request (dropped connections, ignored ranges, missing lengths, redirects...).
class ResourceTestServer
{
public:
    struct Faults
    {
        // Drop the connection after a random number of body bytes in [dropMin, dropMax], for the
        // next `drops` file answers.
        std::atomic<int> drops{0};
        std::atomic<std::int64_t> dropMin{1};
        std::atomic<std::int64_t> dropMax{1};
        std::atomic<bool> ignoreRange{false};
        std::atomic<bool> noContentLength{false};
        std::atomic<bool> redirectWithHtml{false};
        std::atomic<bool> answer416{false};
        // Milliseconds between chunks of 8192 bytes.
        std::atomic<int> dripMilliseconds{0};
        // Answer a range with a 206 starting elsewhere.
        std::atomic<bool> wrongRangeStart{false};
    };

    struct RecordedRequest
    {
        std::string target; // path with query
        std::map<std::string, std::string> headers;
    };

    // TLS with the given certificate and key; plain HTTP when both are empty.
    ResourceTestServer(const std::string& certificateFile = {}, const std::string& keyFile = {});
    ~ResourceTestServer();

    int Port() const { return m_port; }
    // "https://localhost:<port>" (or http).
    std::string BaseUrl() const;
    std::string FileUrl(const std::string& name) const { return BaseUrl() + "/files/" + name; }

    // One JSON object per product, listed in the answers for its type.
    void SetResources(const std::string& type, const std::vector<std::string>& jsonObjects);
    void SetRawAnswer(const std::string& type, const std::string& body);
    void AddFile(const std::string& name, std::string content);
    // Content-Disposition value sent with every file answer (none when empty).
    void SetDisposition(const std::string& value);
    std::vector<RecordedRequest> Requests() const;
    int FileRequests() const { return m_fileRequests.load(); }

    Faults faults;

    // A loopback port on which nothing listens.
    static int ClosedPort();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;
    mutable std::mutex m_lock;
    std::map<std::string, std::vector<std::string>> m_resources;
    std::map<std::string, std::string> m_rawAnswers;
    std::string m_disposition;
    std::map<std::string, std::shared_ptr<const std::string>> m_files;
    std::vector<RecordedRequest> m_requests;
    std::atomic<int> m_fileRequests{0};
};
