#pragma once

#include "jucecorvanelib/src/graphics/IComponentFX.h"

namespace Corvane::JuceCorvaneLib
{

// A shadow that falls inward from the edge of the owner's inner outline ("inner-shadow"), drawn
// over the owner's content or over its children.
class ComponentInnerShadow : public IComponentFX
{
public:
    ComponentInnerShadow(IComponentFXOwner* owner, Layer layer, const ShadowEffect& shadow,
                         bool allowApproximation);
    ~ComponentInnerShadow() override;

    // The owner's bounds: the shadow stays inside them.
    juce::Rectangle<int> GetBounds() const override;
    std::string GetName() const override;
    void Draw(juce::Graphics& g) const override;
    void CopyToImpl(IComponentFX& other) const override;

    const ShadowEffect& GetShadow() const { return m_shadow; }
    bool GetAllowApproximation() const { return m_allowApproximation; }

private:
    ShadowEffect m_shadow;
    bool m_allowApproximation;
};

} // namespace Corvane::JuceCorvaneLib
