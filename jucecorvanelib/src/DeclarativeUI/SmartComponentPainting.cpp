// Painting of smart components: state skins, background image and noise, extra drawables,
// effects and overlays, frozen images, and the emulated painting bounds and children clip paths.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

bool HasRoundedCorners(const CvDrawable& d)
{
    return d.GetRoundedCorners() != 0 && d.GetRoundedCornersSize() > 0.0f;
}

// The transform that takes coordinates of `from` into those of `to` (positions and transforms of
// every component between them).
juce::AffineTransform TransformBetween(const juce::Component& from, const juce::Component& to)
{
    const juce::Point<float> origin = to.getLocalPoint(&from, juce::Point<float>(0.0f, 0.0f));
    const juce::Point<float> xAxis = to.getLocalPoint(&from, juce::Point<float>(1.0f, 0.0f)) - origin;
    const juce::Point<float> yAxis = to.getLocalPoint(&from, juce::Point<float>(0.0f, 1.0f)) - origin;
    return juce::AffineTransform(xAxis.x, yAxis.x, origin.x, xAxis.y, yAxis.y, origin.y);
}

} // namespace

// ---- Current skin ----

CvDrawable& SmartComponent::GetCurrentDrawable()
{
    return const_cast<CvDrawable&>(static_cast<const SmartComponent*>(this)->GetCurrentDrawable());
}

const CvDrawable& SmartComponent::GetCurrentDrawable() const
{
    const bool disabled = !isEnabled();
    if (!currentCustomState.empty())
    {
        const auto it = customStates.find(currentCustomState);
        if (it != customStates.end())
        {
            if (disabled)
                return it->second.disable;
            return IsHovered() ? it->second.hover : it->second.normal;
        }
    }
    if (disabled)
        return disabledDrawable;
    if (IsHovered())
        return hoverDrawable;
    return *this;
}

bool SmartComponent::IsHovered() const
{
    return forcedHover || isMouseOver(false);
}

DrawableShape SmartComponent::GetShape() const
{
    // Qualified: the skin's own outline, not this override again.
    return GetCurrentDrawable().CvDrawable::GetShape();
}

DrawableShape SmartComponent::GetInnerShape() const
{
    return GetCurrentDrawable().CvDrawable::GetInnerShape();
}

std::string SmartComponent::GetBackgroundImageName() const
{
    if (!isEnabled() && imagePaths.contains("disable-bg-image"))
        return "disable-bg-image";
    if (IsHovered() && imagePaths.contains("bg-image-hover"))
        return "bg-image-hover";
    return "bg-image";
}

// ---- Painting bounds and clips ----

juce::Rectangle<int> SmartComponent::GetPaintingBounds() const
{
    juce::Rectangle<int> result = getBounds();
    if (paintingArea[2] > 0.0 && paintingArea[3] > 0.0)
    {
        const double w = getWidth();
        const double h = getHeight();
        result = {getX() + static_cast<int>(w * paintingArea[0]),
                  getY() + static_cast<int>(h * paintingArea[1]), static_cast<int>(w * paintingArea[2]),
                  static_cast<int>(h * paintingArea[3])};
    }
    if (effects)
    {
        for (const auto& effect : effects->GetEffects())
        {
            const juce::Rectangle<int> extent = effect->GetBounds();
            if (extent.getWidth() > 0 && extent.getHeight() > 0)
                result = result.getUnion(extent);
        }
    }
    const juce::Rectangle<int> custom = GetCustomPaintingBounds();
    if (custom.getWidth() > 0 && custom.getHeight() > 0)
        return custom;
    return result;
}

std::optional<juce::Path> SmartComponent::GetChildrenClipPath() const
{
    if (!clipChildren)
        return std::nullopt;
    return CvDrawable::ShapeToPath(clipInsideBorders ? GetInnerShape() : GetShape());
}

void SmartComponent::ApplyAncestorClipPaths(juce::Graphics& g) const
{
    for (const juce::Component* ancestor = getParentComponent(); ancestor != nullptr;
         ancestor = ancestor->getParentComponent())
    {
        const auto* smart = dynamic_cast<const SmartComponent*>(ancestor);
        if (smart == nullptr)
            continue;
        if (const std::optional<juce::Path> clip = smart->GetChildrenClipPath())
            g.reduceClipRegion(*clip, TransformBetween(*ancestor, *this));
    }
}

bool SmartComponent::ExcludeRegion(juce::Graphics& g) const
{
    if (!(excludedRegion[2] > 0.0f && excludedRegion[3] > 0.0f))
        return false;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.saveState();
    g.excludeClipRegion({static_cast<int>(w * excludedRegion[0]), static_cast<int>(h * excludedRegion[1]),
                         static_cast<int>(w * excludedRegion[2]), static_cast<int>(h * excludedRegion[3])});
    return true;
}

void SmartComponent::RefreshAncestorFrozen()
{
    const SmartComponent* parent = FindSmartParent();
    ancestorFrozen.store(parent != nullptr && parent->IsInBufferedImage());
}

bool SmartComponent::IsInBufferedImage() const
{
    return frozenInImage.load() || ancestorFrozen.load();
}

// ---- paint ----

void SmartComponent::paint(juce::Graphics& g)
{
    ApplyAncestorClipPaths(g);
    const juce::Rectangle<int> localPaintingBounds = GetPaintingBounds() - getPosition();
    const bool excluded = ExcludeRegion(g);
    RefreshAncestorFrozen();
    if (frozenInImage.load())
    {
        if (bufferedImage.isValid())
            g.drawImage(bufferedImage, getLocalBounds().toFloat());
    }
    else if (!ancestorFrozen.load())
    {
        bufferedImage = juce::Image();
        PaintEffects(g, 0, localPaintingBounds);
        BeforePaintContent();
        PaintContent(g);
        PaintEffects(g, 1, localPaintingBounds);
    }
    if (excluded)
        g.restoreState();
    if (!frozenInImage.load() && !ancestorFrozen.load())
        PaintChildrenOverflow(g);
}

void SmartComponent::paintOverChildren(juce::Graphics& g)
{
    if (frozenInImage.load())
        return;
    ApplyAncestorClipPaths(g);
    const bool excluded = ExcludeRegion(g);
    if (!ancestorFrozen.load())
        PaintDebugOverlay(g);
    if (excluded)
        g.restoreState();
    if (!ancestorFrozen.load())
        PaintEffects(g, 2, GetPaintingBounds() - getPosition());
}

void SmartComponent::PaintEffects(juce::Graphics& g, int layer,
                                  const juce::Rectangle<int>& localPaintingBounds)
{
    if (!effects)
        return;
    for (const auto& effect : effects->GetEffects())
    {
        if (static_cast<int>(effect->GetLayer()) == layer)
            effect->DrawCached(g, localPaintingBounds);
    }
}

// What a smart child paints beyond its bounds, painted once more here, clipped to the part
// outside its bounds (and to this component's children clip path). It lies above this
// component's content and below all children.
void SmartComponent::PaintChildrenOverflow(juce::Graphics& g)
{
    const std::optional<juce::Path> clip = GetChildrenClipPath();
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
        if (child == nullptr || !child->isVisible())
            continue;
        const juce::Rectangle<int> bounds = child->getBounds();
        const juce::Rectangle<int> painting = child->GetPaintingBounds();
        if (bounds.contains(painting))
            continue;
        juce::Graphics::ScopedSaveState state(g);
        if (clip)
            g.reduceClipRegion(*clip);
        if (child->isTransformed())
            g.addTransform(child->getTransform());
        if (!g.reduceClipRegion(painting))
            continue;
        g.excludeClipRegion(bounds);
        if (g.isClipEmpty())
            continue;
        g.setOrigin(bounds.getPosition());
        child->paintEntireComponent(g, false);
    }
}

void SmartComponent::PaintContent(juce::Graphics& g)
{
    if (overrideImage.isValid())
    {
        g.drawImage(overrideImage, getLocalBounds().toFloat());
        return;
    }
    const CvDrawable& d = GetCurrentDrawable();
    const DrawableShape shape = d.CvDrawable::GetShape();
    d.GetBackground().Fill(g, shape);

    const float scale = GetScale();
    const float mx = bgImageMarginX * scale;
    const float my = bgImageMarginY * scale;
    const juce::Rectangle<float> imageArea(2.0f * mx, 2.0f * my,
                                           std::max(static_cast<float>(getWidth()) - 4.0f * mx, 0.0f),
                                           std::max(static_cast<float>(getHeight()) - 4.0f * my, 0.0f));
    const std::string imageName = GetBackgroundImageName();
    const std::string path = GetImagePath(imageName);
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
    {
        if (const juce::Drawable* svg = CSingleton<CorvaneImageManager>::getInstance()->GetDrawable(path))
        {
            // A copy takes the text colour for its black parts; the cached drawable stays black.
            std::unique_ptr<juce::Drawable> tinted = svg->createCopy();
            tinted->replaceColour(juce::Colour(0xFF000000u), d.GetTextColour());
            tinted->drawWithin(g, imageArea, juce::RectanglePlacement::centred, 1.0f);
        }
    }
    else if (const juce::Image image = GetImage(imageName); image.isValid())
    {
        juce::Graphics::ScopedSaveState state(g);
        if (bgImageCorners && HasRoundedCorners(d))
            g.reduceClipRegion(CvDrawable::ShapeToPath(shape));
        g.drawImage(image, imageArea);
    }

    if (bgNoise)
    {
        if (const juce::Image noise = GetImage("bg-noise-texture"); noise.isValid())
        {
            juce::Graphics::ScopedSaveState state(g);
            if (HasRoundedCorners(d))
                g.reduceClipRegion(CvDrawable::ShapeToPath(shape));
            g.setTiledImageFill(noise, 0, 0, bgNoiseAlpha);
            g.fillRect(getLocalBounds());
        }
    }

    d.DrawBorder(g);
    d.DrawText(g);
    for (const auto& drawable : extraDrawables)
        drawable->Draw(g);
    d.GetForeground().Fill(g, shape);
}

void SmartComponent::PaintDisabledOverlay(juce::Graphics& g)
{
    if (isEnabled() || disabledOverlayColour == kNoColour)
        return;
    // The normal skin's outline, whatever the state.
    const juce::Colour colour(disabledOverlayColour);
    if (colour.getAlpha() == 0)
        return;
    g.setColour(colour);
    g.fillPath(CvDrawable::ShapeToPath(CvDrawable::GetShape()));
}

void SmartComponent::PaintDebugOverlay(juce::Graphics& g)
{
    if (!debugHighlight)
        return;
    g.setColour(juce::Colour(0x33FF0000u));
    g.fillPath(CvDrawable::ShapeToPath(CvDrawable::GetShape()));
    DrawBorderWithColour(g, juce::Colour(0xFFFF0000u), {}, 3.0f);
}

// ---- Repaints ----

void SmartComponent::RepaintPaintingBounds()
{
    juce::Rectangle<int> painting = GetPaintingBounds();
    juce::Component* parent = getParentComponent();
    if (parent == nullptr || getBounds().contains(painting))
    {
        repaint(painting - getPosition());
        return;
    }
    if (isTransformed())
        painting = painting.toFloat().transformedBy(getTransform()).getSmallestIntegerContainer();
    parent->repaint(painting);
}

void SmartComponent::RepaintDrawable(IDrawable& changed)
{
    const CvDrawable& current = GetCurrentDrawable();
    bool honoured = &changed == &current || &changed == &current.GetBackground() ||
                    &changed == &current.GetBorder() || &changed == &current.GetTextLayer() ||
                    &changed == &current.GetForeground();
    for (const auto& extra : extraDrawables)
        honoured = honoured || extra.get() == &changed;
    if (!honoured)
        return;
    const juce::Rectangle<float> area = changed.GetArea();
    const auto edge = [](double v) { return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0)); };
    const int left = edge(std::floor(area.getX()));
    const int top = edge(std::floor(area.getY()));
    const int right = edge(std::ceil(area.getRight()));
    const int bottom = edge(std::ceil(area.getBottom()));
    const juce::Rectangle<int> localPainting = GetPaintingBounds() - getPosition();
    const juce::Rectangle<int> wanted =
        juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom).getIntersection(localPainting);
    if (wanted.isEmpty())
        return;
    if (getLocalBounds().contains(wanted) || getParentComponent() == nullptr)
        repaint(wanted);
    else
        getParentComponent()->repaint(isTransformed() ? wanted.toFloat()
                                                            .translated(getX(), getY())
                                                            .transformedBy(getTransform())
                                                            .getSmallestIntegerContainer()
                                                      : wanted + getPosition());
}

void SmartComponent::SetOverrideImage(const juce::Image& image)
{
    overrideImage = image;
}

void SmartComponent::SetRepaintsOnMouseActivity(bool value)
{
    repaintsOnMouseActivity = value;
    setRepaintsOnMouseActivity(value);
}

// ---- Frozen images ----

void SmartComponent::UpdateBeforePaint()
{
    if (frozenInImage.load() && bufferedImageDirty.load())
    {
        frozenInImage.store(false);
        bufferedImage = RenderToImage();
        frozenInImage.store(true);
        bufferedImageDirty.store(false);
        return;
    }
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
        if (child != nullptr && child->isVisible())
            child->UpdateBeforePaint();
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
