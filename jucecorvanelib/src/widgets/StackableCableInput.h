#pragma once

#include "jucecorvanelib/src/widgets/CableInput.h"
#include "jucecorvanelib/src/widgets/IStackableCableIO.h"

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class IParameterControllerGenerator;
}

// A cable input that takes one cable at a time and shows a highlight ring instead of its
// background while highlighted.
class StackableCableInput : public CableInput, public IStackableCableIO
{
public:
    StackableCableInput(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                        std::uint32_t paramId, std::uint32_t secondParamId);
    ~StackableCableInput() override;

    // The creator of the "stackable_cableinput" element.
    static std::unique_ptr<StackableCableInput> Create(const xml_tools::Node& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared);

    void PaintContent(juce::Graphics& g) override;
    int Connect() override;
    bool CanConnect() const override;
    void Disconnect() override;
    int GetConnectionCount() const override;

    juce::Colour GetHighlightColour() const { return highlightColour; }
    std::uint32_t GetSecondParamId() const { return secondParamId; }

private:
    bool free = true;
    std::uint32_t secondParamId = kNoParam;
    juce::Colour highlightColour{0.0f, 1.0f, 1.0f, static_cast<juce::uint8>(153)};
};

} // namespace Corvane::JuceCorvaneLib
