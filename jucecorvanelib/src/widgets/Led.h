#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// An indicator lamp bound to one parameter ("led"): the normalised value sets how strongly it is
// lit, drawn as a light disc inside a body disc, or as its image at that opacity.
class Led : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    Led(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
        std::uint32_t paramId);

    // Throws CException "Can't find image <path> for Led <name>" for an image that is not found.
    static std::unique_ptr<Led> Create(const DeclarativeUI::ComponentRequest& request);

    void UpdateViewFromModel(std::uint32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;

    // The light's alpha for a normalised value: 0 to 255, halves rounded to even.
    static juce::uint8 LightAlpha(float value);

    bool HasValue() const { return hasValue; }

private:
    bool hasValue = false;
};

} // namespace Corvane::JuceCorvaneLib
