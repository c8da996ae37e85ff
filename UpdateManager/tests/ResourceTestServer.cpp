#include "UpdateManager/tests/ResourceTestServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>

ResourceTestServer::ResourceTestServer(const std::string& certificateFile, const std::string& keyFile)
{
    m_tls = !certificateFile.empty();
    if (m_tls)
        m_server = std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str());
    else
        m_server = std::make_unique<httplib::Server>();

    m_server->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response&)
        {
            RecordedRequest recorded;
            recorded.target = request.target;
            for (const auto& [name, value] : request.headers)
                recorded.headers[name] = value;
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(std::move(recorded));
            return httplib::Server::HandlerResponse::Unhandled;
        });

    m_server->Get(R"(/api/resources/([^/]+)/.*/latest)",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      const std::string type = request.matches[1];
                      std::lock_guard<std::mutex> lock(m_lock);
                      if (auto raw = m_rawAnswers.find(type); raw != m_rawAnswers.end())
                      {
                          response.set_content(raw->second, "application/json");
                          return;
                      }
                      std::string body = "{\"resources\":[";
                      const auto& list = m_resources[type];
                      for (std::size_t i = 0; i < list.size(); ++i)
                          body += (i ? "," : "") + list[i];
                      body += "]}";
                      response.set_content(body, "application/json");
                  });

    m_server->Get(
        R"(/files/([^/]+))",
        [this](const httplib::Request& request, httplib::Response& response)
        {
            ++m_fileRequests;
            // This server answers ranges itself (and wrongly when asked to): the library's own
            // range handling must not touch the answer.
            const_cast<httplib::Request&>(request).ranges.clear();
            std::shared_ptr<const std::string> content;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (!m_disposition.empty())
                    response.set_header("Content-Disposition", m_disposition);
                auto it = m_files.find(request.matches[1]);
                if (it != m_files.end())
                    content = it->second;
            }
            if (!content)
            {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            if (faults.redirectWithHtml.load())
            {
                response.status = 302;
                response.set_header("Location", "/elsewhere");
                response.set_content("<html><body>Moved</body></html>", "text/html");
                return;
            }
            const std::int64_t total = static_cast<std::int64_t>(content->size());
            std::int64_t start = 0;
            if (request.has_header("Range") && !faults.ignoreRange.load())
            {
                const std::string range = request.get_header_value("Range");
                start = std::stoll(range.substr(6));
                if (start >= total || faults.answer416.load())
                {
                    response.status = 416;
                    response.set_header("Content-Range", "bytes */" + std::to_string(total));
                    return;
                }
                response.status = 206;
                const std::int64_t shown = faults.wrongRangeStart.load() ? 0 : start;
                response.set_header("Content-Range", "bytes " + std::to_string(shown) + "-" +
                                                         std::to_string(total - 1) + "/" +
                                                         std::to_string(total));
            }
            std::int64_t dropAt = -1;
            if (faults.drops.load() > 0)
            {
                --faults.drops;
                static std::mt19937_64 random(12345);
                std::uniform_int_distribution<std::int64_t> pick(faults.dropMin.load(),
                                                                 faults.dropMax.load());
                dropAt = pick(random);
            }
            const int drip = faults.dripMilliseconds.load();
            auto provide = [content, start, dropAt, drip](std::size_t offset, httplib::DataSink& sink)
            {
                const std::int64_t position = start + static_cast<std::int64_t>(offset);
                if (position >= static_cast<std::int64_t>(content->size()))
                {
                    sink.done();
                    return true;
                }
                std::int64_t count =
                    std::min<std::int64_t>(8192, static_cast<std::int64_t>(content->size()) - position);
                if (dropAt >= 0)
                {
                    if (static_cast<std::int64_t>(offset) >= dropAt)
                        return false;
                    count = std::min<std::int64_t>(count, dropAt - static_cast<std::int64_t>(offset));
                }
                if (drip > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(drip));
                return sink.write(content->data() + position, static_cast<std::size_t>(count));
            };
            if (faults.noContentLength.load())
            {
                response.set_chunked_content_provider("application/octet-stream",
                                                      [provide](std::size_t offset, httplib::DataSink& sink)
                                                      { return provide(offset, sink); });
            }
            else
            {
                response.set_content_provider(
                    static_cast<std::size_t>(total - start), "application/octet-stream",
                    [provide](std::size_t offset, std::size_t, httplib::DataSink& sink)
                    { return provide(offset, sink); });
            }
        });

    // Short waits so that stopping never hangs on a peer that went away.
    m_server->set_read_timeout(1, 0);
    m_server->set_keep_alive_timeout(1);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ResourceTestServer::~ResourceTestServer()
{
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string ResourceTestServer::BaseUrl() const
{
    return std::string(m_tls ? "https" : "http") + "://localhost:" + std::to_string(m_port);
}

void ResourceTestServer::SetResources(const std::string& type, const std::vector<std::string>& jsonObjects)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_resources[type] = jsonObjects;
}

void ResourceTestServer::SetRawAnswer(const std::string& type, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rawAnswers[type] = body;
}

void ResourceTestServer::AddFile(const std::string& name, std::string content)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_files[name] = std::make_shared<const std::string>(std::move(content));
}

void ResourceTestServer::SetDisposition(const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_disposition = value;
}

std::vector<ResourceTestServer::RecordedRequest> ResourceTestServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

int ResourceTestServer::ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
