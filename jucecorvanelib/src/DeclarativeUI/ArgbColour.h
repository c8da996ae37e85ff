#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// A colour as a 32-bit ARGB value, the form in which attribute values carry
// colours. It converts both ways to any colour class with an ARGB constructor and
// getARGB() (the GUI's colour class), so the attribute core does not need the GUI.
struct ArgbColour
{
    template <typename C, typename = void> struct IsColourClass : std::false_type
    {
    };
    template <typename C>
    struct IsColourClass<
        C,
        std::enable_if_t<std::is_class_v<C> && !std::is_same_v<C, ArgbColour> &&
                         std::is_convertible_v<decltype(std::declval<const C&>().getARGB()), std::uint32_t> &&
                         std::is_constructible_v<C, std::uint32_t>>> : std::true_type
    {
    };

    std::uint32_t argb = 0;

    constexpr ArgbColour() = default;
    constexpr explicit ArgbColour(std::uint32_t value) : argb(value) {}
    template <typename C, std::enable_if_t<IsColourClass<C>::value, int> = 0>
    ArgbColour(const C& colour) : argb(static_cast<std::uint32_t>(colour.getARGB()))
    {
    }
    template <typename C, std::enable_if_t<IsColourClass<C>::value, int> = 0> operator C() const
    {
        return C(argb);
    }

    constexpr std::uint32_t getARGB() const { return argb; }
    constexpr bool operator==(const ArgbColour& other) const { return argb == other.argb; }
    constexpr bool operator!=(const ArgbColour& other) const { return argb != other.argb; }
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
