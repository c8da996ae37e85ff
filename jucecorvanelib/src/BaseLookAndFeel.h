#pragma once

// The look and feel that gives every window and widget of the UI library its common
// appearance: named settings a layout may change, the library's colours and fonts, the
// drawing of the standard JUCE widgets and the glow strokes of curves and arcs.

#include <absl/container/flat_hash_map.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

class BaseLookAndFeel : public juce::LookAndFeel_V3
{
public:
    enum ColourIds
    {
        popupMenuSeparatorColourId = 0x2000500
    };
    using ColourSetter = std::function<void(const std::string&, const juce::Colour&)>;

    explicit BaseLookAndFeel(const std::string& name);
    BaseLookAndFeel(const std::string& name, juce::LookAndFeel& source);
    ~BaseLookAndFeel() override;

    virtual bool InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared,
                             const ColourSetter& colourSetter);
    virtual bool InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared);
    virtual juce::Font GetIconFont();
    virtual juce::Font GetSettingsPopupMenuFont();
    virtual juce::Font GetDefaultFont();
    virtual void SetPopupMenuFont(const juce::Font& font);
    virtual void StrokePathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                    float strokeThickness, float glowThickness);
    virtual void StrokePathWithGlow(juce::Graphics& g, const juce::Path& path,
                                    const juce::ColourGradient& gradient, float strokeThickness,
                                    float glowThickness);
    virtual void StrokePathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                    const juce::PathStrokeType& strokeType, float glowThickness);
    virtual void FillPathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                  float glowThickness);
    virtual void DrawGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                          float glowThickness);
    virtual void DrawGlow(juce::Graphics& g, const juce::Path& path, juce::ColourGradient& gradient,
                          float glowThickness);
    virtual void InitDefaultColours();

    void ScalePopupMenuFont(float scale);

    float GetNumericSetting(const std::string& settingName) const;
    std::string GetTextSetting(const std::string& settingName) const;
    bool UsesStandardToggleButtons() const { return useStandardToggleButtons; }
    const std::string& GetName() const { return name; }

    // Popup menus and menu bars.
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;
    void drawMenuBarBackground(juce::Graphics&, int width, int height, bool isMouseOverBar,
                               juce::MenuBarComponent&) override;
    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;

    // Buttons.
    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isHighlighted, bool isDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    void drawTickBox(juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool isHighlighted, bool isDown) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;

    // Combo boxes, scroll bars, sliders.
    void drawComboBox(juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;
    void drawScrollbarButton(juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                             bool isScrollbarVertical, bool isMouseOverButton, bool isButtonDown) override;
    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    int getMinimumScrollbarThumbSize(juce::ScrollBar&) override;
    int getDefaultScrollbarWidth() override;
    int getScrollbarButtonSize(juce::ScrollBar&) override;
    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                          juce::Slider&) override;

    // Windows, alerts, text editors and small widgets.
    void drawDocumentWindowTitleBar(juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon,
                                    bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void drawCornerResizer(juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawResizableWindowBorder(juce::Graphics&, int w, int h, const juce::BorderSize<int>& border,
                                   juce::ResizableWindow&) override;
    void drawAlertBox(juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                      juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowFont() override;
    void drawTextEditorOutline(juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTreeviewPlusMinusBox(juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour colour,
                                  bool isOpen, bool isMouseOver) override;
    void drawBubble(juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;
    void drawTooltip(juce::Graphics&, const juce::String& text, int width, int height) override;

protected:
    bool useStandardToggleButtons = true;
    absl::flat_hash_map<std::string, float> numericSettings;
    absl::flat_hash_map<std::string, std::string> textSettings;
    juce::Font popupMenuFont;
    std::string name;
    juce::DrawableText closeButtonImages[3];

private:
    void SetColourFromTable(const std::string& colourName, const juce::Colour& colour);
    // Files whose "lookandfeel" element is being applied, so that an include cycle is refused.
    std::vector<std::string> m_includeStack;
    bool m_tooltipReported = false;
};

} // namespace Corvane::JuceCorvaneLib
