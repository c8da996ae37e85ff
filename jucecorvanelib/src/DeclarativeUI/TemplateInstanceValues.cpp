#include "jucecorvanelib/src/DeclarativeUI/TemplateInstanceValues.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string StringKey(const BasicShared& shared, const std::string& name)
{
    return shared.isSyntaxV2 ? name : "${" + name + "}";
}

template <class Table, class Value>
void BindOne(BasicShared& shared, TemplateInstanceValues& instance, Table& table, const std::string& key,
             SavedConstant::Kind kind, Value value)
{
    const auto found = table.find(key);
    if (found != table.end())
    {
        if (!shared.expandingTemplate)
        {
            throw CException(
                "template:: attribute " + key +
                    " is already defined in the map, probably declared twice in the definition node",
                SL_SOURCE_FILE, __LINE__);
        }
        SavedConstant saved;
        saved.key = key;
        saved.kind = kind;
        if constexpr (std::is_same_v<Value, double>)
            saved.number = found->second;
        else if constexpr (std::is_same_v<Value, std::string>)
            saved.text = found->second;
        else
            saved.colour = found->second;
        instance.savedConstants.push_back(std::move(saved));
        found->second = std::move(value);
        return;
    }
    table.emplace(key, std::move(value));
}

} // namespace

TemplateInstanceValues::TemplateInstanceValues(const xml_tools::Node* instance, BasicShared& shared)
{
    if (const xml_tools::Node* style = GetNodePredefinedStyle(shared, instance))
        Collect(style);
    Collect(instance);
}

void TemplateInstanceValues::Collect(const xml_tools::Node* element)
{
    for (const xml_tools::Attribute* a = element->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        if (a->value_size() == 0)
            throw CException("template:: attribute has no value", SL_SOURCE_FILE, __LINE__);
        const std::string_view name(a->name(), a->name_size());
        if (name == "predefined-style" || name == "id")
            continue;
        values[name] = std::string_view(a->value(), a->value_size());
    }
}

void BindTemplateAttributes(TemplateInstanceValues& instance, BasicShared& shared,
                            const std::vector<TemplateAttributeDefinition>& definitions)
{
    for (const auto& definition : definitions)
    {
        std::string raw;
        if (const auto given = instance.values.find(definition.name); given != instance.values.end())
            raw.assign(given->second);
        else if (!definition.defaultValue.empty() || definition.type == TemplateAttributeType::String)
            raw = definition.defaultValue;
        else
        {
            throw CException("template:: attribute " + definition.name +
                                 " must be defined or have a default value",
                             SL_SOURCE_FILE, __LINE__);
        }
        switch (definition.type)
        {
        case TemplateAttributeType::Double:
            BindOne(shared, instance, shared.numericConstants, definition.name, SavedConstant::Number,
                    XMLUtils::EvaluateWithConstants(shared, raw));
            break;
        case TemplateAttributeType::String:
            BindOne(shared, instance, shared.stringConstants, StringKey(shared, definition.name),
                    SavedConstant::Text, ResolveConstantsAndTranslate(shared, raw));
            break;
        case TemplateAttributeType::Color:
            BindOne(shared, instance, shared.colourConstants, definition.name, SavedConstant::Colour,
                    shared.GetColour(raw));
            break;
        case TemplateAttributeType::Index:
        {
            const double index = std::trunc(XMLUtils::Evaluate(raw, &shared.numericConstants));
            BindOne(shared, instance, shared.numericConstants, definition.name, SavedConstant::Number, index);
            BindOne(shared, instance, shared.stringConstants, StringKey(shared, definition.name),
                    SavedConstant::Text, std::to_string(static_cast<long long>(index)));
            break;
        }
        }
    }
}

void UnbindTemplateAttributes(TemplateInstanceValues& instance, BasicShared& shared,
                              const std::vector<TemplateAttributeDefinition>& definitions)
{
    for (const auto& definition : definitions)
    {
        switch (definition.type)
        {
        case TemplateAttributeType::Double:
            shared.numericConstants.erase(definition.name);
            break;
        case TemplateAttributeType::Color:
            shared.colourConstants.erase(definition.name);
            break;
        case TemplateAttributeType::Index:
            shared.numericConstants.erase(definition.name);
            shared.stringConstants.erase(StringKey(shared, definition.name));
            break;
        case TemplateAttributeType::String:
            shared.stringConstants.erase(StringKey(shared, definition.name));
            break;
        }
    }
    for (auto& saved : instance.savedConstants)
    {
        switch (saved.kind)
        {
        case SavedConstant::Number:
            shared.numericConstants.try_emplace(saved.key, saved.number);
            break;
        case SavedConstant::Text:
            shared.stringConstants.try_emplace(saved.key, saved.text);
            break;
        case SavedConstant::Colour:
            shared.colourConstants.try_emplace(saved.key, saved.colour);
            break;
        }
    }
    instance.savedConstants.clear();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
