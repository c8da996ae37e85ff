#pragma once

#include "jucecorvanelib/src/graphics/IComponentFX.h"

namespace Corvane::JuceCorvaneLib
{

// Shades the owner's border ring from both of its edges ("dual-inner-shadow"): a shadow falls
// inward from the outer outline and another outward from the inner outline.
class ComponentDualInnerShadow : public IComponentFX
{
public:
    ComponentDualInnerShadow(IComponentFXOwner* owner, Layer layer, const ShadowEffect& innerOutlineShadow,
                             const ShadowEffect& outerOutlineShadow, bool allowApproximation);
    ~ComponentDualInnerShadow() override;

    juce::Rectangle<int> GetBounds() const override;
    std::string GetName() const override;
    void Draw(juce::Graphics& g) const override;
    void CopyToImpl(IComponentFX& other) const override;

    const ShadowEffect& GetInnerOutlineShadow() const { return m_innerOutlineShadow; }
    const ShadowEffect& GetOuterOutlineShadow() const { return m_outerOutlineShadow; }
    bool GetAllowApproximation() const { return m_allowApproximation; }

private:
    ShadowEffect m_innerOutlineShadow;
    ShadowEffect m_outerOutlineShadow;
    bool m_allowApproximation;
};

} // namespace Corvane::JuceCorvaneLib
