#include "updater/src/UpdaterCloseButton.h"

namespace Corvane::Updater
{

UpdaterCloseButton::UpdaterCloseButton(const juce::String& name, const juce::Path& shape)
    : juce::Button(name), m_shape(shape)
{
}

void UpdaterCloseButton::paintButton(juce::Graphics& g, bool highlighted, bool pressed)
{
    g.setColour(juce::Colour(highlighted ? 0xff5f5f5fu : 0xff000000u));
    const float size =
        static_cast<float>(juce::jmin(getWidth(), getHeight())) / 2.0f * (pressed ? 0.6f : 0.65f);
    const float side = 1.1f * size;
    const auto square = juce::Rectangle<float>(side, side).withCentre(getLocalBounds().toFloat().getCentre());
    if (square.isEmpty() || m_shape.getBounds().isEmpty())
    {
        g.fillPath(m_shape);
        return;
    }
    g.fillPath(m_shape, m_shape.getTransformToScaleToFit(square, true));
}

} // namespace Corvane::Updater
