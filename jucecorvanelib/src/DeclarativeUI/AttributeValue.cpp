#include "jucecorvanelib/src/DeclarativeUI/AttributeValue.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{

enum Alternative : std::size_t
{
    BoolValue = 0,
    SignedValue = 1,
    UnsignedValue = 2,
    DoubleValue = 3,
    OwnedText = 4,
    TextReference = 5,
    ColourValue = 6,
};

// Fixed notation with six decimals, the same in every locale.
std::string FormatDouble(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return std::signbit(value) ? "-inf" : "inf";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatColour(ArgbColour colour)
{
    char buffer[9];
    std::snprintf(buffer, sizeof(buffer), "%08X", static_cast<unsigned>(colour.argb));
    return buffer;
}

[[noreturn]] void OutOfRange(const std::string& value, const char* type)
{
    throw std::out_of_range("Attribute value '" + value + "' doesn't fit in " + type + ".");
}

template <typename T> bool ParseWhole(std::string_view text, T& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        throw std::out_of_range("Attribute value '" + std::string(text) + "' is out of range.");
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

} // namespace

AttributeKind AttributeValue::GetKind() const
{
    switch (storage.index())
    {
    case BoolValue:
        return AttributeKind::Bool;
    case SignedValue:
        return AttributeKind::Int;
    case UnsignedValue:
        return AttributeKind::Unsigned;
    case DoubleValue:
        return AttributeKind::Float;
    case OwnedText:
    case TextReference:
        return AttributeKind::String;
    default:
        return AttributeKind::Colour;
    }
}

const std::string* AttributeValue::Text() const
{
    if (const auto* owned = std::get_if<OwnedText>(&storage))
        return owned;
    if (const auto* reference = std::get_if<TextReference>(&storage))
        return &reference->get();
    return nullptr;
}

std::string AttributeValue::Formatted() const
{
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage) ? "1" : "0";
    case SignedValue:
        return std::to_string(std::get<SignedValue>(storage));
    case UnsignedValue:
        return std::to_string(std::get<UnsignedValue>(storage));
    case DoubleValue:
        return FormatDouble(std::get<DoubleValue>(storage));
    case ColourValue:
        return FormatColour(std::get<ColourValue>(storage));
    default:
        return *Text();
    }
}

bool AttributeValue::AsBool() const
{
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage);
    case SignedValue:
        return std::get<SignedValue>(storage) != 0;
    case UnsignedValue:
        return std::get<UnsignedValue>(storage) != 0;
    case DoubleValue:
    {
        const double value = std::get<DoubleValue>(storage);
        return !std::isnan(value) && value != 0.0;
    }
    case ColourValue:
        throw std::invalid_argument("Colour attribute '" + Formatted() + "' can't convert to bool");
    default:
        throw std::invalid_argument("std::string attribute '" + *Text() + "' can't convert to bool.");
    }
}

std::int64_t AttributeValue::AsInt64() const
{
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage) ? 1 : 0;
    case SignedValue:
        return std::get<SignedValue>(storage);
    case UnsignedValue:
    {
        const std::uint64_t value = std::get<UnsignedValue>(storage);
        if (value > static_cast<std::uint64_t>(INT64_MAX))
            OutOfRange(Formatted(), "an int64");
        return static_cast<std::int64_t>(value);
    }
    case DoubleValue:
    {
        const double value = std::get<DoubleValue>(storage);
        // 2^63 is exact as a double; NaN fails both comparisons.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
            OutOfRange(Formatted(), "an int64");
        return static_cast<std::int64_t>(value);
    }
    case ColourValue:
        throw std::invalid_argument("Colour attribute '" + Formatted() + "' can't convert to int");
    default:
        throw std::invalid_argument("std::string attribute '" + *Text() +
                                    "' can't implicitly convert to int. Use ToInt()");
    }
}

std::uint64_t AttributeValue::AsUInt64() const
{
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage) ? 1 : 0;
    case SignedValue:
    {
        const std::int64_t value = std::get<SignedValue>(storage);
        if (value < 0)
            OutOfRange(Formatted(), "an uint64");
        return static_cast<std::uint64_t>(value);
    }
    case UnsignedValue:
        return std::get<UnsignedValue>(storage);
    case DoubleValue:
    {
        const double value = std::get<DoubleValue>(storage);
        if (!(value >= 0.0 && value < 18446744073709551616.0))
            OutOfRange(Formatted(), "an uint64");
        return static_cast<std::uint64_t>(value);
    }
    case ColourValue:
        throw std::invalid_argument("Colour attribute '" + Formatted() + "' can't convert to int");
    default:
        throw std::invalid_argument("std::string attribute '" + *Text() +
                                    "' can't implicitly convert to unsigned. Use ToUnsigned()");
    }
}

int AttributeValue::AsInt() const
{
    const std::int64_t value = AsInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        OutOfRange(std::to_string(value), "an int");
    return static_cast<int>(value);
}

std::uint32_t AttributeValue::AsUnsigned() const
{
    const std::uint64_t value = AsUInt64();
    if (value > UINT32_MAX)
        OutOfRange(std::to_string(value), "an unsigned");
    return static_cast<std::uint32_t>(value);
}

double AttributeValue::AsDouble() const
{
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage) ? 1.0 : 0.0;
    case SignedValue:
        return static_cast<double>(std::get<SignedValue>(storage));
    case UnsignedValue:
        return static_cast<double>(std::get<UnsignedValue>(storage));
    case DoubleValue:
        return std::get<DoubleValue>(storage);
    case ColourValue:
        throw std::invalid_argument("Colour attribute '" + Formatted() + "' can't convert to double");
    default:
        throw std::invalid_argument("std::string attribute '" + *Text() +
                                    "' can't implicitly convert to double. Use ToDouble()");
    }
}

float AttributeValue::AsFloat() const
{
    const double value = AsDouble();
    if (!(value >= -FLT_MAX && value <= FLT_MAX))
        OutOfRange(FormatDouble(value), "a float");
    return static_cast<float>(value);
}

const std::string& AttributeValue::AsString() const
{
    if (const std::string* text = Text())
        return *text;
    if (storage.index() == ColourValue)
        throw std::invalid_argument("Colour attribute '" + Formatted() +
                                    "' can't implicitly convert to string. Use ToString().");
    throw std::invalid_argument("Number attribute '" + Formatted() +
                                "' can't implicitly convert to string. Use ToString().");
}

std::string_view AttributeValue::AsStringView() const
{
    return AsString();
}

ArgbColour AttributeValue::AsColour() const
{
    if (const auto* colour = std::get_if<ColourValue>(&storage))
        return *colour;
    if (const std::string* text = Text())
        throw std::invalid_argument("std::string attribute '" + *text +
                                    "' can't implicitly convert to Colour. Use ToColour()");
    throw std::invalid_argument("Number attribute '" + Formatted() + "' can't convert to juce::Colour.");
}

ArgbColour AttributeValue::ToColour() const
{
    const std::string* text = Text();
    if (!text)
        return AsColour();
    // Every non-digit is skipped, so "#", "0x" and separators need no special case.
    std::uint32_t argb = 0;
    for (const char c : *text)
    {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit >= 0)
            argb = (argb << 4) | static_cast<std::uint32_t>(digit);
    }
    return ArgbColour(argb);
}

int AttributeValue::ToInt() const
{
    const std::string* text = Text();
    if (!text)
        return AsInt();
    int value = 0;
    if (!ParseWhole(*text, value))
        throw std::invalid_argument("std::string attribute '" + *text + "' is not an int.");
    return value;
}

std::uint32_t AttributeValue::ToUnsigned() const
{
    const std::string* text = Text();
    if (!text)
        return AsUnsigned();
    std::uint32_t value = 0;
    if (!ParseWhole(*text, value))
        throw std::invalid_argument("std::string attribute '" + *text + "' is not an unsigned.");
    return value;
}

double AttributeValue::ToDouble() const
{
    const std::string* text = Text();
    if (!text)
        return AsDouble();
    double value = 0.0;
    if (!ParseWhole(*text, value))
        throw std::invalid_argument("std::string attribute '" + *text + "' is not a double.");
    return value;
}

std::string AttributeValue::ToString() const
{
    if (storage.index() == DoubleValue)
    {
        // Shortest text that reads back as the same double.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::get<DoubleValue>(storage));
        return std::string(buffer, result.ptr);
    }
    return Formatted();
}

bool AttributeValue::operator==(const AttributeValue& other) const
{
    if (GetKind() != other.GetKind())
        return false;
    switch (storage.index())
    {
    case BoolValue:
        return std::get<BoolValue>(storage) == std::get<BoolValue>(other.storage);
    case SignedValue:
        return std::get<SignedValue>(storage) == std::get<SignedValue>(other.storage);
    case UnsignedValue:
        return std::get<UnsignedValue>(storage) == std::get<UnsignedValue>(other.storage);
    case DoubleValue:
    {
        // Unordered values (NaN) count as equal, so a NaN never looks like a change.
        const double a = std::get<DoubleValue>(storage);
        const double b = std::get<DoubleValue>(other.storage);
        return !(a < b) && !(a > b);
    }
    case ColourValue:
        return std::get<ColourValue>(storage) == std::get<ColourValue>(other.storage);
    default:
        return *Text() == *other.Text();
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
