#pragma once

// The values of one use of a template: the attributes of the using element (and of its style)
// by name, and the constants that binding the parameters shadowed, to be put back afterwards.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentTemplate.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

struct SavedConstant
{
    enum Kind : std::int32_t
    {
        Number = 1,
        Text = 2,
        Colour = 3,
    };
    std::string key;
    Kind kind = Number;
    double number = 0.0;
    std::string text;
    std::uint32_t colour = 0;
};

class TemplateInstanceValues
{
public:
    TemplateInstanceValues(const xml_tools::Node* instance, BasicShared& shared);

    absl::flat_hash_map<std::string_view, std::string_view> values;
    std::vector<SavedConstant> savedConstants;

private:
    void Collect(const xml_tools::Node* element);
};

void BindTemplateAttributes(TemplateInstanceValues& instance, BasicShared& shared,
                            const std::vector<TemplateAttributeDefinition>& definitions);
void UnbindTemplateAttributes(TemplateInstanceValues& instance, BasicShared& shared,
                              const std::vector<TemplateAttributeDefinition>& definitions);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
