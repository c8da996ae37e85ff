#pragma once

#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"

#include <juce_events/juce_events.h>

#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The popup of the message manager: a speech bubble pointing at the control under the pointer,
// holding the first tooltip record's value text, or a template component of the layout with name
// and value labels. It places itself beside its reference control, on the right unless there is
// no room or the control asks for the left. Its timer is the show delay: it only stops itself.
class TooltipComponent : public OpenGLRenderedSmartComponent, public juce::Timer
{
public:
    static constexpr int kNoAnchor = INT_MAX;

    struct Template
    {
        DeclarativeUI::SmartComponent* component = nullptr;
        DeclarativeUI::SmartComponent* nameLabel = nullptr;
        DeclarativeUI::SmartComponent* valueLabel = nullptr;
    };

    // The bubble around a laid-out text: its size, arrow width, drawn corner radius and where the
    // text goes (the arrow is on the left unless the bubble is left of its reference).
    struct BubbleGeometry
    {
        float width = 0, height = 0, arrow = 0, radius = 0;
        juce::Point<float> text;
    };
    static BubbleGeometry ComputeBubble(float layoutWidth, float layoutHeight, float scale,
                                        bool bubbleOnLeft);

    explicit TooltipComponent(const std::string& name);
    ~TooltipComponent() override;

    // The template shown for the current control, or none (the bubble).
    void SetTemplate(DeclarativeUI::SmartComponent* templateComponent);
    void SetContent(const std::vector<TooltipRecord>& records);
    void Place();
    void PaintContent(juce::Graphics& g) override;
    virtual void CancelTimer() { stopTimer(); }
    void timerCallback() override { stopTimer(); }

    // The placement the message manager copies from the hovered control.
    void SetReference(DeclarativeUI::SmartComponent* component);
    DeclarativeUI::SmartComponent* GetReference() const { return reference.getComponent(); }

    juce::uint32 textColour = 0xFFFFFFFFu;
    juce::uint32 bubbleColour = 0xFF000000u;
    std::array<int, 2> anchor{kNoAnchor, kNoAnchor};
    float leftOffset = 0.0f, rightOffset = 0.0f, verticalOffset = 0.0f;
    bool onLeft = false;
    bool firstPlacement = true;

    bool IsTooltipMode() const { return tooltipMode; }
    float GetBubbleHeight() const { return bubbleHeight; }
    float GetArrowWidth() const { return arrowWidth; }
    const juce::TextLayout& GetLayout() const { return layout; }
    // Where the laid-out text is drawn.
    juce::Point<float> GetTextPosition() const;
    const Template* GetCurrentTemplate() const { return current ? &*current : nullptr; }
    std::size_t GetTemplateCount() const { return templates.size(); }

private:
    bool HasAnchor() const { return !(anchor[0] == kNoAnchor && anchor[1] == kNoAnchor); }

    float bubbleHeight = 0.0f;
    float arrowInset = 0.0f, arrowWidth = 0.0f;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> reference;
    bool tooltipMode = false;
    juce::TextLayout layout;
    std::unordered_map<std::string, Template> templates;
    std::optional<Template> current;
};

} // namespace Corvane::JuceCorvaneLib
