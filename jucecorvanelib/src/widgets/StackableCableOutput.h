#pragma once

#include "jucecorvanelib/src/widgets/CableOutput.h"
#include "jucecorvanelib/src/widgets/IStackableCableIO.h"

namespace Corvane::JuceCorvaneLib
{

// A cable output that takes up to a maximum of cables and shows a highlight ring instead of its
// background while highlighted.
class StackableCableOutput : public CableOutput, public IStackableCableIO
{
public:
    StackableCableOutput(const std::string& name, std::string outTarget, int stackMax);
    ~StackableCableOutput() override;

    // The creator of the "stackable_cableoutput" element.
    static std::unique_ptr<StackableCableOutput> Create(const xml_tools::Node& node, const std::string& name,
                                                        DeclarativeUI::SShared& shared);

    void PaintContent(juce::Graphics& g) override;
    int Connect() override;
    bool CanConnect() const override;
    int GetConnectionCount() const override;
    void Disconnect() override;

    juce::Colour GetHighlightColour() const { return highlightColour; }

private:
    int count = 0;
    int stackMax = 1;
    juce::Colour highlightColour{0.36f, 1.0f, 1.0f, static_cast<juce::uint8>(153)};
};

} // namespace Corvane::JuceCorvaneLib
