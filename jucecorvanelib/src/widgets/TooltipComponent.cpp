#include "jucecorvanelib/src/widgets/TooltipComponent.h"

#include "basictools/StandardFolders.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

namespace
{
bool TooltipModeMarkerExists()
{
    std::string root;
    if (!GetStandardFolderPath(StandardFolder::kProgramData, root))
        return false;
    return std::ifstream(root + "Corvane/tooltipmode.txt").is_open();
}

juce::String Utf8(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}
} // namespace

TooltipComponent::BubbleGeometry TooltipComponent::ComputeBubble(float layoutWidth, float layoutHeight,
                                                                 float scale, bool bubbleOnLeft)
{
    BubbleGeometry b;
    b.height = layoutHeight + 10.0f * scale;
    b.arrow = b.height / 3.0f;
    b.width = std::max(2.0f * b.height, 0.7f * b.height + layoutWidth) + b.arrow;
    b.radius = 0.15f * b.height;
    const float w = std::floor(b.width);
    const float h = std::floor(b.height);
    b.text = {(w - b.arrow - layoutWidth) / 2.0f + (bubbleOnLeft ? 0.0f : b.arrow),
              (h - layoutHeight) / 2.0f};
    return b;
}

TooltipComponent::TooltipComponent(const std::string& name)
    : OpenGLRenderedSmartComponent(name), tooltipMode(TooltipModeMarkerExists())
{
    SetRoundedCorners(CvDrawable::kAllSides);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

void TooltipComponent::SetReference(SmartComponent* component)
{
    reference = component;
}

void TooltipComponent::SetTemplate(SmartComponent* t)
{
    if (current && current->component != t)
        current->component->setVisible(false);
    if (t == nullptr)
    {
        current.reset();
        return;
    }
    const auto found = templates.find(t->GetTitle());
    if (found != templates.end())
    {
        current = found->second;
        t->setVisible(true);
        return;
    }
    Template entry;
    entry.component = t;
    entry.nameLabel = t->FindChild(t->GetTitle() + "_param_name", true);
    entry.valueLabel = t->FindChild(t->GetTitle() + "_param_value", true);
    t->setVisible(true);
    addChildComponent(t, -1);
    templates.emplace(t->GetTitle(), entry);
    current = entry;
}

void TooltipComponent::SetContent(const std::vector<TooltipRecord>& records)
{
    if (records.empty())
        return;
    const auto shownFirst = std::find_if(records.begin(), records.end(),
                                         [](const TooltipRecord& r) { return (r.flags & 1) != 0; });
    const TooltipRecord& r = shownFirst != records.end() ? *shownFirst : records.front();
    const float scale = GetScale();

    if (current)
    {
        setSize(current->component->getWidth(), current->component->getHeight());
        if (current->nameLabel != nullptr)
            current->nameLabel->SetText(r.name);
        if (current->valueLabel != nullptr)
            current->valueLabel->SetText(r.text);
        if (SmartComponent* ref = reference.getComponent())
        {
            const auto position = ref->GetPopupPosition();
            anchor = {position[0], position[1]};
        }
        Place();
        SmartComponent::SetText(std::string());
        SetBackgroundColour(juce::Colour(SmartComponent::kNoColour));
        RepaintPaintingBounds();
        return;
    }

    SetBackgroundColour(juce::Colour(bubbleColour));
    const juce::Colour colour(r.colour != SmartComponent::kNoColour ? r.colour : textColour);
    std::string text = r.text;
    if (tooltipMode && !r.valueString.empty())
        text += " [" + r.paramName + ":" + r.valueString + "]";
    if (text.empty())
        return;

    juce::AttributedString rich;
    rich.append(Utf8(text), GetTextLayer().GetFont(), colour);
    layout.createLayout(rich, 10000.0f, 10000000.0f);

    const BubbleGeometry bubble = ComputeBubble(layout.getWidth(), layout.getHeight(), scale, onLeft);
    const float h = bubble.height;
    bubbleHeight = h;
    arrowInset = arrowWidth = bubble.arrow;
    setSize(static_cast<int>(bubble.width), static_cast<int>(h));
    if (firstPlacement)
    {
        firstPlacement = false;
        onLeft = false;
    }
    Place();
    SetRoundedCornersSize(bubble.radius);
    SmartComponent::SetText(text);
    RepaintPaintingBounds();
}

void TooltipComponent::Place()
{
    juce::Component* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int w = getWidth();
    const int h = getHeight();
    const int parentWidth = parent->getWidth();
    SmartComponent* ref = reference.getComponent();
    int rw = 0, rh = 0, px = 0, py = 0;
    if (ref != nullptr)
    {
        juce::Rectangle<int> bounds = ref->getLocalBounds();
        if (ref->isTransformed())
            bounds = bounds.transformedBy(ref->getTransform());
        rw = bounds.getWidth();
        rh = bounds.getHeight();
        const juce::Point<int> corner = parent->getLocalPoint(ref, juce::Point<int>());
        px = corner.x;
        py = corner.y;
    }
    const float scale = GetScale();
    if (HasAnchor() && ref != nullptr)
    {
        int x = 0, y = 0;
        if (current)
        {
            const juce::Point<int> a = parent->getLocalPoint(ref, juce::Point<int>(anchor[0], anchor[1]));
            x = a.x + static_cast<int>(rightOffset);
            y = a.y - h / 2;
            if (x + w > parentWidth)
                x = a.x + static_cast<int>(leftOffset) - (rw + w);
        }
        else
        {
            x = px + static_cast<int>(static_cast<float>(anchor[0]) * scale);
            y = py + static_cast<int>(static_cast<float>(anchor[1]) * scale);
        }
        setTopLeftPosition(x, y);
        return;
    }
    const int right = px + rw + 5;
    const int left = px - 5;
    const int lo = static_cast<int>(leftOffset);
    const int ro = static_cast<int>(rightOffset);
    const int yc = py + rh / 2 + static_cast<int>(verticalOffset);
    int x = 0;
    if (onLeft)
    {
        if (left + lo < w)
        {
            onLeft = false;
            x = right + ro;
        }
        else
            x = left + lo - w;
    }
    else
    {
        x = right + ro;
        if (x + w > parentWidth)
        {
            onLeft = true;
            x = left + lo - w;
        }
        else
        {
            onLeft = ref != nullptr && ref->tooltipOnLeft;
            if (onLeft)
                x = left + lo - w;
        }
    }
    setBounds(x, yc - h / 2, w, h);
}

juce::Point<float> TooltipComponent::GetTextPosition() const
{
    const float width = static_cast<float>(getWidth());
    float x = (width - arrowWidth - layout.getWidth()) / 2.0f;
    if (!onLeft)
        x += arrowWidth;
    return {x, (static_cast<float>(getHeight()) - layout.getHeight()) / 2.0f};
}

void TooltipComponent::PaintContent(juce::Graphics& g)
{
    if (current)
    {
        SmartComponent::PaintContent(g);
        return;
    }
    const float W = static_cast<float>(getWidth());
    const float Hc = static_cast<float>(getHeight());
    const float A = arrowWidth;
    const float a = arrowInset;
    const float H = bubbleHeight;
    juce::Path path;
    if (!onLeft)
        path.addTriangle(0.0f, H / 2.0f, A, a, A, H - a);
    else
        path.addTriangle(W, H / 2.0f, W - A, H - a, W - A, a);
    const float radius = GetRoundedCornersSize();
    path.addRoundedRectangle(onLeft ? 0.0f : A, 0.0f, W - A, Hc, radius);
    g.setColour(GetBackground().GetColour());
    g.fillPath(path);
    const juce::Point<float> at = GetTextPosition();
    layout.draw(g, juce::Rectangle<float>(at.x, at.y, layout.getWidth(), layout.getHeight()));
}

} // namespace Corvane::JuceCorvaneLib
