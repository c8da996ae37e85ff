#pragma once

// Conversion between endpoint values and JSON, and the path helpers of aggregate answers.

#include "httploom/api/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace Corvane::HttpLoom
{

class Converter;

// Raised for a JSON integer that no endpoint field can hold: refused, never wrapped.
class IntegerOutOfRange : public std::out_of_range
{
public:
    IntegerOutOfRange() : std::out_of_range("Integer out of range.") {}
};

// Deepest nesting of arrays and objects a request body may have.
constexpr int kMaxJsonDepth = 32;

std::string ReplaceNumbersWithChar(std::string text, char replacement);
// Throws IntegerOutOfRange for an integer outside the int range.
LoomApi::Value GetJsonValue(const nlohmann::json& json, const Converter* converter);
void SetJsonValue(nlohmann::json& json, const LoomApi::Value& value, const Converter* converter);
// Writes the value at the path's member chain; throws std::invalid_argument beyond 6 segments.
void SetJsonValue(nlohmann::json& document, const std::string& path, const LoomApi::Value& value,
                  const Converter* converter);
void ExtractInnerData(nlohmann::json& document, const std::string& path);

} // namespace Corvane::HttpLoom
