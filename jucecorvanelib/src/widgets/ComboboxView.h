#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The face of every drop-down list of the library: one line of text (the current choice or a
// fixed default text) and an optional drop-down glyph drawn with an icon font at one edge. It
// knows nothing of items or popups; derived widgets add them and paint their overlay.
class ComboboxView : public DeclarativeUI::SmartComponent
{
public:
    explicit ComboboxView(const std::string& name);

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ApplyChildLayout() override;
    // Reads "text-color-hover".
    void SetWidgetAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                             DeclarativeUI::SShared& shared) override;
    // Painted last, after the glyph.
    virtual void PaintOverlay(juce::Graphics& g) = 0;

    // Throws CException for a responsive glyph with an x offset, or a value above its maximum.
    void SetComboboxViewAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    // Shows a new current text, cut in place to the maximum length.
    void SetDisplayedText(std::string& text);
    // Keeps the text from running under the glyph.
    void UpdateTextArea();

    // The glyph's box in this component's coordinates (empty when none is displayed).
    juce::Rectangle<int> GetGlyphBounds() const;
    juce::Colour GetGlyphColour() const;

    std::string defaultText;
    int maxLength = -1;
    bool textDisplayed = true;
    bool dropDownDisplayed = false;
    std::string dropDownGlyph;
    int glyphOffsetX = 0;
    int glyphOffsetY = 0;
    juce::uint32 dropDownColour = kNoColour;
    juce::uint32 dropDownHoverColour = kNoColour;
    juce::Font dropDownFont;
    bool dropDownOnLeft = false;
    float dropDownSize = -1.0f;
    bool responsiveDropDown = false;
    float textOffset = 0.0f;

private:
    juce::Font GlyphFont() const;
};

} // namespace Corvane::JuceCorvaneLib
