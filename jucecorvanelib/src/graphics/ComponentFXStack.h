#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/graphics/IComponentFX.h"

#include <memory>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

class IComponentFXOwner;

// The ordered effects of one component, declared in its layout as "fx1", "fx2"…, each owned by the
// stack. Replacing or destroying a stack destroys its effects, last first.
class ComponentFXStack
{
public:
    ComponentFXStack();
    ~ComponentFXStack();
    ComponentFXStack(const ComponentFXStack&) = delete;
    ComponentFXStack& operator=(const ComponentFXStack&) = delete;

    // The stack that the element declares, or none when it has no "fx1" (or it resolves to empty).
    static std::unique_ptr<ComponentFXStack> CreateFromXML(IComponentFXOwner* owner,
                                                           const xml_tools::Node* node,
                                                           const xml_tools::Node* styleNode,
                                                           DeclarativeUI::BasicShared& shared);
    // Appends to the target's stack (made when it has none) a copy of every effect, bound to the target.
    void CopyTo(IComponentFXOwner* target) const;

    void Add(std::unique_ptr<IComponentFX> effect);
    const std::vector<std::unique_ptr<IComponentFX>>& GetEffects() const { return m_effects; }

private:
    std::vector<std::unique_ptr<IComponentFX>> m_effects;
};

} // namespace Corvane::JuceCorvaneLib
