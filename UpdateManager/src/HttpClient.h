#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace Poco::Net
{
class HTTPClientSession;
class HTTPResponse;
} // namespace Poco::Net
namespace Poco::Corvane
{
class SSLContextInitializer;
}

namespace Corvane::UpdateManager
{

enum HttpResult : std::int32_t
{
    None = 0,
    Complete = 1,
    Error = 3,
    Interrupted = 4,
    ConnectionFailed = 5,
};

// The update manager's one-request-at-a-time HTTPS client: a GET with custom headers, URL
// credentials and an optional open-ended byte range; the caller then pulls the body in chunks
// of 8192 bytes while HasBytesToRead is true. Plain HTTP is refused unless explicitly allowed.
class HttpClient
{
public:
    static constexpr std::size_t kChunkSize = 8192;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpClient& Request(const std::string& url, const std::map<std::string, std::string>& headers);
    bool HasBytesToRead();

    // Reads the next chunk into the buffer; the count read (0 at the end or on failure).
    std::size_t ReadChunk();
    // Records a chunk handed to the caller's sink: its new write position (-1 when it failed).
    void RecordWrite(std::size_t count, std::int64_t sinkPosition);
    // Reads the rest of the body into memory, at most `cap` bytes; false when it was longer.
    bool ReadBody(std::string& text, std::size_t cap);

    const char* GetBuffer() const { return m_buffer.data(); }
    bool IsRequestOk() const { return m_requestOk; }
    std::int32_t GetResult() const { return mResult; }
    const std::string& GetFileExtension() const { return m_fileExtension; }
    double GetProgress() const { return m_progress.load(); }
    bool HasResponseStream() const { return m_responseStream != nullptr; }

    // Plain "http://" requests are refused (as failed connections) unless allowed here; only
    // test set-ups and local servers allow them.
    static void SetPlainHttpAllowed(bool allowed);
    static bool IsPlainHttpAllowed();
    // The URL without its user information, for messages.
    static std::string RedactUrl(const std::string& url);

    std::int64_t mNbBytes = 0;
    std::atomic<std::int64_t> mPosition{0};
    std::int32_t mResult = None;
    std::atomic<std::int64_t> mContentLength{0};
    // First byte wanted; a 200 answer to a range request sets it back to 0 (whole body).
    std::int64_t mStartPosition = 0;

private:
    void DropStream();
    void CloseConnection();
    void UpdateProgress();
    // The steps of Request.
    void UseSessionFor(const std::string& host, std::uint16_t port, bool tls);
    void JudgeStatus();
    void TakeExtensionFromDisposition();

    std::unique_ptr<Poco::Corvane::SSLContextInitializer> m_tls;
    std::unique_ptr<Poco::Net::HTTPClientSession> m_session;
    std::unique_ptr<Poco::Net::HTTPResponse> m_response;
    bool m_sessionIsTls = false;
    std::istream* m_responseStream = nullptr;
    std::array<char, kChunkSize> m_buffer{};
    std::atomic<double> m_progress{0.0};
    bool m_requestOk = false;
    std::string m_fileExtension;
};

} // namespace Corvane::UpdateManager
