#pragma once

#include "jucecorvanelib/src/graphics/DrawableShape.h"

#include <memory>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib
{

class ComponentFXStack;

// What the component effects and the stateful colours ask of the component they belong to. The
// smart component implements it; tests use a small owner of their own.
class IComponentFXOwner
{
public:
    virtual ~IComponentFXOwner() = default;

    // The outline of the skin the owner paints now (normal, hover or disabled state), and that
    // outline shrunk by the border thickness.
    virtual DrawableShape GetFXOutline() const = 0;
    virtual DrawableShape GetFXInnerOutline() const = 0;
    // The UI scale of the owner's rendering context; 1 without one.
    virtual float GetFXUIScale() const = 0;
    // The owner as a JUCE component: its bounds in its parent, its enablement (with its ancestors')
    // and the registration of the effects as its component listeners.
    virtual juce::Component& GetFXComponent() = 0;
    virtual const juce::Component& GetFXComponent() const = 0;
    // The mouse is over the owner itself, or its hover is forced.
    virtual bool IsFXOwnerHovered() const = 0;
    // The owner's effect stack; empty until a layout declares an effect or a stack is copied onto it.
    virtual std::unique_ptr<ComponentFXStack>& GetFXStack() = 0;
};

} // namespace Corvane::JuceCorvaneLib
