#include "jucecorvanelib/src/graphics/IDrawable.h"

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvane::JuceCorvaneLib
{

IDrawable::IDrawable(std::string title) : m_title(std::move(title)) {}

IDrawable::~IDrawable() = default;

void IDrawable::SetBounds(const juce::Rectangle<float>& bounds)
{
    m_bounds = bounds;
    if (m_absoluteArea)
    {
        const auto& a = *m_absoluteArea;
        SetRelativeArea({a.getX(), a.getY(), a.getWidth() > 0.0f ? a.getWidth() : bounds.getWidth(),
                         a.getHeight() > 0.0f ? a.getHeight() : bounds.getHeight()});
    }
}

void IDrawable::SetRelativeArea(const juce::Rectangle<float>& area)
{
    StoreArea(area);
}

void IDrawable::StoreArea(const juce::Rectangle<float>& area)
{
    const IDrawable* holder = FindBoundsHolder();
    const juce::Rectangle<float> reference = holder != nullptr ? *holder->m_bounds : juce::Rectangle<float>();
    const float w = reference.getWidth();
    const float h = reference.getHeight();
    if (w > 0.0f && h > 0.0f)
    {
        m_relativeArea = juce::Rectangle<float>(area.getX() / w, area.getY() / h, area.getWidth() / w,
                                                area.getHeight() / h);
        m_absoluteArea.reset();
    }
    else
    {
        m_absoluteArea = area;
        m_relativeArea.reset();
    }
}

void IDrawable::SetParent(IDrawable* parent)
{
    m_parent = parent;
}

IDrawable* IDrawable::GetParent() const
{
    return m_parent;
}

void IDrawable::SetContext(Context* context)
{
    m_context = context;
}

void IDrawable::SetRepaintHandler(RepaintHandler* handler)
{
    m_repaintHandler = handler;
}

void IDrawable::LoadBoundsAttributes(const Node* node, const Node* styleNode, Shared& shared,
                                     const std::string& prefix)
{
    constexpr float most = std::numeric_limits<float>::max();
    const auto x = XMLUtils::GetOptionalEvaluatedAttribute<float>("x", prefix, node, styleNode,
                                                                  shared.numericConstants, most);
    const auto y = XMLUtils::GetOptionalEvaluatedAttribute<float>("y", prefix, node, styleNode,
                                                                  shared.numericConstants, most);
    const auto w = XMLUtils::GetOptionalEvaluatedAttribute<float>("w", prefix, node, styleNode,
                                                                  shared.numericConstants, most);
    const auto h = XMLUtils::GetOptionalEvaluatedAttribute<float>("h", prefix, node, styleNode,
                                                                  shared.numericConstants, most);
    if (!x && !y && !w && !h)
        return;
    const juce::Rectangle<float> reference = GetReferenceBounds();
    const float left = x.value_or(0.0f);
    const float top = y.value_or(0.0f);
    SetRelativeArea(
        {left, top, w.value_or(reference.getWidth() - left), h.value_or(reference.getHeight() - top)});
}

const IDrawable* IDrawable::FindBoundsHolder() const
{
    for (const IDrawable* d = this; d != nullptr; d = d->m_parent)
    {
        if (d->m_bounds)
            return d;
    }
    return nullptr;
}

juce::Rectangle<float> IDrawable::GetReferenceBounds() const
{
    const IDrawable* holder = FindBoundsHolder();
    return holder != nullptr ? *holder->m_bounds : juce::Rectangle<float>();
}

juce::Rectangle<float> IDrawable::GetRelativeAreaOrDefault() const
{
    for (const IDrawable* d = this; d != nullptr; d = d->m_parent)
    {
        if (d->m_relativeArea)
            return *d->m_relativeArea;
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

juce::Rectangle<float> IDrawable::GetArea() const
{
    if (m_absoluteArea)
        return *m_absoluteArea;
    const juce::Rectangle<float> r = GetRelativeAreaOrDefault();
    const juce::Rectangle<float> reference = GetReferenceBounds();
    const float w = reference.getWidth();
    const float h = reference.getHeight();
    return {r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h};
}

float IDrawable::GetUIScale() const
{
    for (const IDrawable* d = this; d != nullptr; d = d->m_parent)
    {
        if (d->m_context != nullptr)
            return d->m_context->GetUIScale();
    }
    return 1.0f;
}

void IDrawable::RequestRepaint()
{
    for (IDrawable* d = this; d != nullptr; d = d->m_parent)
    {
        if (d->m_repaintHandler != nullptr)
        {
            d->m_repaintHandler->RepaintDrawable(*this);
            return;
        }
    }
}

} // namespace Corvane::JuceCorvaneLib
