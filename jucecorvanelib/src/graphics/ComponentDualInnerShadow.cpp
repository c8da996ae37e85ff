#include "jucecorvanelib/src/graphics/ComponentDualInnerShadow.h"

#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{

ComponentDualInnerShadow::ComponentDualInnerShadow(IComponentFXOwner* owner, Layer layer,
                                                   const ShadowEffect& innerOutlineShadow,
                                                   const ShadowEffect& outerOutlineShadow,
                                                   bool allowApproximation)
    : IComponentFX(owner, layer), m_innerOutlineShadow(innerOutlineShadow),
      m_outerOutlineShadow(outerOutlineShadow), m_allowApproximation(allowApproximation)
{
}

ComponentDualInnerShadow::~ComponentDualInnerShadow() = default;

juce::Rectangle<int> ComponentDualInnerShadow::GetBounds() const
{
    return m_owner->GetFXComponent().getBounds();
}

std::string ComponentDualInnerShadow::GetName() const
{
    return "dual-inner-shadow";
}

void ComponentDualInnerShadow::Draw(juce::Graphics& g) const
{
    const float scale = m_owner->GetFXUIScale();
    DrawShadow(g, m_outerOutlineShadow, m_owner->GetFXOutline(), m_allowApproximation, scale);
    DrawShadow(g, m_innerOutlineShadow, m_owner->GetFXInnerOutline(), m_allowApproximation, scale);
}

void ComponentDualInnerShadow::CopyToImpl(IComponentFX& other) const
{
    auto* copy = dynamic_cast<ComponentDualInnerShadow*>(&other);
    if (copy == nullptr)
    {
        WriteLog("gui", ELogLevel::Error, "ComponentDualInnerShadow.cpp:", __LINE__, " [CopyToImpl] ",
                 "Trying to copy an ComponentDualInnerShadow into a component FX that is not a "
                 "ComponentDualInnerShadow.");
        return;
    }
    copy->m_innerOutlineShadow = m_innerOutlineShadow;
    copy->m_outerOutlineShadow = m_outerOutlineShadow;
    copy->m_allowApproximation = m_allowApproximation;
}

} // namespace Corvane::JuceCorvaneLib
