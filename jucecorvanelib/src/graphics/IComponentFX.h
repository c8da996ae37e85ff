#pragma once

#include "jucecorvanelib/src/graphics/DrawableShape.h"
#include "jucecorvanelib/src/graphics/ShadowEffect.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class IComponentFXOwner;

// An effect that a component paints around or over itself (the shadows of its effect stack),
// drawn directly or through an image cached until the component moves or is resized.
class IComponentFX : public juce::ComponentListener
{
public:
    // When the owner draws the effect: before painting itself, after its own painting (below its
    // children), or after its children.
    enum class Layer : std::int32_t
    {
        BehindContent = 0,
        OverContent = 1,
        OverChildren = 2,
    };

    // Registers the effect as a component listener of its owner, until it is destroyed.
    IComponentFX(IComponentFXOwner* owner, Layer layer);
    ~IComponentFX() override;
    IComponentFX(const IComponentFX&) = delete;
    IComponentFX& operator=(const IComponentFX&) = delete;

    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    // The area the effect paints, in the owner's parent coordinates.
    virtual juce::Rectangle<int> GetBounds() const = 0;
    // The type text of the kind ("drop-shadow", "inner-shadow", "dual-inner-shadow").
    virtual std::string GetName() const = 0;
    virtual void Draw(juce::Graphics& g) const = 0;
    // Copies the kind's own fields into an effect of the same kind; logs and copies nothing otherwise.
    virtual void CopyToImpl(IComponentFX& other) const = 0;

    // Draws the effect, through the cached image when the cache is on; `area` is the owner's
    // painting area in its own coordinates.
    void DrawCached(juce::Graphics& g, const juce::Rectangle<int>& area);
    // Switching the effect on drops the cached image.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_on; }
    // Drops the cached image.
    void SetUseCache(bool useCache);
    bool GetUseCache() const { return m_useCache; }
    Layer GetLayer() const { return m_layer; }
    void SetLayer(Layer layer) { m_layer = layer; }
    IComponentFXOwner* GetOwner() const { return m_owner; }
    const juce::Image& GetCachedImage() const { return m_cachedImage; }

protected:
    // Paints one shadow record on an outline by the rasteriser route that the outline and the
    // approximation flag allow.
    static void DrawShadow(juce::Graphics& g, const ShadowEffect& shadow, const DrawableShape& outline,
                           bool approx, float scale);

    IComponentFXOwner* m_owner;
    Layer m_layer;
    bool m_on = true;
    bool m_useCache = true;
    juce::Image m_cachedImage;
};

} // namespace Corvane::JuceCorvaneLib
