#pragma once

// The single source of colours of the UI library: the process-wide table of named
// look-and-feel colours, and the reading of colour texts in layout attributes and constants
// (JUCE names, hexadecimal values, colour constants, "NAME/alpha" and "mix(a,b,amount)").

#include "basictools/xml/xml_tools.h"
#include "logging/CSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

class CvColour : public CSingleton<CvColour>
{
public:
    CvColour();
    ~CvColour() override;

    // Table colour of that name; an unknown name logs and answers opaque red.
    juce::Colour GetColour(const std::string& name) const;
    // Replaces the colour of an existing name; an unknown name throws.
    void SetColour(const std::string& name, const juce::Colour& colour);

    static juce::Colour GetColour(const DeclarativeUI::BasicShared& shared, const std::string& text);
    static juce::Colour ParseColour(const std::string& text);
    static std::optional<juce::Colour> TryParseColour(const std::string& text);
    static std::optional<juce::Colour> FindColourConstant(const DeclarativeUI::BasicShared& shared,
                                                          const std::string& text);
    static juce::Colour GetColourFromAttribute(const xml_tools::Attribute* attribute,
                                               const DeclarativeUI::BasicShared& shared);
    static juce::Colour GetColourAttribute(const std::string& attributeName, const xml_tools::Node* node,
                                           const xml_tools::Node* style,
                                           const DeclarativeUI::BasicShared& shared,
                                           const std::string& context);
    static std::optional<juce::Colour> GetOptionalColourAttribute(const std::string& attributeName,
                                                                  const xml_tools::Node* node,
                                                                  const xml_tools::Node* style,
                                                                  const DeclarativeUI::BasicShared& shared);

private:
    std::map<std::string, juce::Colour> m_colours;
};

} // namespace Corvane::JuceCorvaneLib
