#pragma once

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The seventeen signature kinds of named signals and slots. Layout files connect
// components by name only, so the kind is what lets the connector type-check a
// connection at run time. e_void_bytes has a name and nothing else.
enum SignalType : std::int32_t
{
    e_void_void = 0,
    e_void_int = 1,
    e_void_int_int = 2,
    e_void_int_int_int = 3,
    e_void_int_float = 4,
    e_void_string = 5,
    e_void_string_string = 6,
    e_void_string_int = 7,
    e_void_string_int_int = 8,
    e_void_double = 9,
    e_void_double_double = 10,
    e_void_double_int = 11,
    e_void_string_double = 12,
    e_void_bytes = 13,
    e_void_string_string_string = 14,
    e_void_string_string_int = 15,
    e_void_string_string_double = 16,
};

constexpr int SignalTypeCount = 17;

// Enumerator name of a kind as used in messages; "" for a value outside the table.
const char* SignalTypeName(SignalType kind);

// The call signature that a kind names (every kind but e_void_bytes has one).
template <SignalType Kind> struct SignalSignature;
template <> struct SignalSignature<e_void_void>
{
    using type = void();
};
template <> struct SignalSignature<e_void_int>
{
    using type = void(int);
};
template <> struct SignalSignature<e_void_int_int>
{
    using type = void(int, int);
};
template <> struct SignalSignature<e_void_int_int_int>
{
    using type = void(int, int, int);
};
template <> struct SignalSignature<e_void_int_float>
{
    using type = void(int, float);
};
template <> struct SignalSignature<e_void_string>
{
    using type = void(const std::string&);
};
template <> struct SignalSignature<e_void_string_string>
{
    using type = void(const std::string&, const std::string&);
};
template <> struct SignalSignature<e_void_string_int>
{
    using type = void(const std::string&, int);
};
template <> struct SignalSignature<e_void_string_int_int>
{
    using type = void(const std::string&, int, int);
};
template <> struct SignalSignature<e_void_double>
{
    using type = void(double);
};
template <> struct SignalSignature<e_void_double_double>
{
    using type = void(double, double);
};
template <> struct SignalSignature<e_void_double_int>
{
    using type = void(double, int);
};
template <> struct SignalSignature<e_void_string_double>
{
    using type = void(const std::string&, double);
};
template <> struct SignalSignature<e_void_string_string_string>
{
    using type = void(const std::string&, const std::string&, const std::string&);
};
template <> struct SignalSignature<e_void_string_string_int>
{
    using type = void(const std::string&, const std::string&, int);
};
template <> struct SignalSignature<e_void_string_string_double>
{
    using type = void(const std::string&, const std::string&, double);
};

template <SignalType Kind> using SignalSignatureT = typename SignalSignature<Kind>::type;

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
