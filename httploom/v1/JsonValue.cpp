#include "httploom/v1/JsonValue.h"

#include "httploom/v1/Converter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace Corvane::HttpLoom
{

std::string ReplaceNumbersWithChar(std::string text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    bool inDigits = false;
    for (char c : text)
    {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inDigits)
            out += replacement;
        else if (!digit)
            out += c;
        inDigits = digit;
    }
    return out;
}

LoomApi::Value GetJsonValue(const nlohmann::json& json, const Converter* converter)
{
    if (converter != nullptr)
        return converter->ToValue(json);
    switch (json.type())
    {
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
    {
        const auto number = json.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw IntegerOutOfRange();
        return static_cast<int>(number);
    }
    case nlohmann::json::value_t::number_unsigned:
    {
        const auto number = json.get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<int>::max()))
            throw IntegerOutOfRange();
        return static_cast<int>(number);
    }
    case nlohmann::json::value_t::number_float:
        return static_cast<float>(json.get<double>());
    default:
        return boost::blank();
    }
}

void SetJsonValue(nlohmann::json& json, const LoomApi::Value& value, const Converter* converter)
{
    if (converter != nullptr)
    {
        json = converter->ToJson(value);
        return;
    }
    switch (value.which())
    {
    case LoomApi::ValueIndex::Bool:
        json = boost::get<bool>(value);
        break;
    case LoomApi::ValueIndex::String:
        json = boost::get<std::string>(value);
        break;
    case LoomApi::ValueIndex::Float:
        json = static_cast<double>(boost::get<float>(value));
        break;
    case LoomApi::ValueIndex::Int:
        json = boost::get<int>(value);
        break;
    default:
        break;
    }
}

void SetJsonValue(nlohmann::json& document, const std::string& path, const LoomApi::Value& value,
                  const Converter* converter)
{
    if (path.empty() || path == "/")
    {
        SetJsonValue(document, value, converter);
        return;
    }
    std::vector<std::string> segments;
    std::string::size_type start = path[0] == '/' ? 1 : 0;
    while (start < path.size())
    {
        const auto slash = path.find('/', start);
        if (slash == std::string::npos)
        {
            segments.push_back(path.substr(start));
            break;
        }
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (segments.size() > 6)
        throw std::invalid_argument("Uri depth is limited to 6.");
    nlohmann::json* node = &document;
    for (const auto& segment : segments)
        node = &(*node)[segment];
    SetJsonValue(*node, value, converter);
}

void ExtractInnerData(nlohmann::json& document, const std::string& path)
{
    std::string::size_type start = 0;
    for (;;)
    {
        const auto slash = path.find('/', start);
        if (slash == std::string::npos)
            return;
        const std::string segment = path.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty())
            continue;
        nlohmann::json inner;
        if (document.is_object())
        {
            auto member = document.find(segment);
            if (member != document.end())
                inner = *member;
        }
        document = std::move(inner);
    }
}

} // namespace Corvane::HttpLoom
