#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// Copies a template component tree that a layout declared once into a new item of a dynamic
// list: the same kind of component for every node, with the template's bounds, skin attributes,
// extra drawables and children, each named with a prefix so that items do not collide.
class ComponentTreeCloner
{
public:
    // The clones are attached to the drawable context of `list` (may be null).
    explicit ComponentTreeCloner(DeclarativeUI::SmartComponent* list = nullptr) : owner(list) {}
    virtual ~ComponentTreeCloner() = default;

    // Throws what a constructor, a drawable copy or a child's layout hook throws; nothing is
    // left of a partial clone.
    std::unique_ptr<DeclarativeUI::SmartComponent>
    CloneComponentTree(const DeclarativeUI::SmartComponent& source, const std::string& prefix);

protected:
    // The kind of a source that no library kind matches; null gives a plain smart component.
    virtual std::unique_ptr<DeclarativeUI::SmartComponent>
    CreateItemComponent(const DeclarativeUI::SmartComponent&, const std::string&)
    {
        return nullptr;
    }

private:
    DeclarativeUI::SmartComponent* owner;
};

} // namespace Corvane::JuceCorvaneLib
