#include "jucecorvanelib/src/DeclarativeUI/ComponentTemplate.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string_view Name(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

std::string_view Name(const xml_tools::Attribute& attribute)
{
    return {attribute.name(), attribute.name_size()};
}

std::string RequiredResolved(BasicShared& shared, const xml_tools::Node* node, const char* name)
{
    const xml_tools::Attribute* attribute = node->first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name);
    return ResolveConstantsAndTranslate(shared, attribute->value(), attribute->value_size(),
                                        shared.stringConstants);
}

TemplateAttributeType ParseType(const std::string& type)
{
    if (type == "double")
        return TemplateAttributeType::Double;
    if (type == "string")
        return TemplateAttributeType::String;
    if (type == "color")
        return TemplateAttributeType::Color;
    if (type == "index")
        return TemplateAttributeType::Index;
    throw CException("<attribute>: type " + type +
                         " is not supported. Supported types: 'double', 'string', 'color'",
                     SL_SOURCE_FILE, __LINE__);
}

} // namespace

ComponentTemplate::ComponentTemplate(xml_tools::Node* element, BasicShared& shared) : node(element)
{
    for (const xml_tools::Node* child = element->first_node(); child != nullptr;
         child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element || Name(*child) != "attribute")
            continue;
        TemplateAttributeDefinition definition;
        definition.type = ParseType(RequiredResolved(shared, child, "type"));
        definition.name = RequiredResolved(shared, child, "name");
        if (definition.name == "predefined-style")
        {
            throw CException("Template: attribute name 'predefined-style' is not allowed.", SL_SOURCE_FILE,
                             __LINE__);
        }
        if (const xml_tools::Attribute* value = child->first_attribute("default"))
        {
            definition.defaultValue = ResolveConstantsAndTranslate(
                shared, value->value(), value->value_size(), shared.stringConstants);
        }
        definitions.push_back(std::move(definition));
    }
}

ComponentTemplate::ComponentTemplate(const ComponentTemplate& base, const xml_tools::Node* inheriting,
                                     BasicShared& shared)
    : node(base.node), definitions(base.definitions)
{
    if (const xml_tools::Node* style = GetNodePredefinedStyle(shared, inheriting))
        ApplyInheritedDefaults(style);
    ApplyInheritedDefaults(inheriting);
    for (const xml_tools::Node* child = inheriting->first_node(); child != nullptr;
         child = child->next_sibling())
    {
        if (child->type() == rapidxml::node_element)
        {
            throw CException(
                "Template: defining extra XML nodes is not supported when inheriting from a base template.",
                SL_SOURCE_FILE, __LINE__);
        }
    }
}

void ComponentTemplate::ApplyInheritedDefaults(const xml_tools::Node* element)
{
    for (const xml_tools::Attribute* a = element->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        const std::string_view name = Name(*a);
        if (name == "predefined-style" || name == "title" || name == "id")
            continue;
        bool found = false;
        for (auto& definition : definitions)
        {
            if (definition.name == name)
            {
                definition.defaultValue.assign(a->value(), a->value_size());
                found = true;
                break;
            }
        }
        if (!found)
        {
            WriteLog("gui", ELogLevel::Warning, "Inherited template defines an attribute \"", name,
                     "\" but this attribute is not defined in the base template.");
        }
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
