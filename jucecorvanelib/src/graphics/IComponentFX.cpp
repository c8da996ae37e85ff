#include "jucecorvanelib/src/graphics/IComponentFX.h"

#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib
{

IComponentFX::IComponentFX(IComponentFXOwner* owner, Layer layer) : m_owner(owner), m_layer(layer)
{
    m_owner->GetFXComponent().addComponentListener(this);
}

IComponentFX::~IComponentFX()
{
    m_owner->GetFXComponent().removeComponentListener(this);
}

void IComponentFX::componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized)
{
    if ((wasMoved || wasResized) && m_useCache)
        m_cachedImage = juce::Image();
}

void IComponentFX::SetEnabled(bool enabled)
{
    if (enabled && enabled != m_on)
        m_cachedImage = juce::Image();
    m_on = enabled;
}

void IComponentFX::SetUseCache(bool useCache)
{
    m_useCache = useCache;
    m_cachedImage = juce::Image();
}

void IComponentFX::DrawCached(juce::Graphics& g, const juce::Rectangle<int>& area)
{
    if (!m_on)
        return;
    if (!m_useCache)
    {
        Draw(g);
        return;
    }
    if (!m_cachedImage.isValid())
    {
        if (area.getWidth() <= 0 || area.getHeight() <= 0)
            return;
        m_cachedImage = juce::Image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics cached(m_cachedImage);
        cached.setOrigin(-area.getPosition());
        Draw(cached);
    }
    if (!g.isClipEmpty())
        g.drawImageTransformed(m_cachedImage,
                               juce::AffineTransform::translation(static_cast<float>(area.getX()),
                                                                  static_cast<float>(area.getY())));
}

void IComponentFX::DrawShadow(juce::Graphics& g, const ShadowEffect& shadow, const DrawableShape& outline,
                              bool approx, float scale)
{
    const int radius = static_cast<int>(shadow.radius * scale);
    if (!shadow.enabled || shadow.colour.getAlpha() == 0 || radius < 1)
        return;
    const juce::DropShadow parameters(shadow.colour, radius,
                                      {static_cast<int>(static_cast<float>(shadow.offset.x) * scale),
                                       static_cast<int>(static_cast<float>(shadow.offset.y) * scale)});
    const bool positive = outline.rect.getWidth() > 0.0f && outline.rect.getHeight() > 0.0f;
    if (approx && outline.kind == DrawableShape::Kind::Rectangle)
    {
        if (positive)
            ShadowRenderer::DrawForRectangle(parameters, g, outline.rect, shadow.inner);
        return;
    }
    if (approx && outline.kind == DrawableShape::Kind::Ellipse)
    {
        if (positive)
            ShadowRenderer::DrawForEllipse(parameters, g, outline.rect, shadow.inner);
        return;
    }
    const juce::Path path = CvDrawable::ShapeToPath(outline);
    // A path of start points only has no segment to cast a shadow from.
    bool hasSegment = false;
    for (juce::Path::Iterator it(path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::lineTo ||
            it.elementType == juce::Path::Iterator::quadraticTo ||
            it.elementType == juce::Path::Iterator::cubicTo)
        {
            hasSegment = true;
            break;
        }
    }
    if (hasSegment)
        ShadowRenderer::DrawForPath(parameters, g, path, shadow.inner);
}

} // namespace Corvane::JuceCorvaneLib
