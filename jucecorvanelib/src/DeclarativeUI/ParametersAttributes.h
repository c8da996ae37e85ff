#pragma once

// The reader of the parameter vocabulary of a widget's layout node: a single parameter, a
// numbered series, "multiple_params" child nodes (also from the node's style) and the
// parameter tooltip settings. Parameter names become ids through the build's parameter lookup.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SShared;
}

// The record of the node; sets the constants "PARAM_MIN", "PARAM_MAX" and "PARAM_IDX" for a
// "multi-param" series.
SParameterAttribute ParseParametersAttributes(const xml_tools::Node* node, const std::string& componentName,
                                              DeclarativeUI::SShared& shared, const char* attributeName,
                                              std::size_t attributeNameLength);
// Appends the ids (and titles) of the node's "multiple_params" nodes, its style's first.
void AddMultipleParameterNodes(const xml_tools::Node* node, const std::string& componentName,
                               DeclarativeUI::SShared& shared, std::vector<std::uint32_t>& ids,
                               std::vector<std::string>& names);
// One parameter attribute of an action or a tutorial: its resolved text and its id.
std::pair<std::string, std::uint32_t> ParseParameterAttribute(const std::string& componentName,
                                                              const xml_tools::Attribute* attribute,
                                                              DeclarativeUI::SShared& shared);
// -1 for "NO_PARAM"; with the strict-id flag a lookup answer of -1 is an error.
std::uint32_t ResolveParamId(const std::string& componentName, DeclarativeUI::SShared& shared,
                             const std::string& paramName);

} // namespace Corvane::JuceCorvaneLib
