#include "jucecorvanelib/src/graphics/ComponentInnerShadow.h"

#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{

ComponentInnerShadow::ComponentInnerShadow(IComponentFXOwner* owner, Layer layer, const ShadowEffect& shadow,
                                           bool allowApproximation)
    : IComponentFX(owner, layer), m_shadow(shadow), m_allowApproximation(allowApproximation)
{
}

ComponentInnerShadow::~ComponentInnerShadow() = default;

juce::Rectangle<int> ComponentInnerShadow::GetBounds() const
{
    return m_owner->GetFXComponent().getBounds();
}

std::string ComponentInnerShadow::GetName() const
{
    return "inner-shadow";
}

void ComponentInnerShadow::Draw(juce::Graphics& g) const
{
    DrawShadow(g, m_shadow, m_owner->GetFXInnerOutline(), m_allowApproximation, m_owner->GetFXUIScale());
}

void ComponentInnerShadow::CopyToImpl(IComponentFX& other) const
{
    auto* copy = dynamic_cast<ComponentInnerShadow*>(&other);
    if (copy == nullptr)
    {
        WriteLog(
            "gui", ELogLevel::Error, "ComponentInnerShadow.cpp:", __LINE__, " [CopyToImpl] ",
            "Trying to copy an ComponentInnerShadow into a component FX that is not a ComponentInnerShadow.");
        return;
    }
    copy->m_shadow = m_shadow;
    copy->m_allowApproximation = m_allowApproximation;
}

} // namespace Corvane::JuceCorvaneLib
