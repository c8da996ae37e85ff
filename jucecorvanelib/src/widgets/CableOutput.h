#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A cable output of a patch panel: named by the value text that patches an input to it, and
// giving the colour of the cables plugged into it. Otherwise a plain smart component.
class CableOutput : public DeclarativeUI::SmartComponent
{
public:
    CableOutput(const std::string& name, std::string outTarget);
    ~CableOutput() override;

    // The creator of the "cableoutput" element; "out-target" is required.
    static std::unique_ptr<CableOutput> Create(const xml_tools::Node& node, const std::string& name,
                                               DeclarativeUI::SShared& shared);
    // The required "out-target", constants resolved and translated.
    static std::string ReadOutTarget(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    // Reads "cable-color" (node, then its predefined style).
    void ReadCableColour(const xml_tools::Node& node, DeclarativeUI::SShared& shared);

    const std::string& GetOutTarget() const { return outTarget; }
    juce::Colour GetCableColour() const { return cableColour; }

protected:
    std::string outTarget;
    juce::Colour cableColour{0x00000000u};
};

} // namespace Corvane::JuceCorvaneLib
