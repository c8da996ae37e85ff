#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

#include <stdexcept>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

AttributesMap::AttributesMap(std::string classKey) : classKey(std::move(classKey)) {}

AttributesMap::AttributesMap(std::string classKey, const AttributesMap& base)
    : classKey(std::move(classKey)), table(base.table)
{
}

const AttributesMap::AttributeDef& AttributesMap::GetAttributeDef(std::string_view name) const
{
    if (const AttributeDef* definition = FindAttributeDef(name))
        return *definition;
    throw std::out_of_range("attribute " + std::string(name) + " not found.");
}

const AttributesMap::AttributeDef* AttributesMap::FindAttributeDef(std::string_view name) const
{
    const auto it = table.find(absl::string_view(name.data(), name.size()));
    return it == table.end() ? nullptr : &it->second;
}

AttributesMap::AttributeDef& AttributesMap::DefineOrGet(std::string_view name)
{
    return table[absl::string_view(name.data(), name.size())];
}

AttributesMap& AttributesMap::DefConstant(std::string_view name, AttributeValue value)
{
    // A constant outlives whatever a referenced text belonged to: own it.
    if (value.GetKind() == AttributeKind::String)
        value = AttributeValue(value.AsString());
    AttributeDef definition;
    definition.kind = value.GetKind();
    definition.defaultValue = value;
    definition.getter = [value](const AttributesHolder&) { return value; };
    definition.setter = [](AttributesHolder&, const AttributeValue&) {};
    definition.flags = AttributeFlags::ReadOnly | AttributeFlags::NotCopied;
    DefineOrGet(name) = std::move(definition);
    return *this;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
