#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SShared;
using xml_tools::Attribute;
using xml_tools::Node;

constexpr std::uint32_t kNoParam = 0xFFFFFFFFu;

std::string_view TextOf(const Attribute& attribute)
{
    return {attribute.value(), attribute.value_size()};
}

std::string Resolve(SShared& shared, const Attribute& attribute)
{
    return DeclarativeUI::ResolveConstantsAndTranslate(shared, TextOf(attribute));
}

// atoi read in the classic locale, so that a user's locale never changes a layout's number.
int IntegerOf(const std::string& text)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return static_cast<int>(strtol_l(text.c_str(), nullptr, 10, classic));
}

const Attribute* RequiredAttribute(const Node* node, const char* name)
{
    const Attribute* attribute = node->first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name, "");
    return attribute;
}

void AddMultipleParameterNode(const Node* child, const std::string& componentName, SShared& shared,
                              std::vector<std::uint32_t>& ids, std::vector<std::string>& names, bool ownNode,
                              std::size_t start)
{
    const std::uint32_t id =
        ResolveParamId(componentName, shared, Resolve(shared, *RequiredAttribute(child, "param")));
    const Attribute* titleAttribute = child->first_attribute("title");
    if (titleAttribute == nullptr)
    {
        ids.push_back(id);
        return;
    }
    const std::string title = Resolve(shared, *titleAttribute);
    if (names.size() != ids.size())
        throw CException(
            "Component " + componentName +
                " : You cannot add multiple_params with a title after multiple_params without title.",
            SL_SOURCE_FILE, __LINE__);
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        if (names[k] != title)
            continue;
        ids[k] = id;
        // A style's title may be overridden, but a new title only once in the node itself.
        if (ownNode && k >= start)
            throw CException(
                "Component " + componentName +
                    " : There are multiple_params nodes sharing the same title, this seems to be a "
                    "typo.",
                SL_SOURCE_FILE, __LINE__);
        return;
    }
    names.push_back(title);
    ids.push_back(id);
}

void AddChildrenOf(const Node* parent, const std::string& componentName, SShared& shared,
                   std::vector<std::uint32_t>& ids, std::vector<std::string>& names, bool ownNode)
{
    const std::size_t start = names.size();
    DeclarativeUI::ExpandControlNodes(
        parent, shared, "", 0,
        [&](Node* child)
        {
            const std::string_view tag(child->name(), child->name_size());
            if (tag == "params")
                AddMultipleParameterNodes(child, componentName, shared, ids, names);
            else if (tag == "multiple_params")
                AddMultipleParameterNode(child, componentName, shared, ids, names, ownNode, start);
        },
        0);
}

} // namespace

std::uint32_t ResolveParamId(const std::string& componentName, SShared& shared, const std::string& paramName)
{
    if (paramName == "NO_PARAM")
        return kNoParam;
    const std::uint32_t id = DeclarativeUI::GetParamIdFromName(shared, paramName, componentName);
    if (id == kNoParam && shared.strictParamIds)
        throw CException("Param id not found " + paramName, SL_SOURCE_FILE, __LINE__);
    return id;
}

std::pair<std::string, std::uint32_t> ParseParameterAttribute(const std::string& componentName,
                                                              const Attribute* attribute, SShared& shared)
{
    if (attribute == nullptr)
        throw CException("No parameter attribute for node " + componentName, SL_SOURCE_FILE, __LINE__);
    std::string text = Resolve(shared, *attribute);
    const std::uint32_t id = ResolveParamId(componentName, shared, text);
    return {std::move(text), id};
}

void AddMultipleParameterNodes(const Node* node, const std::string& componentName, SShared& shared,
                               std::vector<std::uint32_t>& ids, std::vector<std::string>& names)
{
    if (const Node* style =
            DeclarativeUI::GetPredefinedStyle(shared, node->first_attribute("predefined-style")))
        AddChildrenOf(style, componentName, shared, ids, names, false);
    AddChildrenOf(node, componentName, shared, ids, names, true);
}

SParameterAttribute ParseParametersAttributes(const Node* node, const std::string& componentName,
                                              SShared& shared, const char* attributeName,
                                              std::size_t attributeNameLength)
{
    SParameterAttribute result;
    result.generator = shared.generator;

    if (const Attribute* series = node->first_attribute("multi-param"))
    {
        const Attribute* minAttribute = RequiredAttribute(node, "param-idx-min");
        const Attribute* maxAttribute = RequiredAttribute(node, "param-idx-max");
        shared.numericConstants["PARAM_MIN"] = IntegerOf(std::string(TextOf(*minAttribute)));
        shared.numericConstants["PARAM_MAX"] = IntegerOf(std::string(TextOf(*maxAttribute)));
        if (shared.stringConstants.find("PARAM_IDX") == shared.stringConstants.end())
            throw CException("PARAM_IDX need to be defined as string when using multi-param", SL_SOURCE_FILE,
                             __LINE__);
        const int first = static_cast<int>(shared.numericConstants["PARAM_MIN"]);
        const int last = static_cast<int>(shared.numericConstants["PARAM_MAX"]);
        if (first <= last)
        {
            const auto count = static_cast<std::size_t>(static_cast<std::int64_t>(last) - first + 1);
            result.paramIds.reserve(count);
            result.paramNames.reserve(count);
            for (std::int64_t i = first; i <= last; ++i)
            {
                XMLUtils::SetStringConstant("PARAM_IDX", std::to_string(i), shared.stringConstants,
                                            shared.isSyntaxV2);
                std::string name = Resolve(shared, *series);
                result.paramIds.push_back(ResolveParamId(componentName, shared, name));
                result.paramNames.push_back(std::move(name));
            }
        }
    }

    AddMultipleParameterNodes(node, componentName, shared, result.paramIds, result.paramNames);

    if (const Attribute* single = node->first_attribute(attributeName, attributeNameLength))
    {
        result.paramName = Resolve(shared, *single);
        result.paramId = static_cast<int>(ResolveParamId(componentName, shared, result.paramName));
    }
    else if (!result.paramIds.empty())
    {
        result.paramId = static_cast<int>(result.paramIds.front());
    }

    const Node* style = DeclarativeUI::GetPredefinedStyle(shared, node->first_attribute("predefined-style"));
    const std::string_view nodeName(node->name(), node->name_size());
    if (const Attribute* enabled = XMLUtils::GetAttribute("param-tooltip", node, style))
        result.tooltipEnabled = IntegerOf(Resolve(shared, *enabled)) > 0;
    if (const Attribute* popup = XMLUtils::GetAttribute("param-tooltip-popup", node, style))
        result.tooltipPopup = XMLUtils::AttributeToBool(popup, nodeName, shared.numericConstants,
                                                        shared.stringConstants, shared.isSyntaxV2)
                                  ? 1
                                  : 0;
    result.tooltipDescription =
        XMLUtils::GetBoolAttribute("param-tooltip-desc", node, style, true, shared.numericConstants);
    return result;
}

} // namespace Corvane::JuceCorvaneLib
