#pragma once

// Converts one endpoint format between the device-side value and the client's JSON.

#include "httploom/api/Value.h"

#include <nlohmann/json_fwd.hpp>

namespace Corvane::HttpLoom
{

class Converter
{
public:
    virtual ~Converter() = default;
    virtual nlohmann::json ToJson(const LoomApi::Value& value) const = 0;
    virtual LoomApi::Value ToValue(const nlohmann::json& json) const = 0;
};

} // namespace Corvane::HttpLoom
