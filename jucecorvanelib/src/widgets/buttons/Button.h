#pragma once

#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SShared;
}

// The library's push and toggle button: a boolean state shown through per-state images, colours,
// texts and effects, an optional icon glyph and an optional switch knob; it emits its state as
// named signals and takes named slots that change the state, colours and texts.
class Button : public ButtonBase
{
public:
    // The colour value that means "not set" (transparent white).
    static constexpr juce::uint32 kUnset = 0x00FFFFFFu;

    // The toggle attributes of a layout element, read before the button exists.
    struct ToggleAttributes
    {
        std::string imgOn, imgOff, imgHoverOn, imgHoverOff, imgDisable;
        bool toggleMode = true;
        bool rightClickOnly = false;
        bool leftClickOnly = false;
        bool trigOnMouseDown = false;
        std::string textOn;
        std::string iconTextOn;
        bool textGlowOn = false;
        juce::uint32 textColourOn = kUnset;
        juce::uint32 textColourHover = kUnset;
        juce::uint32 textColourHoverOn = kUnset;
        juce::uint32 backgroundColourOn = kUnset;
        juce::uint32 borderColourOn = kUnset;
        juce::uint32 borderColourHover = kUnset;
        juce::uint32 borderColourHoverOn = kUnset;
        juce::uint32 hoverBackgroundOn = kUnset;
        std::string hoverText;
        std::vector<std::pair<bool, bool>> effectStates;
    };

    // The icon glyph and its placement; positions and sizes are fractions of the button's size.
    struct IconAttributes
    {
        bool hasIcon = true;
        std::string text;
        std::string fontName = "fontawesome-webfont.ttf";
        float fontSizeGiven = 0.0f;
        float fontRatio = 0.0f;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        float marginBefore = -1.0f;
        float marginAfter = -1.0f;
        float textMarginAfter = 0.0f;
        bool vertical = false;
        bool textBeforeIcon = false;
        bool marginsRelative = true;
        bool automaticPlacement = true;
        float rotation = 0.0f;
        bool fontFollowsWidth = true;
    };

    // The switch knob drawn inside the button.
    struct SwitchAttributes
    {
        bool enabled = false;
        float width = 0.0f, height = 0.0f;
        juce::uint32 colour = kUnset;
        juce::uint32 inactiveColour = kUnset;
        bool inactiveColourGiven = false;
        int positionOff = 4;
        int positionOn = 8;
        float shadowRadius = 0.0f;
        juce::uint32 shadowColour = 0x80000000u;
        float shadowX = 0.0f, shadowY = 0.0f;
        float borderThickness = 0.0f;
        juce::uint32 borderColour = kUnset;
    };

    Button(const std::string& name, bool toggleMode);
    ~Button() override;

    // ---- JUCE ----
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // ---- Smart component ----
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintContent(juce::Graphics& g) override;
    void PaintDisabledOverlay(juce::Graphics& g) override;
    void ApplyChildLayout() override;
    const CvDrawable& GetCurrentDrawable() const override;
    CvDrawable& GetCurrentDrawable() override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;

    // ---- Button ----
    bool GetToggleState() const override { return toggleState; }
    void SetToggleState(bool state) override;
    virtual juce::Image GetStateImage(bool state) const;

    void ApplyStateColours(bool state);
    void SetIconText(const std::string& text);
    const std::string& GetIconText() const { return icon.text; }
    void SetIconFont(const std::string& fontName);
    // Computes the icon area and the text area of the normal text layer.
    void LayoutIconAndText();

    // ---- Reading from a layout element ----
    // The factory of "button" and "icon-button".
    static std::unique_ptr<Button> Create(const xml_tools::Node& node, const std::string& name,
                                          DeclarativeUI::SShared& shared);
    static ToggleAttributes GetToggleAttribute(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    void SetToggleAttributes(const ToggleAttributes& attributes);
    static IconAttributes GetIconAttribute(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    void SetIconAttributes(const IconAttributes& attributes);
    static SwitchAttributes GetSwitchAttribute(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    void SetSwitchAttributes(const SwitchAttributes& attributes) { switchKnob = attributes; }

    // ---- Read by tests and derived widgets ----
    bool IsToggleMode() const { return toggleMode; }
    const IconAttributes& GetIcon() const { return icon; }
    const SwitchAttributes& GetSwitch() const { return switchKnob; }
    // The knob's rectangle for a state, in local pixels.
    juce::Rectangle<float> GetSwitchKnobArea(bool state) const;
    const juce::Font& GetIconFont() const { return iconFont; }

protected:
    // The button's own press and release handling, without a derived class's additions.
    void HandleButtonMouseDown(const juce::MouseEvent& e);
    void HandleButtonMouseUp(const juce::MouseEvent& e);
    // The image of the state, the skin, the icon and the switch.
    void PaintButton(juce::Graphics& g);
    // Whether a click passes the right-click-only and left-click-only filters.
    bool AcceptsClick(const juce::MouseEvent& e) const;
    bool IsDisabledHere() const { return !isEnabled(); }

    bool toggleMode;
    bool toggleState = false;

private:
    struct ButtonSignals;

    void ApplyTextColours();
    // Sets the hover layer's colour by the rule shared by text and border colours.
    void ApplyHoverColour(bool isText, juce::uint32 hover, juce::uint32 hoverOn, juce::uint32 on, bool set,
                          bool state);
    void ApplyHoverBackground(bool state);
    void SwapTexts(bool state);
    void SetTextGlow(bool state);
    std::string StateImagePath(bool state) const;
    bool HoverImageDiffers() const;
    void PaintIcon(juce::Graphics& g);
    void PaintSwitch(juce::Graphics& g);
    void SetIconFontHeight(float height);
    void ConvertIconAfterLoading();

    bool rightClickOnly = false;
    bool leftClickOnly = false;
    bool textColoursSet = false;
    juce::uint32 textColourOff = kUnset;
    juce::uint32 textColourOn = kUnset;
    juce::uint32 textColourHover = kUnset;
    juce::uint32 textColourHoverOn = kUnset;
    bool backgroundColoursSet = false;
    bool borderColoursSet = false;
    juce::uint32 backgroundColourOn = kUnset;
    juce::uint32 backgroundColourOff = 0;
    juce::uint32 enabledForegroundColour = 0;
    juce::uint32 borderColourOn = kUnset;
    juce::uint32 borderColourOff = 0;
    juce::uint32 borderColourHover = kUnset;
    juce::uint32 borderColourHoverOn = kUnset;
    juce::uint32 savedHoverBackground = kUnset;
    bool hoverBackgroundCaptured = false;
    juce::uint32 hoverBackgroundOn = kUnset;
    std::string textOn;
    std::string savedText;
    std::string iconTextOn;
    std::string savedIconText;
    std::string hoverText;
    bool textGlowOn = false;
    IconAttributes icon;
    bool hasIcon = false;
    juce::Font iconFont;
    SwitchAttributes switchKnob;
    std::vector<std::pair<bool, bool>> effectStates;
    std::unique_ptr<ButtonSignals> signals;
};

} // namespace Corvane::JuceCorvaneLib
