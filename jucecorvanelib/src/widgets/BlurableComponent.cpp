#include "jucecorvanelib/src/widgets/BlurableComponent.h"

namespace Corvane::JuceCorvaneLib
{

BlurableComponent::BlurableComponent(const std::string& name) : SmartComponent(name)
{
    renderedWithinParentContext = true;
}

void BlurableComponent::OnOpenGLContextClosing()
{
    for (const ChildEntry& entry : GetSmartChildren())
    {
        if (entry.child != nullptr)
            entry.child->OnOpenGLContextClosing();
    }
}

bool BlurableComponent::HasChildRenderedWithinParentContext() const
{
    const auto& children = GetSmartChildren();
    if (children.empty())
        return IsRenderedWithinParentContext();
    for (const ChildEntry& entry : children)
    {
        if (entry.child != nullptr && entry.child->HasChildRenderedWithinParentContext())
            return true;
    }
    return false;
}

} // namespace Corvane::JuceCorvaneLib
