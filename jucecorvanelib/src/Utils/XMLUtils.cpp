#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include "basictools/SourceFile.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"

#include <charconv>
#include <cmath>

namespace Corvane::JuceCorvaneLib::XMLUtils
{
namespace
{

std::string_view NameOf(const Attribute& attribute)
{
    return {attribute.name(), attribute.name_size()};
}

Attribute* FindOn(const Node* node, std::string_view name)
{
    // Length and first letter settle most mismatches before the characters are compared.
    for (Attribute* a = node->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        const std::string_view candidate = NameOf(*a);
        if (candidate.size() == name.size() && (name.empty() || candidate[0] == name[0]) && candidate == name)
            return a;
    }
    return nullptr;
}

Attribute* FindPrefixedOn(const Node* node, std::string_view prefix, std::string_view name)
{
    for (Attribute* a = node->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        const std::string_view full = NameOf(*a);
        if (full.size() == prefix.size() + name.size() && full.substr(0, prefix.size()) == prefix &&
            full.substr(prefix.size()) == name)
            return a;
    }
    return nullptr;
}

bool HasPrefixOn(const Node* node, std::string_view prefix)
{
    for (const Attribute* a = node->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        if (NameOf(*a).substr(0, prefix.size()) == prefix && NameOf(*a).size() >= prefix.size())
            return true;
    }
    return false;
}

std::pair<bool, double> LookupNumber(const void* context, const char* name, std::size_t length)
{
    if (context == nullptr)
        return {false, 0.0};
    const auto& table = *static_cast<const NumericConstants*>(context);
    const auto found = table.find(absl::string_view(name, length));
    if (found == table.end())
        return {false, 0.0};
    return {true, found->second};
}

} // namespace

Attribute* GetAttribute(std::string_view name, const Node* node, const Node* style)
{
    if (node == nullptr)
        throw CException("Node null when accessing to attribute " + std::string(name), SL_SOURCE_FILE,
                         __LINE__);
    if (Attribute* found = FindOn(node, name))
        return found;
    return style != nullptr ? FindOn(style, name) : nullptr;
}

Attribute* GetPrefixedAttribute(std::string_view name, std::string_view prefix, const Node* node,
                                const Node* style)
{
    if (node == nullptr)
    {
        throw CException("Node null when accessing to attribute " + std::string(prefix) + std::string(name),
                         SL_SOURCE_FILE, __LINE__);
    }
    if (Attribute* found = FindPrefixedOn(node, prefix, name))
        return found;
    return style != nullptr ? FindPrefixedOn(style, prefix, name) : nullptr;
}

bool HasAttributeWithPrefix(std::string_view prefix, const Node* node, const Node* style)
{
    return (node != nullptr && HasPrefixOn(node, prefix)) || (style != nullptr && HasPrefixOn(style, prefix));
}

std::string GetStringAttribute(std::string_view name, const Node* node, const Node* style,
                               std::string_view defaultValue)
{
    const Attribute* attribute = GetAttribute(name, node, style);
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size())
                                : std::string(defaultValue);
}

std::optional<std::string> GetResolvedAttribute(BasicShared& shared, std::string_view name, const Node* node,
                                                const Node* style)
{
    const Attribute* attribute = GetAttribute(name, node, style);
    if (attribute == nullptr)
        return std::nullopt;
    return DeclarativeUI::ResolveConstantsAndTranslate(shared, attribute->value(), attribute->value_size(),
                                                       shared.stringConstants);
}

bool GetBoolAttribute(std::string_view name, const Node* node, const Node* style, bool defaultValue,
                      const NumericConstants& constants)
{
    const Attribute* attribute = GetAttribute(name, node, style);
    if (attribute == nullptr)
        return defaultValue;
    return StringToBoolWithMacro({attribute->value(), attribute->value_size()},
                                 {node->name(), node->name_size()}, name, constants);
}

bool AttributeToBool(const Attribute* attribute, std::string_view nodeName, const NumericConstants& numbers,
                     const StringConstants& strings, bool syntaxV2)
{
    if (attribute == nullptr)
        throw CException("Attribute empty for node " + std::string(nodeName), SL_SOURCE_FILE, __LINE__);
    const std::string_view value(attribute->value(), attribute->value_size());
    if (value == "false" || value == "0")
        return false;
    if (value == "true" || value == "1")
        return true;
    const std::string substituted = DeclarativeUI::SubstituteConstants(value, strings, syntaxV2);
    return StringToBoolWithMacro(substituted, nodeName, NameOf(*attribute), numbers);
}

bool StringToBoolWithMacro(std::string_view value, std::string_view nodeName, std::string_view attributeName,
                           const NumericConstants& constants)
{
    std::string_view key = value;
    if (value.size() >= 3 && value.substr(0, 2) == "${" && value.back() == '}')
        key = value.substr(2, value.size() - 3);
    if (const auto found = constants.find(absl::string_view(key.data(), key.size()));
        found != constants.end())
    {
        const std::string rounded = std::to_string(static_cast<long long>(std::llround(found->second)));
        return xml_tools::string_to_bool(rounded, nodeName, attributeName);
    }
    return xml_tools::string_to_bool(value, nodeName, attributeName);
}

double Evaluate(std::string_view text, const NumericConstants* constants)
{
    return ArithmeticExpression(text).Evaluate(constants, &LookupNumber);
}

double EvaluateWithConstants(BasicShared& shared, std::string_view text)
{
    const std::string resolved = DeclarativeUI::ResolveConstantsAndTranslate(shared, text);
    return Evaluate(resolved, &shared.numericConstants);
}

void AddStringConstant(BasicShared& shared, std::string_view name, std::string_view value,
                       bool ignoreIfExists)
{
    if (!shared.isSyntaxV2 && !name.empty())
    {
        for (const auto& [existing, unused] : shared.stringConstants)
        {
            if (existing.find(name) == std::string::npos && name.find(existing) == std::string_view::npos)
                continue;
            if (existing != name)
            {
                throw CException("Conflict in constant names (one is a substring of the other): " +
                                     std::string(name) + " vs " + existing + " ",
                                 SL_SOURCE_FILE, __LINE__);
            }
            if (!ignoreIfExists)
                throw CException("String constant " + std::string(name) + " already exists !", SL_SOURCE_FILE,
                                 __LINE__);
            break;
        }
    }
    const auto [place, inserted] = shared.stringConstants.try_emplace(std::string(name), value);
    (void)place;
    if (!inserted && !ignoreIfExists)
        throw CException("String constant " + std::string(name) + " already exists !", SL_SOURCE_FILE,
                         __LINE__);
}

void AddColourConstant(BasicShared& shared, std::string_view name, std::uint32_t colour, bool ignoreIfExists)
{
    const auto [place, inserted] = shared.colourConstants.try_emplace(std::string(name), colour);
    (void)place;
    if (!inserted && !ignoreIfExists)
        throw CException("Color constant " + std::string(name) + " already exists !", SL_SOURCE_FILE,
                         __LINE__);
}

void AddDoubleConstant(BasicShared& shared, std::string_view name, bool ignoreIfExists, double value)
{
    const auto [place, inserted] = shared.numericConstants.try_emplace(std::string(name), value);
    (void)place;
    if (!inserted && !ignoreIfExists)
        throw CException("Double constant " + std::string(name) + " already exists !", SL_SOURCE_FILE,
                         __LINE__);
}

void SetStringConstant(std::string_view name, std::string_view value, StringConstants& constants,
                       bool syntaxV2)
{
    const auto found = constants.find(name);
    if (found == constants.end())
    {
        throw CException("Constant " + std::string(name) + " has not been defined in string constants",
                         SL_SOURCE_FILE, __LINE__);
    }
    found->second = DeclarativeUI::SubstituteConstants(value, constants, syntaxV2);
}

void OverrideStringConstants(const std::map<std::string, std::string>& values, StringConstants& constants,
                             bool syntaxV2)
{
    for (const auto& [name, value] : values)
        SetStringConstant(name, value, constants, syntaxV2);
}

namespace Detail
{

std::string FixedSix(double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void ThrowTooBig(std::string_view name, const std::string& value, const std::string& maximum,
                 const std::string* context)
{
    std::string message;
    if (context != nullptr)
        message = *context + ": ";
    message += "attribute " + std::string(name) + " too big: " + value + " (max " + maximum + ")";
    throw CException(message, SL_SOURCE_FILE, __LINE__);
}

void ThrowRequired(std::string_view name, std::string_view context)
{
    std::string message = context.empty() ? std::string() : std::string(context) + ": ";
    message += "Attribute (" + std::string(name) + ") required not defined";
    throw CException(message, SL_SOURCE_FILE, __LINE__);
}

} // namespace Detail

double GetDoubleAttribute(std::string_view name, const Node* node, const Node* style,
                          const NumericConstants& constants, double defaultValue, double maximum)
{
    return GetEvaluatedAttribute<double>(name, node, style, defaultValue, constants, maximum);
}

double GetRequiredDoubleAttribute(std::string_view name, const Node* node, const Node* style,
                                  const NumericConstants& constants, double maximum,
                                  const std::string& context)
{
    return GetRequiredEvaluatedAttribute<double>(name, node, style, constants, maximum, context);
}

std::optional<double> GetOptionalDoubleAttribute(std::string_view name, const Node* node, const Node* style)
{
    const Attribute* attribute = GetAttribute(name, node, style);
    if (attribute == nullptr)
        return std::nullopt;
    return Evaluate({attribute->value(), attribute->value_size()}, nullptr);
}

namespace
{

// The element's title as the build saw it; none when it names a constant not defined here (a
// loop variable outside its loop's pass), since such an element names nothing yet.
std::optional<std::string> TitleOf(const Node& node, BasicShared& shared)
{
    const Attribute* own = node.first_attribute("title");
    if (own == nullptr)
        return std::string();
    try
    {
        std::string text =
            DeclarativeUI::ResolveConstantsAndTranslate(shared, {own->value(), own->value_size()});
        const auto colon = text.find(':');
        if (colon != std::string::npos)
            text.resize(colon);
        return text;
    }
    catch (const CException&)
    {
        return std::nullopt;
    }
}

} // namespace

Node* FindNodeByTitle(Node* node, std::string_view title, BasicShared& shared)
{
    if (node == nullptr || node->type() != rapidxml::node_element)
        return nullptr;
    if (TitleOf(*node, shared) == title)
        return node;
    for (Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (Node* found = FindNodeByTitle(child, title, shared))
            return found;
    }
    return nullptr;
}

namespace
{

void Collect(Node* node, std::string_view name, std::vector<Node*>& found)
{
    if (node->type() != rapidxml::node_element)
        return;
    if (std::string_view(node->name(), node->name_size()) == name)
        found.push_back(node);
    for (Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
        Collect(child, name, found);
}

} // namespace

std::vector<Node*> CollectNodesByName(Node* node, std::string_view name)
{
    std::vector<Node*> found;
    if (node != nullptr)
        Collect(node, name, found);
    return found;
}

namespace
{

std::string ResolvedOrEmpty(BasicShared& shared, const Node* element, const char* name)
{
    const Attribute* attribute = element->first_attribute(name);
    return attribute == nullptr
               ? std::string()
               : ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
}

// Both texts of a pair or neither: "<element>: can't have attribute <a> without attribute <b>."
bool CheckPair(const Node* element, const std::string& first, const char* firstName,
               const std::string& second, const char* secondName)
{
    if (first.empty() && second.empty())
        return false;
    const std::string elementName(element->name(), element->name_size());
    if (second.empty())
        throw CException(elementName + ": can't have attribute " + firstName + " without attribute " +
                             secondName + ".",
                         SL_SOURCE_FILE, __LINE__);
    if (first.empty())
        throw CException(elementName + ": can't have attribute " + secondName + " without attribute " +
                             firstName + ".",
                         SL_SOURCE_FILE, __LINE__);
    return true;
}

} // namespace

DeclarativeUI::Signals* ReadConnectorSrc(BasicShared& shared, const Node* element, std::string& signal,
                                         std::string& source)
{
    signal = ResolvedOrEmpty(shared, element, "signal");
    source = ResolvedOrEmpty(shared, element, "src");
    if (!CheckPair(element, signal, "signal", source, "src"))
        return nullptr;
    DeclarativeUI::Signals* found = shared.FindSignals(source);
    if (found == nullptr)
        throw CException(std::string(element->name(), element->name_size()) + ": Connector src (" + source +
                             ") not found on component or listener",
                         SL_SOURCE_FILE, __LINE__);
    return found;
}

DeclarativeUI::Slots* ReadConnectorDest(BasicShared& shared, const Node* element, std::string& slot,
                                        std::string& destination)
{
    destination = ResolvedOrEmpty(shared, element, "dest");
    slot = ResolvedOrEmpty(shared, element, "slot");
    if (!CheckPair(element, destination, "dest", slot, "slot"))
        return nullptr;
    DeclarativeUI::Slots* found = shared.FindSlots(destination);
    if (found == nullptr)
        throw CException(std::string(element->name(), element->name_size()) + ": Connector dest (" +
                             destination + ") not found on component or listener",
                         SL_SOURCE_FILE, __LINE__);
    return found;
}

} // namespace Corvane::JuceCorvaneLib::XMLUtils

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

std::vector<std::string> GetStringListAttribute(BasicShared& shared, std::string_view name,
                                                const xml_tools::Node* node, const xml_tools::Node* style,
                                                std::string_view separators)
{
    std::vector<std::string> items;
    if (const auto value = XMLUtils::GetResolvedAttribute(shared, name, node, style))
        stlutils::split(*value, items, separators);
    return items;
}

std::vector<std::uint32_t> GetColourListAttribute(BasicShared& shared, std::string_view name,
                                                  const xml_tools::Node* node, const xml_tools::Node* style,
                                                  std::string_view separators)
{
    std::vector<std::uint32_t> colours;
    for (const auto& item : GetStringListAttribute(shared, name, node, style, separators))
        colours.push_back(shared.GetColour(item));
    return colours;
}

std::uint32_t GetParamIdFromName(BasicShared& shared, const std::string& parameterName,
                                 std::string_view componentName)
{
    const std::optional<std::uint32_t> id = shared.findParameterId(parameterName);
    if (!id)
    {
        throw CException(" Parameter name \"" + parameterName + "\" not found for component " +
                             std::string(componentName),
                         SL_SOURCE_FILE, __LINE__);
    }
    return *id;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
