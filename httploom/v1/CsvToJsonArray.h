#pragma once

// The list format: a comma-separated text (or a map of such texts) on the device side, a JSON
// array of strings (or an object of such arrays) on the client side.

#include "httploom/v1/Converter.h"

namespace Corvane::HttpLoom
{

class CsvToJsonArray : public Converter
{
public:
    nlohmann::json ToJson(const LoomApi::Value& value) const override;
    // Throws the JSON library's type error for an element that is not a string.
    LoomApi::Value ToValue(const nlohmann::json& json) const override;
};

} // namespace Corvane::HttpLoom
