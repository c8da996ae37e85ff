#pragma once

// One duplicate of an array: the values of the aliases for that duplicate and the element
// whose children are duplicated. Also the expansion of "array" elements and elements with
// "replace" or "group" children.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

struct AliasEntry
{
    std::map<std::string, std::string> aliases;
    const xml_tools::Node* node = nullptr;
};

std::vector<AliasEntry> ReplaceNodeGetListOfAliasMap(const xml_tools::Node* array, BasicShared& shared);
void ExpandArray(const xml_tools::Node* array, BasicShared& shared, std::string_view tagFilter,
                 const NodeConsumer& consumer, bool registerAsDouble);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
