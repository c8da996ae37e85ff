#include "jucecorvanelib/src/widgets/sliders/IUncontrolledSlider.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

namespace
{
int ScreenY(const juce::MouseEvent& e)
{
    const juce::Component* from = e.eventComponent != nullptr ? e.eventComponent : e.originalComponent;
    return juce::roundToInt(from != nullptr ? from->localPointToGlobal(e.position).y : e.position.y);
}
} // namespace

// The smart component's own mouse handling is left out on purpose: these sliders are rows of
// editors (MIDI ranges, dispersion) whose presses must not reach the component's listeners.
void IUncontrolledSlider::mouseDown(const juce::MouseEvent& e)
{
    dragging = true;
    dragValue = GetValue();
    lastDragY = ScreenY(e);
}

void IUncontrolledSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    const int y = ScreenY(e);
    const int dy = y - lastDragY;
    lastDragY = y;
    const float value = std::clamp(dragValue - 0.01f * static_cast<float>(dy), bipolar ? -1.0f : 0.0f, 1.0f);
    SetValue(value);
    dragValue = value;
    repaint();
}

void IUncontrolledSlider::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
    dragValue = GetValue();
}

void IUncontrolledSlider::PaintContent(juce::Graphics& g)
{
    // The skin's background first; its border and text go over the bar.
    const CvDrawable& skin = GetCurrentDrawable();
    skin.GetBackground().Fill(g, skin.CvDrawable::GetShape());
    g.setColour(barColour);
    const float v = GetValue();
    const float a = std::fabs(v);
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    juce::Rectangle<float> bar;
    if (orientation == 0)
        bar = bipolar ? juce::Rectangle<float>(w / 2 - (v <= 0.0f ? w / 2 * a : 0.0f), 0, w / 2 * a, h)
                      : juce::Rectangle<float>(0, 0, a * w, h);
    else
        bar = bipolar ? juce::Rectangle<float>(0, h / 2 - (v <= 0.0f ? 0.0f : h / 2 * a), w, h / 2 * a)
                      : juce::Rectangle<float>(0, h - a * h, w, a * h);
    g.fillRoundedRectangle(bar, 0.0f);
    skin.DrawBorder(g);
    skin.DrawText(g);
}

} // namespace Corvane::JuceCorvaneLib
