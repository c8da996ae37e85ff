#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesHolder.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
class CorvaneContext;
} // namespace DeclarativeUI

// Interface of every paintable element of the declarative UI: it knows the area it paints inside
// the reference bounds of its component and inherits what it leaves unset from its parent, so
// that skins, styles and states share values without copying them.
class IDrawable : public DeclarativeUI::AttributesHolder
{
public:
    // Receives the repaint requests of the drawables whose chain leads to it (the owning component).
    class RepaintHandler
    {
    public:
        virtual ~RepaintHandler() = default;
        virtual void RepaintDrawable(IDrawable& changed) = 0;
    };

    using Node = xml_tools::Node;
    using Shared = DeclarativeUI::BasicShared;
    using Context = DeclarativeUI::CorvaneContext;

    explicit IDrawable(std::string title = std::string());
    ~IDrawable() override;
    IDrawable(const IDrawable&) = default;
    IDrawable& operator=(const IDrawable&) = default;

    // Paints into g in the local coordinates of the component, origin (0, 0).
    virtual void Draw(juce::Graphics& g) const = 0;
    // Reads the drawable's attributes (prefix + name) from a layout element and its style element.
    virtual void InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                             const std::string& prefix, bool readBounds) = 0;
    // Reads prefix + "x", "y", "w", "h" and sets the area from them.
    virtual void LoadBoundsAttributes(const Node* node, const Node* styleNode, Shared& shared,
                                      const std::string& prefix);
    virtual void SetBounds(const juce::Rectangle<float>& bounds);
    // The area in pixels; kept relative to the reference size when one is known.
    virtual void SetRelativeArea(const juce::Rectangle<float>& area);
    virtual void SetParent(IDrawable* parent);
    virtual IDrawable* GetParent() const;
    virtual void SetContext(Context* context);
    virtual void SetRepaintHandler(RepaintHandler* handler);

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Inherited placement: the first drawable of the parent chain that has the value.
    juce::Rectangle<float> GetReferenceBounds() const;
    juce::Rectangle<float> GetRelativeAreaOrDefault() const;
    // The painted area in pixels, relative to the reference rectangle's top-left corner.
    juce::Rectangle<float> GetArea() const;
    // The UI scale of the first context of the chain; 1 without one.
    float GetUIScale() const;
    // Sends this drawable to the first repaint handler of the chain.
    void RequestRepaint();

    const std::optional<juce::Rectangle<float>>& GetOwnBounds() const { return m_bounds; }
    const std::optional<juce::Rectangle<float>>& GetOwnRelativeArea() const { return m_relativeArea; }
    const std::optional<juce::Rectangle<float>>& GetOwnAbsoluteArea() const { return m_absoluteArea; }
    Context* GetContext() const { return m_context; }
    RepaintHandler* GetRepaintHandler() const { return m_repaintHandler; }

protected:
    // The first drawable of the chain, this one included, that has bounds; null when none has.
    const IDrawable* FindBoundsHolder() const;
    // Stores an area given in pixels against the nearest reference size of the chain.
    void StoreArea(const juce::Rectangle<float>& area);
    // Stores the value and requests a repaint, unless the same value is set already.
    template <typename T> void SetOptional(std::optional<T>& slot, const T& value)
    {
        if (slot.has_value() && *slot == value)
            return;
        slot = value;
        RequestRepaint();
    }

    IDrawable* m_parent = nullptr;
    RepaintHandler* m_repaintHandler = nullptr;
    Context* m_context = nullptr;
    std::string m_title;
    std::optional<juce::Rectangle<float>> m_bounds;
    std::optional<juce::Rectangle<float>> m_relativeArea;
    std::optional<juce::Rectangle<float>> m_absoluteArea;
};

// The first drawable of a layer's chain (this one, then the parents of the same class) that
// holds the member `has` tells about; null when none does.
template <typename T, typename Has> const T* FindInChain(const T* start, Has has)
{
    for (const T* drawable = start; drawable != nullptr;
         drawable = dynamic_cast<const T*>(drawable->GetParent()))
    {
        if (has(*drawable))
            return drawable;
    }
    return nullptr;
}

} // namespace Corvane::JuceCorvaneLib
