#pragma once

#include <cstdint>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The declared type of an attribute definition, fixed when it is defined.
enum class AttributeKind : std::int32_t
{
    Bool = 0,
    Int = 1,
    Unsigned = 2,
    Float = 3,
    String = 4,
    Colour = 5,
};

// What generic code may do with an attribute definition.
enum class AttributeFlags : std::uint32_t
{
    None = 0,
    ReadOnly = 1,
    NotCopied = 2,
    Image = 4,
};

constexpr AttributeFlags operator|(AttributeFlags a, AttributeFlags b)
{
    return static_cast<AttributeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasFlag(AttributeFlags flags, AttributeFlags flag)
{
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
