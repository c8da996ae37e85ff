#include "jucecorvanelib/src/widgets/TextPipeline.h"

#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/widgets/TextInputRule.h"
#include "logging/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

namespace
{

constexpr unsigned long kLargest = 4294967295ul;

// The standard unsigned-long reading: white space, a sign and, in base 16, a "0x" prefix are
// accepted; reading stops at the first character that is not part of the number.
std::optional<std::uint32_t> ReadNumber(const std::string& text, TextDataType type, const char* function)
{
    const bool hex = type == TextDataType::Hex;
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(start, &end, hex ? 16 : 10);
    if (end == start)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION(function), "the text entered in textbox is non ",
                 hex ? "hexa" : "", "decimal : ", text);
        return std::nullopt;
    }
    if (errno == ERANGE)
    {
        WriteLog("gui", ELogLevel::Warning, DUI_LOG_LOCATION(function),
                 "the integer entered in textbox is too big : ", text, ".");
        return static_cast<std::uint32_t>(kLargest);
    }
    return static_cast<std::uint32_t>(value > kLargest ? kLargest : value);
}

std::string WriteNumber(std::uint32_t value, TextDataType type)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, type == TextDataType::Hex ? "0x%x" : "%u",
                  static_cast<unsigned>(value));
    return buffer;
}

std::string SafeFilename(std::string text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            kept.push_back(c);
    if (kept == "." || kept == "..")
        kept.clear();
    return kept;
}

} // namespace

std::optional<TextDataType> TextDataTypeFromName(std::string_view name)
{
    if (name == "string")
        return TextDataType::String;
    if (name == "filename")
        return TextDataType::Filename;
    if (name == "limited-string")
        return TextDataType::LimitedString;
    if (name == "dec")
        return TextDataType::Dec;
    if (name == "hex")
        return TextDataType::Hex;
    return std::nullopt;
}

bool IsNumberType(TextDataType type)
{
    return type == TextDataType::Dec || type == TextDataType::Hex;
}

std::string FilterInputText(const std::string& text, TextDataType type, const TextInputRule* rule)
{
    if (text.empty())
        return {};
    if (IsNumberType(type))
    {
        const auto value = ReadNumber(text, type, "FilterInputText");
        return value ? WriteNumber(*value, type) : std::string();
    }
    std::string filtered = rule != nullptr ? rule->Filter(text, 0, 0) : text;
    return type == TextDataType::Filename ? SafeFilename(std::move(filtered)) : filtered;
}

std::string EncodeText(const std::string& text, TextDataType type)
{
    if (!IsNumberType(type))
        return text;
    const auto value = ReadNumber(text, type, "EncodeText");
    if (!value)
        return {};
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((*value >> (8 * i)) & 0xffu);
    return bytes;
}

std::string DecodeText(std::string_view bytes, TextDataType type)
{
    if (!IsNumberType(type))
        return std::string(bytes.substr(0, bytes.find('\0')));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return WriteNumber(value, type);
}

} // namespace Corvane::JuceCorvaneLib
