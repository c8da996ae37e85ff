#pragma once

#include "jucecorvanelib/src/graphics/IComponentFX.h"

namespace Corvane::JuceCorvaneLib
{

// A shadow cast outside the owner's outline ("drop-shadow"), drawn behind the owner's content.
class ComponentDropShadow : public IComponentFX
{
public:
    ComponentDropShadow(IComponentFXOwner* owner, Layer layer, const ShadowEffect& shadow,
                        bool allowApproximation);
    ~ComponentDropShadow() override;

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
