#include "httploom/v1/CsvToJsonArray.h"

#include <nlohmann/json.hpp>

namespace Corvane::HttpLoom
{

namespace
{
nlohmann::json Pieces(const std::string& text)
{
    nlohmann::json array = nlohmann::json::array();
    std::string::size_type start = 0;
    for (;;)
    {
        const auto comma = text.find(',', start);
        array.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return array;
        start = comma + 1;
    }
}

std::string Joined(const nlohmann::json& array)
{
    std::string text;
    bool first = true;
    for (const auto& element : array)
    {
        if (!first)
            text += ',';
        first = false;
        text += element.get_ref<const std::string&>();
    }
    return text;
}
} // namespace

nlohmann::json CsvToJsonArray::ToJson(const LoomApi::Value& value) const
{
    if (const auto* text = boost::get<std::string>(&value))
        return text->empty() ? nlohmann::json() : Pieces(*text);
    if (const auto* map = boost::get<std::map<std::string, std::string>>(&value))
    {
        if (map->empty())
            return nlohmann::json();
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, text] : *map)
            object[key] = Pieces(text);
        return object;
    }
    return nlohmann::json();
}

LoomApi::Value CsvToJsonArray::ToValue(const nlohmann::json& json) const
{
    if (json.is_array())
        return Joined(json);
    if (json.is_object())
    {
        std::map<std::string, std::string> map;
        for (const auto& [key, member] : json.items())
        {
            if (!member.is_array())
                return boost::blank();
            map[key] = Joined(member);
        }
        return map;
    }
    return boost::blank();
}

} // namespace Corvane::HttpLoom
