// Layout of smart components: children placed from their recorded places, size setters,
// rotation, scale, text fitting and the bounds text of the event log.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// A proportional edge: computed in double, narrowed to float and truncated; not a number and
// infinities give 0, values beyond the int range are clamped to it.
int ProportionalEdge(double extent, double fraction)
{
    const float value = static_cast<float>(extent * fraction + 0.5);
    if (std::isnan(value) || std::isinf(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Nearest integer, ties to even.
int ScaledEdge(double value, double scale)
{
    return static_cast<int>(std::nearbyint(value * scale));
}

} // namespace

void SmartComponent::resized()
{
    ApplyChildLayout();
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentResized(this); });
}

void SmartComponent::moved()
{
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentMoved(this); });
}

void SmartComponent::ApplyChildLayout()
{
    const double w = getWidth();
    const double h = getHeight();
    for (ChildEntry& entry : smartChildren)
    {
        SmartComponent& child = *entry.child;
        switch (child.childLayoutMode)
        {
        case Proportional:
            child.setBounds(ProportionalEdge(w, entry.relX), ProportionalEdge(h, entry.relY),
                            ProportionalEdge(w, entry.relW), ProportionalEdge(h, entry.relH));
            break;
        case ByScale:
        case ByDesktopScale:
        {
            double s = GetScale();
            if (child.childLayoutMode == ByDesktopScale)
            {
                const CorvaneContext* context = GetCorvaneContext();
                s = (context != nullptr ? context->GetDisplayScale() : 1.0f) * 0.5;
            }
            child.setBounds(ScaledEdge(entry.unscaledX, s), ScaledEdge(entry.unscaledY, s),
                            ScaledEdge(entry.unscaledW, s), ScaledEdge(entry.unscaledH, s));
            break;
        }
        default:
            break;
        }
    }
    UpdateDrawableBounds();
    SetRotation(rotation);
    if (ownLookAndFeel)
        ownLookAndFeel->ScalePopupMenuFont(GetScale());
    Emit(SmartComponentSignals::HeightChanged, getHeight());
    Emit(SmartComponentSignals::WidthChanged, getWidth());
}

void SmartComponent::UpdateDrawableBounds()
{
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(getWidth()),
                                      static_cast<float>(getHeight()));
    CvDrawable::SetBounds(area);
    for (const auto& drawable : extraDrawables)
        drawable->SetBounds(area);
}

void SmartComponent::RefreshLayout()
{
    for (ChildEntry& entry : smartChildren)
        entry.child->RefreshLayout();
}

void SmartComponent::SetSize(int width, int height)
{
    setBounds(getX(), getY(), width, height);
}

void SmartComponent::SetHeight(int height)
{
    setBounds(getX(), getY(), getWidth(), height);
}

void SmartComponent::SetWidth(int width)
{
    setBounds(getX(), getY(), width, getHeight());
}

void SmartComponent::SetSizeFromImage(const std::string& imageName)
{
    int imageWidth = 0;
    int imageHeight = 0;
    if (!GetImageDimensions(imageName, imageWidth, imageHeight))
        return;
    setBounds(getX(), getY(), getWidth() > 0 ? getWidth() : imageWidth,
              getHeight() > 0 ? getHeight() : imageHeight);
}

float SmartComponent::GetScale() const
{
    const CorvaneContext* context = GetContext();
    return context != nullptr ? context->GetUIScale() : 1.0f;
}

juce::Rectangle<int> SmartComponent::GetScaledBounds() const
{
    return getBounds()
        .toFloat()
        .transformedBy(juce::AffineTransform::scale(GetScale()))
        .getSmallestIntegerContainer();
}

int SmartComponent::GetMaximumHeight() const
{
    const juce::Point<int> onScreen = localPointToGlobal(juce::Point<int>());
    const juce::Displays::Display* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(onScreen, false);
    if (display == nullptr)
        return std::numeric_limits<int>::max();
    return display->userArea.getHeight() - getY();
}

void SmartComponent::StoreRelativeBoundsInParent()
{
    UpdateEntryInParent(getBounds());
}

void SmartComponent::UpdateEntryInParent(const juce::Rectangle<int>& bounds)
{
    SmartComponent* parent = FindSmartParent();
    if (parent == nullptr)
        return;
    ChildEntry* entry = parent->FindEntry(this);
    if (entry == nullptr)
        return;
    const double w = parent->getWidth();
    const double h = parent->getHeight();
    if (w > 0 && h > 0)
    {
        entry->relX = bounds.getX() / w;
        entry->relW = bounds.getWidth() / w;
        entry->relY = bounds.getY() / h;
        entry->relH = bounds.getHeight() / h;
    }
    const double s = parent->GetScale();
    entry->unscaledX = bounds.getX() / s;
    entry->unscaledY = bounds.getY() / s;
    entry->unscaledW = bounds.getWidth() / s;
    entry->unscaledH = bounds.getHeight() / s;
}

void SmartComponent::SetRotation(float degrees)
{
    rotation = degrees;
    if (degrees != 0.0f)
    {
        const juce::Rectangle<int> b = getBounds();
        setTransform(juce::AffineTransform::rotation(degrees * juce::MathConstants<float>::pi / 180.0f,
                                                     static_cast<float>(b.getX() + b.getWidth() / 2),
                                                     static_cast<float>(b.getY() + b.getHeight() / 2)));
    }
    else if (isTransformed())
    {
        setTransform({});
    }
}

std::string SmartComponent::GetBoundsDebugText(int mouseX, int mouseY) const
{
    std::string text = "Component " + GetTitle() + " (x:" + std::to_string(mouseX) +
                       ",y:" + std::to_string(mouseY) + ")" + "(w:" + std::to_string(getWidth()) +
                       ",h:" + std::to_string(getHeight()) + ")";
    if (const juce::Component* parent = getParentComponent())
        text += " Parent " + parent->getName().toStdString() + " (w:" + std::to_string(parent->getWidth()) +
                ",h:" + std::to_string(parent->getHeight()) + ")";
    return text;
}

// ---- Text ----

void SmartComponent::SetText(const std::string& text)
{
    if (text == GetText())
        return;
    // The layer stores only a changed text.
    GetTextLayer().SetText(text);
    const std::string shown = GetText();
    Emit(SmartComponentSignals::TextChanged, shown);
    Emit(SmartComponentSignals::TextChangedVoid);

    // Without a mode set anywhere along the chain the layer answers single line, which fits the
    // same way.
    if (GetTextLayer().GetLayoutMode() == TextDrawable::LayoutMode::MultiLine && fitHeightToText)
        FitSizeToText(shown, 0);
    else if (fitWidthToText)
        FitWidthToText();
    RepaintPaintingBounds();
}

void SmartComponent::FitSizeToText(const std::string& text, int extraHeight)
{
    const TextDrawable& layer = GetTextLayer();
    const float measured =
        text.empty() ? layer.GetFont().getHeight() : layer.MeasureText(text, false).getHeight();
    const int height = static_cast<int>(std::ceil(measured)) + extraHeight + 2 * paddingForFitToText;
    UpdateEntryInParent({getX(), getY(), getWidth(), height});
    SetHeight(height);
}

void SmartComponent::FitWidthToText()
{
    const TextDrawable& layer = GetTextLayer();
    const juce::String padded = " " + juce::String(layer.GetDisplayText()) + " ";
    const int width =
        static_cast<int>(std::ceil(layer.GetFont().getStringWidthFloat(padded))) + 2 * paddingForFitToText;
    UpdateEntryInParent({getX(), getY(), width, getHeight()});
    SetWidth(width);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
