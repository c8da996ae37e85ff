#include "jucecorvanelib/src/graphics/ComponentDropShadow.h"

#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

ComponentDropShadow::ComponentDropShadow(IComponentFXOwner* owner, Layer layer, const ShadowEffect& shadow,
                                         bool allowApproximation)
    : IComponentFX(owner, layer), m_shadow(shadow), m_allowApproximation(allowApproximation)
{
}

ComponentDropShadow::~ComponentDropShadow() = default;

juce::Rectangle<int> ComponentDropShadow::GetBounds() const
{
    const juce::Rectangle<int> bounds = m_owner->GetFXComponent().getBounds();
    const float scale = m_owner->GetFXUIScale();
    const int r = static_cast<int>(std::lround(m_shadow.radius * scale));
    return {bounds.getX() - r + static_cast<int>(static_cast<float>(m_shadow.offset.x) * scale),
            bounds.getY() - r + static_cast<int>(static_cast<float>(m_shadow.offset.y) * scale),
            std::max(bounds.getWidth() + 2 * r, 0), std::max(bounds.getHeight() + 2 * r, 0)};
}

std::string ComponentDropShadow::GetName() const
{
    return "drop-shadow";
}

void ComponentDropShadow::Draw(juce::Graphics& g) const
{
    DrawShadow(g, m_shadow, m_owner->GetFXOutline(), m_allowApproximation, m_owner->GetFXUIScale());
}

void ComponentDropShadow::CopyToImpl(IComponentFX& other) const
{
    auto* copy = dynamic_cast<ComponentDropShadow*>(&other);
    if (copy == nullptr)
    {
        WriteLog(
            "gui", ELogLevel::Error, "ComponentDropShadow.cpp:", __LINE__, " [CopyToImpl] ",
            "Trying to copy an ComponentDropShadow into a component FX that is not a ComponentDropShadow.");
        return;
    }
    copy->m_shadow = m_shadow;
    copy->m_allowApproximation = m_allowApproximation;
}

} // namespace Corvane::JuceCorvaneLib
