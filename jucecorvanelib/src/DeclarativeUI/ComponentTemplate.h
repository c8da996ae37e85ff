#pragma once

// A named, reusable piece of layout with typed parameters, declared by a "template" element
// and used by "template:<name>" elements. Holds the element whose children are the content and
// the parameter definitions (name, default, type) in declaration order.

#include "basictools/xml/xml_tools.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

enum class TemplateAttributeType : std::int32_t
{
    Double = 0,
    String = 1,
    Color = 2,
    Index = 3,
};

struct TemplateAttributeDefinition
{
    std::string name;
    std::string defaultValue;
    TemplateAttributeType type = TemplateAttributeType::String;
};

class ComponentTemplate
{
public:
    // Reads the element's "attribute" children; the other children are the content.
    ComponentTemplate(xml_tools::Node* element, BasicShared& shared);
    // A template that produces the base's content with defaults overridden by the inheriting
    // element's style and then by its own attributes.
    ComponentTemplate(const ComponentTemplate& base, const xml_tools::Node* inheriting, BasicShared& shared);

    void ApplyInheritedDefaults(const xml_tools::Node* element);

    xml_tools::Node* node = nullptr;
    std::vector<TemplateAttributeDefinition> definitions;
};

struct TemplateRecord
{
    std::string name;
    std::string file;
    std::int32_t readingStamp = 0;
    ComponentTemplate componentTemplate;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
