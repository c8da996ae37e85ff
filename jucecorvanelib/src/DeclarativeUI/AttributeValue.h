#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ArgbColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributeKind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The value of one widget attribute as generic code reads and writes it by name.
// Conversions are strict: a text never silently becomes a number or the reverse;
// a mismatch throws std::invalid_argument, a value out of range std::out_of_range.
class AttributeValue
{
public:
    // Alternatives in index order; the reference one is what string getters return.
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string,
                                 std::reference_wrapper<const std::string>, ArgbColour>;

    AttributeValue() : storage(false) {}
    AttributeValue(bool value) : storage(value) {}
    template <
        typename T,
        std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>, int> = 0>
    AttributeValue(T value) : storage(static_cast<std::int64_t>(value))
    {
    }
    template <
        typename T,
        std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>, int> = 0>
    AttributeValue(T value) : storage(static_cast<std::uint64_t>(value))
    {
    }
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    AttributeValue(T value) : storage(static_cast<std::int64_t>(value))
    {
    }
    AttributeValue(double value) : storage(value) {}
    AttributeValue(float value) : storage(static_cast<double>(value)) {}
    AttributeValue(std::string value) : storage(std::move(value)) {}
    AttributeValue(const char* value) : storage(std::string(value)) {}
    // Refers to a text owned elsewhere; valid while that text lives unchanged.
    AttributeValue(std::reference_wrapper<const std::string> value) : storage(value) {}
    AttributeValue(ArgbColour value) : storage(value) {}
    template <typename C, std::enable_if_t<ArgbColour::IsColourClass<C>::value, int> = 0>
    AttributeValue(const C& colour) : storage(ArgbColour(colour))
    {
    }

    std::size_t Index() const { return storage.index(); }
    AttributeKind GetKind() const;
    const Storage& GetStorage() const { return storage; }

    bool AsBool() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    int AsInt() const;
    std::uint32_t AsUnsigned() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsString() const;
    std::string_view AsStringView() const;
    ArgbColour AsColour() const;

    // Explicit conversions that also read and write texts (numbers in the
    // classic locale).
    ArgbColour ToColour() const;
    int ToInt() const;
    std::uint32_t ToUnsigned() const;
    double ToDouble() const;
    std::string ToString() const;

    bool operator==(const AttributeValue& other) const;
    bool operator!=(const AttributeValue& other) const { return !(*this == other); }

private:
    const std::string* Text() const;
    std::string Formatted() const;

    Storage storage;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
