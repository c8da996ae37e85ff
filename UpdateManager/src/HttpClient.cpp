#include "UpdateManager/src/HttpClient.h"

#include "UpdateManager/src/SSLContextInitializer.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/URI.h>

#include <algorithm>
#include <cctype>
#include <istream>
#include <sstream>
#include <vector>

namespace Corvane::UpdateManager
{
namespace
{
constexpr long kTimeoutMicroseconds = 10000000;
// A refused request's body is logged; more than this is not worth keeping.
constexpr std::size_t kMaxErrorBody = 64 * 1024;
std::atomic<bool> g_plainHttpAllowed{false};

// Extension from the last "." of the name, if any; only letters and digits survive, so that a
// server-chosen name can never carry a separator into a path.
std::string ExtensionOf(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = ".";
    for (std::size_t i = dot + 1; i < name.size() && extension.size() < 16; ++i)
    {
        if (std::isalnum(static_cast<unsigned char>(name[i])))
            extension += name[i];
    }
    return extension.size() > 1 ? extension : std::string();
}

// The path and query as written in the URL (so that "a,0;b,0" reaches the server as it is),
// with blanks, control and non-ASCII bytes escaped so that nothing can break the request line.
std::string RequestTarget(const std::string& url)
{
    const auto scheme = url.find("://");
    const auto start = url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    std::string rest = start == std::string::npos ? std::string() : url.substr(start);
    rest = rest.substr(0, rest.find('#'));
    if (rest.empty() || rest[0] != '/')
        rest = "/" + rest;
    static const char* const hex = "0123456789ABCDEF";
    std::string target;
    for (unsigned char c : rest)
    {
        if (c <= 0x20 || c >= 0x7F)
        {
            target += '%';
            target += hex[c >> 4];
            target += hex[c & 0xF];
        }
        else
        {
            target += static_cast<char>(c);
        }
    }
    return target;
}

void SetTimeouts(Poco::Net::HTTPClientSession& session)
{
    const Poco::Timespan timeout(kTimeoutMicroseconds);
    session.setTimeout(timeout, timeout, timeout);
}
} // namespace

HttpClient::HttpClient()
    : m_tls(std::make_unique<Poco::Corvane::SSLContextInitializer>()),
      m_session(std::make_unique<Poco::Net::HTTPClientSession>("", 0))
{
    SetTimeouts(*m_session);
}

HttpClient::~HttpClient()
{
    m_responseStream = nullptr;
    m_session.reset();
}

void HttpClient::SetPlainHttpAllowed(bool allowed)
{
    g_plainHttpAllowed.store(allowed);
}

bool HttpClient::IsPlainHttpAllowed()
{
    return g_plainHttpAllowed.load();
}

std::string HttpClient::RedactUrl(const std::string& url)
{
    const auto scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const auto end = url.find_first_of("/?#", start);
    const auto at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (at == std::string::npos || at < start)
        return url;
    return url.substr(0, start) + url.substr(at + 1);
}

// Keeps the open session when it goes to the same host, port and scheme; opens a new one otherwise.
void HttpClient::UseSessionFor(const std::string& host, std::uint16_t port, bool tls)
{
    if (m_sessionIsTls == tls && m_session->getHost() == host && m_session->getPort() == port)
        return;
    m_session.reset();
    if (tls)
        m_session = std::make_unique<Poco::Net::HTTPSClientSession>(
            host, port, Poco::Net::SSLManager::instance().defaultClientContext());
    else
        m_session = std::make_unique<Poco::Net::HTTPClientSession>(host, port);
    m_sessionIsTls = tls;
    SetTimeouts(*m_session);
}

// Whether the answer is the body asked for: a success status, and for a range request a body that
// starts where it was asked to; an empty range past the end counts as a whole file.
void HttpClient::JudgeStatus()
{
    const int status = m_response->getStatus();
    // Redirects are refused: their body must never be taken for the file asked for.
    m_requestOk = status == 200 || status == 201 || status == 202 || status == 206;
    if (status == 200 && mStartPosition > 0)
    {
        WriteLog("download", ELogLevel::Info, "Range ignored by the server, the body starts at byte 0");
        mStartPosition = 0;
    }
    else if (status == 206 && mStartPosition > 0)
    {
        // The body must start where it was asked to start.
        const std::string range = m_response->get("Content-Range", "");
        const auto blank = range.find(' ');
        const auto dash = range.find('-');
        std::int64_t first = -1;
        if (blank != std::string::npos && dash != std::string::npos && dash > blank + 1)
            first = std::strtoll(range.substr(blank + 1, dash - blank - 1).c_str(), nullptr, 10);
        if (first != mStartPosition)
        {
            WriteLog("web", ELogLevel::Error, "Bad response header: Content-Range: ", range);
            m_requestOk = false;
        }
    }
    else if (status == 416)
    {
        const std::string range = m_response->get("Content-Range");
        const auto slash = range.rfind('/');
        if (slash != std::string::npos)
        {
            const std::string total = range.substr(slash + 1);
            if (total.empty() || total.size() > 19 ||
                total.find_first_not_of("0123456789") != std::string::npos)
            {
                WriteLog("web", ELogLevel::Error, "Bad response header: Content-Range: ", range);
                mResult = Error;
            }
            else
            {
                mContentLength.store(std::stoll(total) - mStartPosition);
                m_requestOk = mContentLength.load() == 0;
            }
        }
    }
}

// A file name the server gives (Content-Disposition) decides the file's extension.
void HttpClient::TakeExtensionFromDisposition()
{
    if (m_response->has("Content-Disposition"))
    {
        std::string value = m_response->get("Content-Disposition");
        std::replace(value.begin(), value.end(), ';', ' ');
        std::istringstream pieces(value);
        std::string piece;
        while (pieces >> piece)
        {
            if (piece.rfind("filename=", 0) == 0)
            {
                std::string name = piece.substr(9);
                name.erase(0, name.find_first_not_of('"'));
                name.erase(name.find_last_not_of('"') + 1);
                if (name.find('.') != std::string::npos)
                    m_fileExtension = ExtensionOf(name);
                break;
            }
        }
    }
}

HttpClient& HttpClient::Request(const std::string& url, const std::map<std::string, std::string>& headers)
{
    mResult = None;
    m_progress.store(0.0);
    mNbBytes = 0;
    m_requestOk = false;
    m_fileExtension.clear();
    DropStream();
    try
    {
        std::string full = url;
        if (!stlutils::starts_with_no_case(full, "https://") &&
            !stlutils::starts_with_no_case(full, "http://"))
            full = "http://" + full;
        const Poco::URI uri(full);
        const bool tls = uri.getScheme() == "https";
        if (!tls && !IsPlainHttpAllowed())
            throw Poco::Net::NetException("plain HTTP is refused");
        std::vector<std::string> segments;
        uri.getPathSegments(segments);
        m_fileExtension = segments.empty() ? std::string() : ExtensionOf(segments.back());

        UseSessionFor(uri.getHost(), uri.getPort(), tls);

        std::string path = RequestTarget(full);
        WriteLog("web", ELogLevel::Info, "Request URI: ", path);
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, path,
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        if (!uri.getUserInfo().empty())
        {
            const std::string info = uri.getUserInfo();
            const auto colon = info.find(':');
            const std::string user = info.substr(0, colon);
            const std::string password = colon == std::string::npos ? std::string() : info.substr(colon + 1);
            WriteLog("web", ELogLevel::Debug, "Authenticate with ", user);
            Poco::Net::HTTPBasicCredentials(user, password).authenticate(request);
        }
        for (const auto& [name, value] : headers)
            request.set(name, value);
        if (mStartPosition > 0)
            request.set("Range", "bytes=" + std::to_string(mStartPosition) + "-");

        m_session->sendRequest(request);
        m_response = std::make_unique<Poco::Net::HTTPResponse>();
        std::istream& stream = m_session->receiveResponse(*m_response);
        m_responseStream = &stream;
        if (!stream.good())
        {
            m_requestOk = false;
            CloseConnection();
            mResult = ConnectionFailed;
            WriteLog("web", ELogLevel::Error, "Connection failed.");
            return *this;
        }
        if (CSingleton<CLog>::getInstance()->GetFilter() &&
            CSingleton<CLog>::getInstance()->GetFilter()->shouldLog("web", ELogLevel::Debug))
        {
            std::ostringstream head;
            m_response->write(head);
            WriteLog("web", ELogLevel::Debug, "Response Header: ", head.str());
        }
        if (m_response->hasContentLength())
        {
            mContentLength.store(m_response->getContentLength64());
        }
        else
        {
            mContentLength.store(-1);
            WriteLog("web", ELogLevel::Warning, "ContentLength not found in response of request ", path);
        }

        JudgeStatus();
        if (!m_requestOk)
        {
            std::string body;
            ReadBody(body, kMaxErrorBody);
            DropStream();
            mResult = Error;
            WriteLog("web", ELogLevel::Error, "Request ", path, " failed,\n  response:\n", body);
            return *this;
        }
        TakeExtensionFromDisposition();
        UpdateProgress();
    }
    catch (const Poco::Exception& e)
    {
        WriteLog("web", ELogLevel::Error, "Error connecting to ", RedactUrl(url), ": ", e.displayText());
        m_requestOk = false;
        CloseConnection();
        mResult = ConnectionFailed;
    }
    catch (const std::exception& e)
    {
        WriteLog("web", ELogLevel::Error, "Error connecting to ", RedactUrl(url), ": ", e.what());
        m_requestOk = false;
        CloseConnection();
        mResult = ConnectionFailed;
    }
    return *this;
}

bool HttpClient::HasBytesToRead()
{
    if (m_responseStream == nullptr)
    {
        WriteLog("download", ELogLevel::Error, "HttpClient::HasBytesToRead no input stream");
        return false;
    }
    const std::int64_t length = mContentLength.load();
    if ((length != -1 && mNbBytes >= length) || (length == -1 && m_responseStream->fail()))
    {
        WriteLog("download", ELogLevel::Info, "HttpClient::HasBytesToRead: Complete",
                 "\n[LOG] ## mNbBytes = ", mNbBytes, "\n[LOG] ## mContentLength = ", length,
                 "\n[LOG] ## mPosition = ", mPosition.load(), "\n[LOG] ## mStartPosition = ", mStartPosition);
        mResult = Complete;
        DropStream();
        return false;
    }
    if (m_responseStream->good())
        return true;
    DropStream();
    CloseConnection();
    mResult = (length == -1 || mPosition.load() >= length + mStartPosition) ? Error : Interrupted;
    WriteLog("download", ELogLevel::Warning, "HttpClient::HasBytesToRead: Error",
             "\n[LOG] ## mNbBytes = ", mNbBytes, "\n[LOG] ## mContentLength = ", length,
             "\n[LOG] ## mPosition = ", mPosition.load(), "\n[LOG] ## mStartPosition = ", mStartPosition,
             "\n[LOG] ## mResult = ", mResult);
    return false;
}

std::size_t HttpClient::ReadChunk()
{
    if (m_responseStream == nullptr)
        return 0;
    std::size_t wanted = m_buffer.size();
    // Never read past the announced end: the connection may be reused.
    const std::int64_t length = mContentLength.load();
    if (length >= 0 && length - mNbBytes < static_cast<std::int64_t>(wanted))
        wanted = static_cast<std::size_t>(std::max<std::int64_t>(0, length - mNbBytes));
    m_responseStream->read(m_buffer.data(), static_cast<std::streamsize>(wanted));
    return static_cast<std::size_t>(std::max<std::streamsize>(0, m_responseStream->gcount()));
}

void HttpClient::RecordWrite(std::size_t count, std::int64_t sinkPosition)
{
    mPosition.store(sinkPosition);
    UpdateProgress();
    mNbBytes += static_cast<std::int64_t>(count);
}

bool HttpClient::ReadBody(std::string& text, std::size_t cap)
{
    text.clear();
    while (m_responseStream != nullptr && HasBytesToRead())
    {
        const std::size_t count = ReadChunk();
        if (count == 0)
            continue;
        if (text.size() + count > cap)
        {
            DropStream();
            CloseConnection();
            mResult = Error;
            return false;
        }
        text.append(m_buffer.data(), count);
        RecordWrite(count, static_cast<std::int64_t>(text.size()));
    }
    return true;
}

void HttpClient::DropStream()
{
    m_responseStream = nullptr;
}

void HttpClient::CloseConnection()
{
    m_responseStream = nullptr;
    try
    {
        if (m_session)
            m_session->abort();
    }
    catch (const std::exception&)
    {
    }
}

void HttpClient::UpdateProgress()
{
    const std::int64_t length = mContentLength.load();
    if (length != -1 && length + mStartPosition > 0)
        m_progress.store(static_cast<double>(mPosition.load()) /
                         static_cast<double>(length + mStartPosition));
}

} // namespace Corvane::UpdateManager
