#include "jucecorvanelib/src/CvColour.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/math/ArithmeticExpression.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace
{

std::optional<juce::Colour> LookUpConstant(const DeclarativeUI::BasicShared& shared, const std::string& name)
{
    const auto found = shared.colourConstants.find(name);
    if (found == shared.colourConstants.end())
        return std::nullopt;
    return juce::Colour(found->second);
}

std::string StripWrapper(const std::string& text)
{
    const auto endsWithBrace = !text.empty() && text.back() == '}';
    if (endsWithBrace && text.size() >= 3 && text.compare(0, 2, "${") == 0)
        return text.substr(2, text.size() - 3);
    if (endsWithBrace && text.size() >= 2 && text.front() == '{')
        return text.substr(1, text.size() - 2);
    return text;
}

std::pair<bool, double> LookUpVariable(const void* context, const char* name, std::size_t length)
{
    const auto& variables = static_cast<const DeclarativeUI::BasicShared*>(context)->numericConstants;
    const auto found = variables.find(std::string(name, length));
    if (found == variables.end())
        return {false, 0.0};
    return {true, found->second};
}

} // namespace

CvColour::CvColour()
    : m_colours{
          {"combobox-text", juce::Colour(0xFFFFFFFFu)},
          {"combobox-bg", juce::Colour(0xFF050505u)},
          {"popupmenu-bg", juce::Colour(0xFF2E3033u)},
          {"popupmenu-active-bg", juce::Colour(0xFF1B1C1Fu)},
          {"popupmenu-text", juce::Colour(0xFFF0F0F0u)},
          {"popupmenu-active-text", juce::Colour(0xFFFFFFFFu)},
          {"popupmenu-separator-color", juce::Colour(0xFFF0F0F0u)},
          {"popupmenu-header-color", juce::Colour(0xFFF0F0F0u)},
          {"scrollbar-bg", juce::Colour(0x00FFFFFFu)},
          {"scrollbar-thumb", juce::Colour(0xFF878584u)},
          {"label-passive", juce::Colour(0xFF7AACDEu)},
          {"label-active-blue", juce::Colour(0xFFBFDFFFu)},
          {"label-active-orange", juce::Colour(0xFFFF9900u)},
          {"bg-darkblue", juce::Colour(0xFF0F1D2Au)},
          {"spark-darkgrey", juce::Colour(0xFF1A1A1Au)},
          {"spark-grey", juce::Colour(0xFFD1D1D1u)},
          {"spark-blue", juce::Colour(0xFF008FF7u)},
          {"sc-default-text", juce::Colour(0xFF000000u)},
          {"sc-hover", juce::Colour(0x00FFFFFFu)},
          {"window-bg", juce::Colour(0xFF27272Du)},
          {"window-title-text", juce::Colour(0xFFB3B3B3u)},
          {"window-title-text-inactive", juce::Colour(0xFFB3B3B3u)},
          {"window-title-bg", juce::Colour(0xFF111015u)},
      }
{
}

CvColour::~CvColour() = default;

juce::Colour CvColour::GetColour(const std::string& name) const
{
    const auto found = m_colours.find(name);
    if (found != m_colours.end())
        return found->second;
    WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetColour"), "Colour ", name, " not found.");
    return juce::Colour(0xFFFF0000u);
}

void CvColour::SetColour(const std::string& name, const juce::Colour& colour)
{
    const auto found = m_colours.find(name);
    if (found == m_colours.end())
        throw CException("Colour " + name + " not defined.", "SetColour", __LINE__);
    found->second = colour;
}

std::optional<juce::Colour> CvColour::TryParseColour(const std::string& text)
{
    const juce::Colour named =
        juce::Colours::findColourForName(juce::String::fromUTF8(text.c_str()), juce::Colours::white);
    if (named.getARGB() != 0xFFFFFFFFu || text == "white")
        return named;

    std::size_t start = 0;
    if (!text.empty() && text[0] == '#')
        start = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        start = 2;
    const std::string digits = text.substr(start);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const auto value = static_cast<juce::uint32>(std::stoul(digits.empty() ? "0" : digits, nullptr, 16));
    if (digits.size() == 8)
        return juce::Colour(value);
    if (digits.size() == 6)
        return juce::Colour(0xFF000000u | value);
    return std::nullopt;
}

juce::Colour CvColour::ParseColour(const std::string& text)
{
    if (const auto colour = TryParseColour(text))
        return *colour;
    throw CException("Attribute color malformed " + text, "ParseColour", __LINE__);
}

std::optional<juce::Colour> CvColour::FindColourConstant(const DeclarativeUI::BasicShared& shared,
                                                         const std::string& text)
{
    if (auto found = LookUpConstant(shared, StripWrapper(text)))
        return found;
    const std::string resolved = DeclarativeUI::ResolveConstantsAndTranslate(shared, text);
    return LookUpConstant(shared, StripWrapper(resolved));
}

juce::Colour CvColour::GetColour(const DeclarativeUI::BasicShared& shared, const std::string& text)
{
    if (text.empty())
        throw CException("Attribute color empty", "GetColour", __LINE__);

    if (text.find("mix") != std::string::npos)
    {
        static const std::regex pattern(R"(mix\((.*),(.*),([+-]?([0-9]*[.])?[0-9]+)\))",
                                        std::regex::ECMAScript);
        std::smatch match;
        if (!std::regex_match(text, match, pattern))
            throw CException("Attribute color malformed " + text +
                                 ". Expecting color formated as mix(colorA,colorB,amountOfB).",
                             "GetColour", __LINE__);
        const juce::Colour a = GetColour(shared, match[1].str());
        const juce::Colour b = GetColour(shared, match[2].str());
        // Read without the locale, which could want a decimal comma.
        std::string amountText = match[3].str();
        if (!amountText.empty() && amountText[0] == '+')
            amountText.erase(0, 1);
        float amount = 0.0f;
        std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
        amount = std::clamp(amount, 0.0f, 1.0f);
        return a.interpolatedWith(b, amount);
    }

    if (text.find('/') != std::string::npos)
    {
        std::vector<std::string> parts;
        std::size_t position = 0;
        while (position < text.size())
        {
            const auto slash = text.find('/', position);
            const auto end = slash == std::string::npos ? text.size() : slash;
            if (end > position)
                parts.push_back(text.substr(position, end - position));
            position = end + 1;
        }
        if (parts.size() != 2)
            throw CException("Attribute color malformed " + text +
                                 ". Expecting color formated as COLOR_NAME/alpha_value.",
                             "GetColour", __LINE__);
        const auto constant = FindColourConstant(shared, parts[0]);
        if (!constant)
            throw CException(parts[0] + " is not a valid color constant name.", "GetColour", __LINE__);
        ArithmeticExpression expression(parts[1]);
        const double value = std::clamp(expression.Evaluate(&shared, &LookUpVariable), 0.0, 100.0);
        const float scaled = static_cast<float>(constant->getAlpha()) * 0.01f * static_cast<float>(value);
        const int alpha = std::min(255, juce::roundToInt(scaled));
        return constant->withAlpha(static_cast<juce::uint8>(alpha));
    }

    if (auto constant = FindColourConstant(shared, text))
        return *constant;
    if (auto parsed = TryParseColour(text))
        return *parsed;
    return ParseColour(DeclarativeUI::ResolveConstantsAndTranslate(shared, text));
}

juce::Colour CvColour::GetColourFromAttribute(const xml_tools::Attribute* attribute,
                                              const DeclarativeUI::BasicShared& shared)
{
    if (attribute == nullptr)
        throw CException("Attribute color empty - should be tested before calling function",
                         "GetColourFromAttribute", __LINE__);
    return GetColour(shared, std::string(attribute->value(), attribute->value_size()));
}

juce::Colour CvColour::GetColourAttribute(const std::string& attributeName, const xml_tools::Node* node,
                                          const xml_tools::Node* style,
                                          const DeclarativeUI::BasicShared& shared,
                                          const std::string& context)
{
    const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(attributeName, node, style);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, attributeName, context);
    return GetColourFromAttribute(attribute, shared);
}

std::optional<juce::Colour> CvColour::GetOptionalColourAttribute(const std::string& attributeName,
                                                                 const xml_tools::Node* node,
                                                                 const xml_tools::Node* style,
                                                                 const DeclarativeUI::BasicShared& shared)
{
    const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(attributeName, node, style);
    if (attribute == nullptr)
        return std::nullopt;
    return GetColourFromAttribute(attribute, shared);
}

} // namespace Corvane::JuceCorvaneLib
