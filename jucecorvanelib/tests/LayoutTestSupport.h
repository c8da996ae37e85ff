#pragma once

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// The message without the "(file:line)" that CException appends.
inline std::string MessageOf(const std::exception& error)
{
    const std::string text = error.what();
    const auto open = text.rfind('(');
    return open == std::string::npos ? text : text.substr(0, open);
}

inline std::unique_ptr<XmlDocument> Parse(const std::string& text)
{
    return xml_tools::parse_string(text, false);
}

// A build state that reads "#RRGGBB" and colour-constant names, as the look and feel would
// for the simple cases, so that colour constants can be tested without it.
class TestShared : public BasicShared
{
public:
    std::uint32_t GetColour(std::string_view text) override
    {
        if (!text.empty() && text[0] == '#')
            return 0xFF000000u |
                   static_cast<std::uint32_t>(std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16));
        const auto found = colourConstants.find(text);
        if (found == colourConstants.end())
            throw CException(std::string(text) + " is not a valid color constant name.", SL_SOURCE_FILE,
                             __LINE__);
        return found->second;
    }

    std::vector<std::string> parameterItems;
    bool hasParameters = false;

protected:
    std::optional<std::vector<std::string>> GetParameterItems(const std::string&) override
    {
        if (!hasParameters)
            return std::nullopt;
        return parameterItems;
    }
};

// Each ordinary element that the expansion hands over, as "tag" or "tag=<resolved title>".
inline std::vector<std::string> Expand(const xml_tools::Node* parent, BasicShared& shared,
                                       std::uint32_t flags = 0, const std::string& filter = std::string())
{
    std::vector<std::string> seen;
    ExpandControlNodes(
        parent, shared, filter.c_str(), filter.size(),
        [&](xml_tools::Node* element)
        {
            std::string entry(element->name(), element->name_size());
            if (const auto* title = element->first_attribute("title"))
                entry += "=" + ResolveConstantsAndTranslate(shared, {title->value(), title->value_size()});
            seen.push_back(entry);
        },
        flags);
    return seen;
}

template <class Call> std::string ErrorOf(Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return MessageOf(error);
    }
    return "no error";
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
