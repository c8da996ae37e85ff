#pragma once

// The walk through which the builder, the widgets and the parameter loader read child
// elements: control elements (loops, conditions, scoped constants, arrays, template uses,
// debug messages) are interpreted and every ordinary element that results goes to a consumer.
// Also the style lookups that widgets and templates use.

#include "basictools/xml/xml_tools.h"

#include <absl/strings/string_view.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;
class ISmartComponentListener;
class SShared;
class SmartComponent;

using NodeConsumer = std::function<void(xml_tools::Node*)>;

enum ExpansionFlags : std::uint32_t
{
    // Loop values and numeric array aliases are also double constants.
    RegisterLoopMacros = 1,
    // A "for" or "array" with a "title" logs its duration.
    TimeLoops = 2,
    // "array", "replace" and "group" are refused.
    ForbidArrays = 4,
};

// With a filter (length > 0) only ordinary children of exactly that tag reach the consumer.
// Files that must not hold arrays (parameter descriptions, list-valued constants) pass
// ForbidArrays; without it "array", "replace" and "group" are expanded.
void ExpandControlNodes(const xml_tools::Node* parent, BasicShared& shared, const char* tagFilter,
                        std::size_t tagFilterLength, const NodeConsumer& consumer, std::uint32_t flags);
void ExpandControlNodesWithCallback(const xml_tools::Node* parent, BasicShared& shared, NodeConsumer consumer,
                                    std::uint32_t flags);

// Style named by the attribute after constant resolution; null for a null attribute.
xml_tools::Node* GetPredefinedStyle(BasicShared& shared, const xml_tools::Attribute* attribute);
// Style named by the element's "predefined-style"; null when it has none.
xml_tools::Node* GetNodePredefinedStyle(BasicShared& shared, const xml_tools::Node* element);
// Style named by the attribute's text as written.
template <class StyleTable>
xml_tools::Node* FindPredefinedStyle(const xml_tools::Attribute* attribute, const StyleTable& styles);

[[noreturn]] void ThrowStyleNotExisting(std::string_view name);

template <class StyleTable>
xml_tools::Node* FindPredefinedStyle(const xml_tools::Attribute* attribute, const StyleTable& styles)
{
    if (attribute == nullptr)
        return nullptr;
    const std::string_view name(attribute->value(), attribute->value_size());
    const auto found = styles.find(absl::string_view(name.data(), name.size()));
    if (found == styles.end())
        ThrowStyleNotExisting(name);
    return found->second.node;
}

// The component or action object registered under `name`, never null. Otherwise throws
// "[context] Mandatory component <name> not found. <extra>" (bracket part and extra only when
// not empty; "Mandatory component listener " for the actions).
SmartComponent* GetRequiredComponent(const SShared& shared, std::string_view name, std::string_view context,
                                     std::string_view extra);
ISmartComponentListener* GetRequiredComponentListener(const SShared& shared, std::string_view name,
                                                      std::string_view context, std::string_view extra);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
