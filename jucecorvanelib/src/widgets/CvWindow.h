#pragma once

#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

class Button;

// A top-level panel drawn as a window inside the layout: a title bar with its title, an optional
// separator line under it, and a close button at the bar's right end. Everything else (overlay,
// position, Escape, focus) is the panel's.
class CvWindow : public CvTopLevelComponent
{
public:
    // The title-bar settings the "window" element gives; the colours default to the named colours.
    struct CvWindowAttributes
    {
        CvWindowAttributes();

        std::string title;
        int titleHeight = 26;
        bool showCloseButton = true;
        juce::uint32 titleBgColour;
        juce::uint32 titleTextColour;
        juce::uint32 closeButtonHoverColour = 0x00FFFFFFu;
        juce::uint32 titleSeparatorColour;
        float titleTextX = -1.0f;
        int closeButtonSize = 0;
    };

    // The close glyph of the icon font, U+E905.
    static constexpr const char* kCloseGlyph = "\xEE\xA4\x85";

    CvWindow(const std::string& name, const CvWindowAttributes& attributes);
    ~CvWindow() override;

    // The "window" element; throws when it has no "window-title".
    static std::unique_ptr<CvWindow> Create(const DeclarativeUI::ComponentRequest& request);
    static void ReadTitleBarAttributes(const xml_tools::Node& node, const xml_tools::Node* style,
                                       DeclarativeUI::SShared& shared, const std::string& name,
                                       CvWindowAttributes& attributes);

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;

    Button& GetCloseButton() { return *closeButton; }
    float GetTitleFraction() const { return titleFraction; }
    // Where the title text is drawn.
    juce::Rectangle<int> GetTitleArea() const;

private:
    std::string title;
    int titleHeight;
    bool showCloseButton;
    float titleTextX;
    juce::uint32 titleBgColour;
    juce::uint32 titleTextColour;
    juce::uint32 separatorColour;
    float titleFraction = 0.0f;
    int closeSide = 40;
    // Owned as a smart child.
    Button* closeButton = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
