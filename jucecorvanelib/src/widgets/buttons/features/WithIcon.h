#pragma once

#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/TextDrawable.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonFeature.h"

#include <map>
#include <string>
#include <utility>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class AttributesMap;
}

// The icon variant of the skin button: an icon text drawn beside the button's text, per state and
// per custom state, in the text's colour when linked, and placed together with the text.
class WithIcon : public ButtonFeature
{
public:
    WithIcon() = default;

    void ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                               DeclarativeUI::SShared& shared) override;
    void PaintFeature(juce::Graphics& g) override;
    void PrepareFeaturePaint() override;
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);

    // The icon area and the text area inside a W × H button, from the measured boxes of both.
    static std::pair<juce::Rectangle<float>, juce::Rectangle<float>>
    PlaceIconAndText(CvDrawable::Sides position, float width, float height, juce::Rectangle<float> textBox,
                     juce::Rectangle<float> iconBox, float padding);

    // The icon drawn for the button's present state.
    TextDrawable& ChooseIcon();

    bool linkedTextColours = true;
    CvDrawable::Sides autoPosition = CvDrawable::kLeft;
    float autoPositionPadding = 10.0f;
    TextDrawable icon;
    TextDrawable hoverIcon;
    TextDrawable disabledIcon;
    TextDrawable onIcon;
    TextDrawable hoverOnIcon;
    TextDrawable disabledOnIcon;
    std::map<std::string, TextDrawable> stateIcons;
};

} // namespace Corvane::JuceCorvaneLib
