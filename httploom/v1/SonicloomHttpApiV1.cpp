#include "httploom/v1/SonicloomHttpApiV1.h"

#include "basictools/stlutils/StringUtils.h"
#include "httploom/v1/CsvToJsonArray.h"
#include "httploom/v1/JsonValue.h"
#include "httploom/v1/StatusCode.h"
#include "server/include/IRequest.h"
#include "server/include/IResponse.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>
#include <vector>

namespace Corvane::HttpLoom
{

using Companion::IRequest;
using Companion::IResponse;
using LoomApi::Status;
using LoomApi::Value;

namespace
{
constexpr const char* kJsonType = "application/json";
constexpr std::size_t kPrefixLength = 7; // "/api/v1"

const char* kFormatKeys[] = {
    "/devices",
    "/clock/source_options",
    "/preset/names",
    "/monitoring/source_options",
    "/monitoring/phones/i/source_options",
    "/output/speakers/source_options",
    "/output/phones/i/source_options",
    "/output/aux/l/source_options",
    "/output/aux/r/source_options",
    "/output/spdif/source_options",
    "/output/adat/i/source_options",
    "/output/loopback/source_options",
    "/input/analog/i/pad_options",
    "/input/analog/i/mode_options",
    "/clock/sample_rate_options",
    "/update/endpoints",
};

// Folds the status of one more endpoint call into the status of an aggregate request.
Status Aggregate(Status a, Status b)
{
    if (a == Status::None)
        return b;
    if (a == Status::Error)
        return Status::Error;
    if (b == Status::Ok || b == Status::Ignored)
        return a;
    if (a == Status::Ok)
        return b;
    return b == a ? a : Status::Error;
}

bool IsJsonType(const char* type)
{
    if (std::strlen(type) != std::strlen(kJsonType))
        return false;
    for (std::size_t i = 0; kJsonType[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != kJsonType[i])
            return false;
    return true;
}

// A declared type other than JSON is refused; false when the answer is already given.
bool CheckContentType(IRequest const& request, IResponse& response)
{
    const char* type = request.GetHeaderParam("content-type");
    if (type == nullptr || IsJsonType(type))
        return true;
    response.SetStatus(400, "Invalid Content Type");
    return false;
}

// A body must be declared as JSON: an undeclared body is what a page of another site can send
// without a preflight. False when the answer is already given.
bool ParseBody(IRequest const& request, IResponse& response, nlohmann::json& body)
{
    if (!CheckContentType(request, response))
        return false;
    const char* text = request.GetBody();
    if (text == nullptr || *text == '\0')
    {
        response.SetStatus(400, "Empty Request Body");
        return false;
    }
    if (request.GetHeaderParam("content-type") == nullptr)
    {
        response.SetStatus(400, "Invalid Content Type");
        return false;
    }
    const std::string bodyText(text);
    if (!stlutils::json_nesting_within(bodyText, kMaxJsonDepth))
    {
        response.SetStatus(400, "Request Body Parsing Failed");
        return false;
    }
    body = nlohmann::json::parse(bodyText, nullptr, false);
    if (body.is_discarded())
    {
        response.SetStatus(400, "Request Body Parsing Failed");
        return false;
    }
    return true;
}

std::string ApiPath(IRequest const& request)
{
    const char* path = request.GetPath();
    if (path == nullptr || std::strlen(path) <= kPrefixLength)
        return {};
    return std::string(path + kPrefixLength);
}

std::string TargetedDevice(IRequest const& request)
{
    const char* device = request.GetHeaderParam("targeted-device");
    return device == nullptr ? std::string() : std::string(device);
}

std::string LastSegment(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

void Answer(IResponse& response, const nlohmann::json& body)
{
    const std::string text = body.dump();
    response.SetBody(text.c_str(), kJsonType, 0);
}

void AnswerMember(IResponse& response, const std::string& name, const Value& value,
                  const Converter* converter)
{
    nlohmann::json body = nlohmann::json::object();
    SetJsonValue(body[name], value, converter);
    Answer(response, body);
}

// Takes the first member (by name) of an object body; false when there is none.
bool FirstMember(const nlohmann::json& body, std::string& name, const nlohmann::json*& value)
{
    if (!body.is_object() || body.empty())
        return false;
    auto it = body.begin();
    name = it.key();
    value = &it.value();
    return true;
}

// Converts a member value; false with the answer given when it cannot be converted.
bool ConvertMember(const nlohmann::json& json, const Converter* converter, Value& value, IResponse& response)
{
    try
    {
        value = GetJsonValue(json, converter);
        return true;
    }
    catch (const IntegerOutOfRange&)
    {
        SetStatusCode(Status::InvalidValue, response);
    }
    catch (const std::exception&)
    {
        response.SetStatus(400, "Request Body Parsing Failed");
    }
    return false;
}

// The one member a PUT or POST body carries, converted with the format of the endpoint it addresses.
struct BodyMember
{
    std::string name;
    std::string endpoint;
    const Converter* converter = nullptr;
    Value value;
};

// A PUT addresses the endpoint its member names below the path; a POST addresses the path itself.
enum class Addressed
{
    MemberBelowPath,
    Path,
};

// False when the answer is already given.
bool ReadBodyMember(const SonicloomHttpApiV1& service, IRequest const& request, IResponse& response,
                    Addressed addressed, BodyMember& member)
{
    nlohmann::json body;
    if (!ParseBody(request, response, body))
        return false;
    const nlohmann::json* json = nullptr;
    if (!FirstMember(body, member.name, json))
    {
        response.SetStatus(400, "Request Body Parsing Failed");
        return false;
    }
    const std::string path = ApiPath(request);
    member.endpoint = addressed == Addressed::Path ? path : path + "/" + member.name;
    member.converter = service.GetFormat(member.endpoint);
    return ConvertMember(*json, member.converter, member.value, response);
}

bool Succeeded(Status status)
{
    return status == Status::Ok || status == Status::Ignored;
}

using Handler = void (SonicloomHttpApiV1::*)(IRequest const&, IResponse&) const;

// The server calls plain functions: each route reaches its handler through one of these.
template <Handler method>
void Serve(Companion::IService& service, IRequest const& request, IResponse& response)
{
    (static_cast<SonicloomHttpApiV1&>(service).*method)(request, response);
}

constexpr Companion::ServantFunction GetHandler = Serve<&SonicloomHttpApiV1::Get>;
constexpr Companion::ServantFunction ParentGetHandler = Serve<&SonicloomHttpApiV1::ParentGet>;
constexpr Companion::ServantFunction PutHandler = Serve<&SonicloomHttpApiV1::Put>;
constexpr Companion::ServantFunction PostHandler = Serve<&SonicloomHttpApiV1::Post>;
constexpr Companion::ServantFunction ParentPostHandler = Serve<&SonicloomHttpApiV1::ParentPost>;
constexpr Companion::ServantFunction PresetPostHandler = Serve<&SonicloomHttpApiV1::PresetPost>;

void AnswerOptions(IResponse& response, const char* methods)
{
    response.SetStatus(200, nullptr);
    response.AddHeader("Access-Control-Allow-Methods", methods);
    response.AddHeader("Access-Control-Allow-Headers", "content-type");
}
void OptionsGetPost(Companion::IService&, IRequest const&, IResponse& r)
{
    AnswerOptions(r, "GET, POST, OPTIONS");
}
void OptionsGetPutPost(Companion::IService&, IRequest const&, IResponse& r)
{
    AnswerOptions(r, "GET, PUT, POST, OPTIONS");
}

struct Route
{
    Companion::ServantType type;
    const char* path;
    Companion::ServantFunction function;
};

using Companion::ServantType;

// The version-1 routes in the order the server tries them: "/monitoring/phones" comes before
// "/monitoring/:param", so that its GET is an aggregate read.
const Route kRoutes[] = {
    {ServantType::Get, "/devices", GetHandler},
    {ServantType::Get, "/version", GetHandler},
    {ServantType::Post, "/update", ParentPostHandler},
    {ServantType::Options, "/update", OptionsGetPost},
    {ServantType::Get, "/monitoring", ParentGetHandler},
    {ServantType::Post, "/monitoring", ParentPostHandler},
    {ServantType::Put, "/monitoring", PutHandler},
    {ServantType::Options, "/monitoring", OptionsGetPutPost},
    {ServantType::Get, "/monitoring/phones", ParentGetHandler},
    {ServantType::Get, "/monitoring/:param", GetHandler},
    {ServantType::Post, "/monitoring/volume", PostHandler},
    {ServantType::Options, "/monitoring/volume", OptionsGetPost},
    {ServantType::Get, "/monitoring/phones/:index", ParentGetHandler},
    {ServantType::Post, "/monitoring/phones", ParentPostHandler},
    {ServantType::Options, "/monitoring/phones", OptionsGetPost},
    {ServantType::Get, "/monitoring/phones/:index/:param", GetHandler},
    {ServantType::Put, "/monitoring/phones/:index", PutHandler},
    {ServantType::Post, "/monitoring/phones/:index", ParentPostHandler},
    {ServantType::Post, "/monitoring/phones/:index/volume", PostHandler},
    {ServantType::Options, "/monitoring/phones/:index", OptionsGetPutPost},
    {ServantType::Get, "/clock/:param", GetHandler},
    {ServantType::Get, "/clock", ParentGetHandler},
    {ServantType::Post, "/clock", ParentPostHandler},
    {ServantType::Put, "/clock", PutHandler},
    {ServantType::Options, "/clock", OptionsGetPutPost},
    {ServantType::Get, "/preset/:param", GetHandler},
    {ServantType::Get, "/preset", ParentGetHandler},
    {ServantType::Post, "/preset", PresetPostHandler},
    {ServantType::Put, "/preset", PutHandler},
    {ServantType::Options, "/preset", OptionsGetPutPost},
    {ServantType::Get, "/output", ParentGetHandler},
    {ServantType::Post, "/output", ParentPostHandler},
    {ServantType::Options, "/output", OptionsGetPost},
    {ServantType::Get, "/output/analog", ParentGetHandler},
    {ServantType::Get, "/output/analog/:index", ParentGetHandler},
    {ServantType::Post, "/output/analog", ParentPostHandler},
    {ServantType::Options, "/output/analog", OptionsGetPost},
    {ServantType::Get, "/output/analog/:index/:param", GetHandler},
    {ServantType::Put, "/output/analog/:index", PutHandler},
    {ServantType::Post, "/output/analog/:index", ParentPostHandler},
    {ServantType::Options, "/output/analog/:index", OptionsGetPutPost},
    {ServantType::Post, "/output/analog/:index/volume", PostHandler},
    {ServantType::Get, "/output/aux", ParentGetHandler},
    {ServantType::Get, "/output/aux/:side", ParentGetHandler},
    {ServantType::Post, "/output/aux", ParentPostHandler},
    {ServantType::Options, "/output/aux", OptionsGetPost},
    {ServantType::Get, "/output/aux/:side/:param", GetHandler},
    {ServantType::Put, "/output/aux/:side", PutHandler},
    {ServantType::Post, "/output/aux/:side", ParentPostHandler},
    {ServantType::Post, "/output/aux/:side/volume", PostHandler},
    {ServantType::Options, "/output/aux/:side", OptionsGetPutPost},
    {ServantType::Get, "/output/adat", ParentGetHandler},
    {ServantType::Options, "/output/adat", OptionsGetPost},
    {ServantType::Post, "/output/adat", ParentPostHandler},
    {ServantType::Get, "/output/adat/:index", ParentGetHandler},
    {ServantType::Get, "/output/adat/:index/:param", GetHandler},
    {ServantType::Put, "/output/adat/:index", PutHandler},
    {ServantType::Post, "/output/adat/:index", ParentPostHandler},
    {ServantType::Options, "/output/adat/:index", OptionsGetPutPost},
    {ServantType::Get, "/output/spdif", ParentGetHandler},
    {ServantType::Options, "/output/spdif", OptionsGetPutPost},
    {ServantType::Get, "/output/spdif/:param", GetHandler},
    {ServantType::Put, "/output/spdif", PutHandler},
    {ServantType::Post, "/output/spdif", ParentPostHandler},
    {ServantType::Get, "/output/loopback", ParentGetHandler},
    {ServantType::Options, "/output/loopback", OptionsGetPutPost},
    {ServantType::Get, "/output/loopback/:param", GetHandler},
    {ServantType::Put, "/output/loopback", PutHandler},
    {ServantType::Post, "/output/loopback", ParentPostHandler},
    {ServantType::Get, "/input", ParentGetHandler},
    {ServantType::Post, "/input", ParentPostHandler},
    {ServantType::Options, "/input", OptionsGetPost},
    {ServantType::Get, "/input/analog", ParentGetHandler},
    {ServantType::Get, "/input/analog/:index", ParentGetHandler},
    {ServantType::Post, "/input/analog", ParentPostHandler},
    {ServantType::Options, "/input/analog", OptionsGetPost},
    {ServantType::Get, "/input/analog/:index/:param", GetHandler},
    {ServantType::Post, "/input/analog/:index/gain", PostHandler},
    {ServantType::Options, "/input/analog/:index/gain", OptionsGetPutPost},
    {ServantType::Post, "/input/analog/:index", ParentPostHandler},
    {ServantType::Put, "/input/analog/:index", PutHandler},
    {ServantType::Options, "/input/analog/:index", OptionsGetPutPost},
};
} // namespace

SonicloomHttpApiV1::SonicloomHttpApiV1(const LoomApi::DeviceDirectory& directory)
    : BaseService(kServiceName), mApi(directory)
{
    AddRoutes();
    AddFormats();
}

SonicloomHttpApiV1::SonicloomHttpApiV1(const LoomApi::DeviceDirectory& directory,
                                       LoomApi::Api::ModelApis models)
    : BaseService(kServiceName), mApi(directory, std::move(models))
{
    AddRoutes();
    AddFormats();
}

SonicloomHttpApiV1::SonicloomHttpApiV1(std::unique_ptr<LoomApi::DeviceDirectory> directory)
    : BaseService(kServiceName), mOwnedDirectory(std::move(directory)), mApi(*mOwnedDirectory)
{
    AddRoutes();
    AddFormats();
}

SonicloomHttpApiV1::~SonicloomHttpApiV1() = default;

void SonicloomHttpApiV1::AddV1Servant(Companion::ServantType type, const char* path,
                                      Companion::ServantFunction function)
{
    const std::string endPoint = "/api/v" + std::to_string(kApiVersion) + path;
    AddServant(type, endPoint.c_str(), function);
}

void SonicloomHttpApiV1::AddRoutes()
{
    for (const Route& route : kRoutes)
        AddV1Servant(route.type, route.path, route.function);
}

void SonicloomHttpApiV1::AddFormats()
{
    for (const char* key : kFormatKeys)
        mFormats[key] = std::make_unique<CsvToJsonArray>();
}

const Converter* SonicloomHttpApiV1::GetFormat(const std::string& path) const
{
    auto it = mFormats.find(ReplaceNumbersWithChar(path, 'i'));
    return it == mFormats.end() ? nullptr : it->second.get();
}

void SonicloomHttpApiV1::Get(IRequest const& request, IResponse& response) const
{
    if (!CheckContentType(request, response))
        return;
    const std::string path = ApiPath(request);
    Value value;
    const Status status = mApi.Get(TargetedDevice(request), path, value);
    SetStatusCode(status, response);
    if (status == Status::Ok)
        AnswerMember(response, LastSegment(path), value, GetFormat(path));
}

void SonicloomHttpApiV1::Put(IRequest const& request, IResponse& response) const
{
    BodyMember member;
    if (!ReadBodyMember(*this, request, response, Addressed::MemberBelowPath, member))
        return;
    Value result;
    const Status status = mApi.Set(TargetedDevice(request), member.endpoint, member.value, result);
    SetStatusCode(status, response);
    if (Succeeded(status))
        AnswerMember(response, member.name, result, member.converter);
}

void SonicloomHttpApiV1::Post(IRequest const& request, IResponse& response) const
{
    BodyMember member;
    if (!ReadBodyMember(*this, request, response, Addressed::Path, member))
        return;
    Value result;
    const Status status =
        mApi.Apply(TargetedDevice(request), member.endpoint, member.name, member.value, result);
    SetStatusCode(status, response);
    if (status == Status::Ok)
        AnswerMember(response, LastSegment(member.endpoint), result, member.converter);
}

void SonicloomHttpApiV1::ParentGet(IRequest const& request, IResponse& response) const
{
    if (!CheckContentType(request, response))
        return;
    const std::string path = ApiPath(request);
    const std::string device = TargetedDevice(request);
    auto [position, found] = mApi.GetFirstGetUri(device, path);
    if (!found)
    {
        response.SetStatus(500, "Unexpected Error");
        return;
    }
    Status aggregate = Status::None;
    nlohmann::json document;
    bool first = true;
    bool answering = true;
    for (auto it = position;
         it->size() > path.size() && it->compare(0, path.size(), path) == 0 && (*it)[path.size()] == '/';
         ++it)
    {
        // The aggregate is one request: only its first read counts against the read quota. A
        // read that fails leaves its member null, never the value of another endpoint. Once the
        // device stopped answering, the members left are not read: each would wait out a
        // time-out of its own.
        Value value;
        using Counting = LoomApi::Api::GetCounting;
        const Status status = mApi.Get(device, *it, value,
                                       !answering ? Counting::Skipped
                                       : first    ? Counting::Counted
                                                  : Counting::Uncounted);
        if (answering && !Succeeded(status) && status != Status::WriteOnly &&
            status != Status::TooManyRequests)
            answering = !mApi.LastReadTimedOut(device);
        if (first && status == Status::TooManyRequests)
        {
            SetStatusCode(Status::TooManyRequests, response);
            return;
        }
        first = false;
        if (status == Status::WriteOnly)
            continue;
        aggregate = Aggregate(aggregate, status);
        SetJsonValue(document, *it, Succeeded(status) ? value : Value(), GetFormat(*it));
    }
    if (document.is_null())
    {
        response.SetStatus(500, "Unexpected Error");
        return;
    }
    ExtractInnerData(document, path);
    Answer(response, document);
    if (aggregate == Status::TooManyRequests)
        aggregate = Status::Ok;
    else if (aggregate == Status::None)
        aggregate = Status::Error;
    SetStatusCode(aggregate, response);
}

void SonicloomHttpApiV1::ParentPost(IRequest const& request, IResponse& response) const
{
    nlohmann::json body;
    if (!ParseBody(request, response, body))
        return;
    const std::string path = ApiPath(request);
    const Status status = TraversalSet(TargetedDevice(request), path, body);
    SetStatusCode(status, response);
    if (Succeeded(status))
        Answer(response, body);
}

Status SonicloomHttpApiV1::TraversalSet(const std::string& device, const std::string& path,
                                        const nlohmann::json& value) const
{
    if (!value.is_null() && !value.is_object())
        throw std::invalid_argument("Only an object can be walked.");
    Status aggregate = Status::Ok;
    if (value.is_null())
        return aggregate;
    for (const auto& [name, member] : value.items())
    {
        const std::string endpoint = path + "/" + name;
        if (member.is_object())
        {
            aggregate = Aggregate(aggregate, TraversalSet(device, endpoint, member));
            continue;
        }
        Value converted;
        try
        {
            converted = GetJsonValue(member, GetFormat(endpoint));
        }
        catch (const IntegerOutOfRange&)
        {
            aggregate = Aggregate(aggregate, Status::InvalidValue);
            continue;
        }
        Value result;
        aggregate = Aggregate(aggregate, mApi.Set(device, endpoint, converted, result));
    }
    return aggregate;
}

void SonicloomHttpApiV1::PresetPost(IRequest const& request, IResponse& response) const
{
    nlohmann::json body;
    if (!ParseBody(request, response, body))
        return;
    const std::string device = TargetedDevice(request);
    const std::string path = ApiPath(request);
    if (!body.is_object())
    {
        response.SetStatus(200, nullptr);
        Answer(response, body);
        return;
    }
    const bool hasSaved = body.contains("saved");
    const bool saved = hasSaved && body["saved"].is_boolean() && body["saved"].get<bool>();
    const bool hasName = body.contains("name");
    const bool hasSlot = body.contains("slot");
    if (body.contains("names"))
    {
        SetStatusCode(Status::ReadOnly, response);
        return;
    }
    if (hasName && (hasSlot || hasSaved))
    {
        SetStatusCode(Status::InvalidRequest, response);
        return;
    }
    std::string endpoint;
    Value value;
    try
    {
        if (hasName)
        {
            endpoint = path + "/name";
            value = GetJsonValue(body["name"], nullptr);
        }
        else if (hasSlot)
        {
            endpoint = path + (saved ? "/save_to" : "/slot");
            value = GetJsonValue(body["slot"], nullptr);
        }
        else if (saved)
        {
            endpoint = path + "/saved";
            value = true;
        }
    }
    catch (const IntegerOutOfRange&)
    {
        SetStatusCode(Status::InvalidValue, response);
        return;
    }
    Status status = Status::Ok;
    if (!endpoint.empty())
    {
        Value result;
        status = mApi.Set(device, endpoint, value, result);
    }
    if (Succeeded(status))
    {
        response.SetStatus(200, nullptr);
        Answer(response, body);
        return;
    }
    SetStatusCode(status, response);
}

void SonicloomHttpApiV1::GetUpdate(char* buffer, int& length) const
{
    const int allowed = length;
    length = 0;
    try
    {
        const auto update = mApi.GetUpdate();
        if (update.empty())
            return;
        // Entries that do not fit stay unreported and are proposed again at the next poll.
        std::string text = "[";
        std::vector<std::string> delivered;
        bool skipped = false;
        for (const auto& [path, value] : update)
        {
            std::string element;
            try
            {
                nlohmann::json entry = nlohmann::json::object();
                entry["key"] = path;
                SetJsonValue(entry["value"], value, nullptr);
                element = entry.dump();
            }
            catch (const std::exception&)
            {
                // A value that cannot be written would block every later update: it is dropped.
                delivered.push_back(path);
                continue;
            }
            const std::size_t needed = text.size() + (text.size() > 1 ? 1 : 0) + element.size() + 1;
            if (allowed < 0 || needed > std::size_t(allowed))
            {
                skipped = true;
                continue;
            }
            if (text.size() > 1)
                text += ',';
            text += element;
            delivered.push_back(path);
        }
        if (text.size() == 1)
        {
            mApi.CommitUpdate(delivered);
            length = skipped ? -1 : 0;
            return;
        }
        text += ']';
        std::memcpy(buffer, text.data(), text.size());
        length = int(text.size());
        mApi.CommitUpdate(delivered);
    }
    catch (const std::exception&)
    {
        length = 0;
    }
}

} // namespace Corvane::HttpLoom
