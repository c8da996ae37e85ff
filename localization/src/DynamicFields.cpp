#include "localization/src/DynamicFields.h"

#include "logging/Log.h"

#include <limits>

namespace Corvane::DynamicFields
{

namespace
{

constexpr std::size_t npos = std::string_view::npos;

// The placeholder's number, or false when it is not a plain decimal number that fits.
bool ParseNumber(std::string_view digits, std::size_t& number)
{
    if (digits.empty())
    {
        return false;
    }
    number = 0;
    for (const char c : digits)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        const std::size_t digit = static_cast<std::size_t>(c - '0');
        if (number > (std::numeric_limits<std::size_t>::max() - digit) / 10)
        {
            return false;
        }
        number = number * 10 + digit;
    }
    return true;
}

} // namespace

std::string Extract(std::string_view text, std::vector<std::string_view>& fields)
{
    std::size_t open = text.find('{');
    if (open == npos)
    {
        return std::string(text);
    }
    std::string result(text.substr(0, open + 1));
    for (;;)
    {
        const std::size_t close = text.find('}', open + 1);
        const std::size_t next = text.find('{', open + 1);
        if (close == npos)
        {
            WriteLog("internal", ELogLevel::Error, "DynamicField postfix not found.");
            return std::string(text);
        }
        if (next < close)
        {
            WriteLog("internal", ELogLevel::Error,
                     "DynamicField prefix found between a prefix and a postfix.");
            return std::string(text);
        }
        fields.push_back(text.substr(open + 1, close - open - 1));
        result += std::to_string(fields.size());
        if (next == npos)
        {
            result.append(text.substr(close));
            return result;
        }
        result.append(text.substr(close, next - close + 1));
        open = next;
    }
}

std::string Replace(std::string_view text, const std::vector<std::string_view>& fields)
{
    if (text.find('{') == npos)
    {
        return std::string(text);
    }
    std::string result;
    std::size_t position = 0;
    for (;;)
    {
        const std::size_t open = text.find('{', position);
        if (open == npos)
        {
            result.append(text.substr(position));
            return result;
        }
        result.append(text.substr(position, open - position));
        const std::size_t close = text.find('}', open + 1);
        const std::size_t next = text.find('{', open + 1);
        if (close == npos)
        {
            WriteLog("internal", ELogLevel::Error, "Placeholder postfix not found.");
            return std::string(text);
        }
        if (next < close)
        {
            WriteLog("internal", ELogLevel::Error,
                     "Placeholder prefix between a placeholder prefix and a placeholder postfix.");
            return std::string(text);
        }
        const std::string_view content = text.substr(open + 1, close - open - 1);
        std::size_t number = 0;
        if (ParseNumber(content, number) && number >= 1 && number <= fields.size())
        {
            result.append(fields[number - 1]);
        }
        else
        {
            WriteLog("internal", ELogLevel::Warning, "Missing dynamic field.");
            // A number is written back without its leading zeros; anything else as it was.
            if (ParseNumber(content, number))
            {
                result += "{" + std::to_string(number) + "}";
            }
            else
            {
                result.append(text.substr(open, close - open + 1));
            }
        }
        position = close + 1;
    }
}

} // namespace Corvane::DynamicFields
