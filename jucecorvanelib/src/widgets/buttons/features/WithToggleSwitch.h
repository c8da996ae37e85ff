#pragma once

#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/ShadowEffect.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonFeature.h"

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class AttributesMap;
}

// The toggle-switch variant of the skin button: a knob skin drawn at one side of the button while
// off and at another while on, with hover, disabled and on skins of its own and a drop shadow.
class WithToggleSwitch : public ButtonFeature
{
public:
    WithToggleSwitch();

    void ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                               DeclarativeUI::SShared& shared) override;
    void PaintFeature(juce::Graphics& g) override;
    void LayoutFeature() override;
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);

    // The knob's top-left corner inside a W × H button for a side set.
    static juce::Point<float> PlaceKnob(CvDrawable::Sides sides, juce::Rectangle<float> button,
                                        juce::Point<float> knobSize);
    const CvDrawable& GetKnobSkin(bool on) const { return on ? knobOn : knob; }

    CvDrawable knob;
    CvDrawable knobHover;
    CvDrawable knobDisabled;
    CvDrawable knobOn;
    CvDrawable knobHoverOn;
    CvDrawable knobDisabledOn;
    CvDrawable::Sides sideOff = CvDrawable::kLeft;
    CvDrawable::Sides sideOn = CvDrawable::kRight;
    ShadowEffect shadow;

private:
    void PlaceSkin(CvDrawable& skin, CvDrawable::Sides sides);
};

} // namespace Corvane::JuceCorvaneLib
