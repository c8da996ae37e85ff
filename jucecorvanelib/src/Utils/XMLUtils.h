#pragma once

// The one access layer through which the UI builder, the widgets and the parameter loader read
// layout attributes: lookup on an element with a fallback to its style element, typed readers
// evaluating arithmetic over the build's double constants against a maximum, bool readers with
// macros, and the constant tables' insertion rules.

#include "basictools/CException.h"
#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::JuceCorvaneLib::XMLUtils
{

using Node = xml_tools::Node;
using Attribute = xml_tools::Attribute;
using BasicShared = DeclarativeUI::BasicShared;
using NumericConstants = BasicShared::NumericConstants;
using StringConstants = BasicShared::StringConstants;

// Lookups: the element first, then its style element (may be null).
Attribute* GetAttribute(std::string_view name, const Node* node, const Node* style);
Attribute* GetPrefixedAttribute(std::string_view name, std::string_view prefix, const Node* node,
                                const Node* style);
bool HasAttributeWithPrefix(std::string_view prefix, const Node* node, const Node* style);

std::string GetStringAttribute(std::string_view name, const Node* node, const Node* style,
                               std::string_view defaultValue);
std::optional<std::string> GetResolvedAttribute(BasicShared& shared, std::string_view name, const Node* node,
                                                const Node* style);

bool GetBoolAttribute(std::string_view name, const Node* node, const Node* style, bool defaultValue,
                      const NumericConstants& constants);
bool AttributeToBool(const Attribute* attribute, std::string_view nodeName, const NumericConstants& numbers,
                     const StringConstants& strings, bool syntaxV2);
bool StringToBoolWithMacro(std::string_view value, std::string_view nodeName, std::string_view attributeName,
                           const NumericConstants& constants);

// The text evaluated as an arithmetic expression; names are looked up in `constants`, and with
// null every name is unknown.
double Evaluate(std::string_view text, const NumericConstants* constants);
// Constants resolved (and a whole "Tr{key}" translated) first, then evaluated.
double EvaluateWithConstants(BasicShared& shared, std::string_view text);

// Constant tables.
void AddStringConstant(BasicShared& shared, std::string_view name, std::string_view value,
                       bool ignoreIfExists);
void AddColourConstant(BasicShared& shared, std::string_view name, std::uint32_t colour, bool ignoreIfExists);
void AddDoubleConstant(BasicShared& shared, std::string_view name, bool ignoreIfExists, double value);
void SetStringConstant(std::string_view name, std::string_view value, StringConstants& constants,
                       bool syntaxV2);
void OverrideStringConstants(const std::map<std::string, std::string>& values, StringConstants& constants,
                             bool syntaxV2);

namespace Detail
{
// Six decimals, whatever the locale ("12.500000").
std::string FixedSix(double value);

template <class T> std::string NumberText(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return FixedSix(static_cast<double>(value));
    else if constexpr (std::is_signed_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return std::to_string(static_cast<unsigned long long>(value));
}

// Floats round to the nearest float; integers truncate toward zero, held to the type's range.
template <class T> T Convert(double value)
{
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(value);
    else
    {
        if (std::isnan(value))
            return T{};
        const double truncated = std::trunc(value);
        if (truncated <= static_cast<double>(std::numeric_limits<T>::lowest()))
            return std::numeric_limits<T>::lowest();
        if (truncated >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(truncated);
    }
}

[[noreturn]] void ThrowTooBig(std::string_view name, const std::string& value, const std::string& maximum,
                              const std::string* context);
[[noreturn]] void ThrowRequired(std::string_view name, std::string_view context);

template <class T>
T EvaluateChecked(const Attribute* attribute, std::string_view name, const NumericConstants* constants,
                  T maximum, const std::string* context)
{
    const T value = Convert<T>(Evaluate({attribute->value(), attribute->value_size()}, constants));
    if (value > maximum)
        ThrowTooBig(name, NumberText(value), NumberText(maximum), context);
    return value;
}
} // namespace Detail

template <class T>
T GetEvaluatedAttribute(std::string_view name, const Node* node, const Node* style, T defaultValue,
                        const NumericConstants& constants, T maximum = std::numeric_limits<T>::max())
{
    const Attribute* attribute = GetAttribute(name, node, style);
    return attribute == nullptr ? defaultValue
                                : Detail::EvaluateChecked<T>(attribute, name, &constants, maximum, nullptr);
}

template <class T>
T GetEvaluatedAttribute(std::string_view name, std::string_view prefix, const Node* node, const Node* style,
                        T defaultValue, T maximum, const NumericConstants& constants)
{
    const Attribute* attribute = GetPrefixedAttribute(name, prefix, node, style);
    return attribute == nullptr ? defaultValue
                                : Detail::EvaluateChecked<T>(attribute, name, &constants, maximum, nullptr);
}

template <class T>
T GetRequiredEvaluatedAttribute(std::string_view name, const Node* node, const Node* style,
                                const NumericConstants& constants, T maximum = std::numeric_limits<T>::max(),
                                const std::string& context = std::string())
{
    const Attribute* attribute = GetAttribute(name, node, style);
    if (attribute == nullptr)
        Detail::ThrowRequired(name, context);
    return Detail::EvaluateChecked<T>(attribute, name, &constants, maximum, &context);
}

template <class T>
T GetEvaluatedAttributeNoConstants(std::string_view name, const Node* node, const Node* style, T defaultValue,
                                   T maximum = std::numeric_limits<T>::max())
{
    const Attribute* attribute = GetAttribute(name, node, style);
    return attribute == nullptr ? defaultValue
                                : Detail::EvaluateChecked<T>(attribute, name, nullptr, maximum, nullptr);
}

template <class T>
std::optional<T> GetOptionalEvaluatedAttribute(std::string_view name, const Node* node, const Node* style,
                                               const NumericConstants& constants,
                                               T maximum = std::numeric_limits<T>::max())
{
    const Attribute* attribute = GetAttribute(name, node, style);
    if (attribute == nullptr)
        return std::nullopt;
    return Detail::EvaluateChecked<T>(attribute, name, &constants, maximum, nullptr);
}

template <class T>
std::optional<T> GetOptionalEvaluatedAttribute(std::string_view name, std::string_view prefix,
                                               const Node* node, const Node* style,
                                               const NumericConstants& constants,
                                               T maximum = std::numeric_limits<T>::max())
{
    const Attribute* attribute = GetPrefixedAttribute(name, prefix, node, style);
    if (attribute == nullptr)
        return std::nullopt;
    return Detail::EvaluateChecked<T>(attribute, name, &constants, maximum, nullptr);
}

double GetDoubleAttribute(std::string_view name, const Node* node, const Node* style,
                          const NumericConstants& constants, double defaultValue,
                          double maximum = std::numeric_limits<double>::max());
double GetRequiredDoubleAttribute(std::string_view name, const Node* node, const Node* style,
                                  const NumericConstants& constants,
                                  double maximum = std::numeric_limits<double>::max(),
                                  const std::string& context = std::string());
std::optional<double> GetOptionalDoubleAttribute(std::string_view name, const Node* node, const Node* style);

// Pre-order searches of a subtree (the element itself first; a null element gives nothing).
// A title is the element's "title" with constants resolved, cut before its first ":".
Node* FindNodeByTitle(Node* node, std::string_view title, BasicShared& shared);
std::vector<Node*> CollectNodesByName(Node* node, std::string_view name);

// The "signal"/"src" pair of a connecting element (resolved into the out arguments) and the
// signals of the source; null when both are absent. One without the other, or a source that
// names nothing, throws.
DeclarativeUI::Signals* ReadConnectorSrc(BasicShared& shared, const Node* element, std::string& signal,
                                         std::string& source);
// The "dest"/"slot" pair likewise, with the slots of the destination.
DeclarativeUI::Slots* ReadConnectorDest(BasicShared& shared, const Node* element, std::string& slot,
                                        std::string& destination);

} // namespace Corvane::JuceCorvaneLib::XMLUtils

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The resolved value split at runs of any separator character, without empty items.
std::vector<std::string> GetStringListAttribute(BasicShared& shared, std::string_view name,
                                                const xml_tools::Node* node, const xml_tools::Node* style,
                                                std::string_view separators);
std::vector<std::uint32_t> GetColourListAttribute(BasicShared& shared, std::string_view name,
                                                  const xml_tools::Node* node, const xml_tools::Node* style,
                                                  std::string_view separators);
std::uint32_t GetParamIdFromName(BasicShared& shared, const std::string& parameterName,
                                 std::string_view componentName);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
