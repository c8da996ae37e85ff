#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The round icon of one member of a group of copy/paste targets ("copyicon"): a glyph on a
// circle, coloured by the status the layout gives through "UpdateStatus", by hovering and by
// the blink that a chosen copy source starts; its tooltip follows the copy/paste mode.
class CopyIcon : public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    static constexpr juce::uint32 kNoHoverColour = 0x00FFFFFFu;

    struct Colours
    {
        juce::Colour normal, selected, active, normalCircle, selectedCircle, activeCircle;
    };

    CopyIcon(const std::string& name, std::uint64_t index, bool hover, bool showOnCopy);
    ~CopyIcon() override;

    static std::unique_ptr<CopyIcon> Create(const DeclarativeUI::ComponentRequest& request);

    // The circle colours of statuses 1 and 3 are the active circle colour darkened.
    void SetColours(juce::Colour normal, juce::Colour selected, juce::Colour active,
                    juce::Colour normalCircle, juce::Colour activeCircle);
    const Colours& GetColours() const { return colours; }

    void UpdateStatus(int position, int newStatus);
    // 0 copy, 1 paste.
    void SetCopyPasteMode(int mode);
    void StartBlinking();
    // Both texts are kept only when both are given.
    void SetTooltips(const std::string& copy, const std::string& paste);

    int GetStatus() const { return status; }
    bool IsHoverEnabled() const { return hover; }
    juce::Colour GetCircleColour() const;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void PaintContent(juce::Graphics& g) override;
    void timerCallback() override;

    bool smartComponentStyle = false;

private:
    void ApplyStatus();
    void SetGlyphAndCircle(juce::Colour glyph, juce::Colour circle);
    juce::Colour HoverColour() const;

    std::uint64_t index;
    bool hover;
    bool showOnCopy;
    bool blinking = false;
    int blinkCount = 0;
    int blinkFrame = 0;
    int status = 0;
    int copyPasteMode = 0;
    Colours colours;
    juce::Colour currentGlyph{0x00000000u};
    juce::Colour currentCircle{0x00000000u};
    std::string copyTooltip;
    std::string pasteTooltip;
};

} // namespace Corvane::JuceCorvaneLib
