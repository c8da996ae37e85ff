#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A smart component flagged as OpenGL-rendered whose own OpenGL pass draws nothing: it marks a
// subtree that takes part in the root view's OpenGL frame (and may be frozen into an image).
class BlurableComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit BlurableComponent(const std::string& name);

    void RenderOpenGLWithinParentContext() override {}
    void OnOpenGLContextClosing() override;
    // Its own flag while it has no children; otherwise whether any child, shown or not, has
    // OpenGL content.
    bool HasChildRenderedWithinParentContext() const override;
};

} // namespace Corvane::JuceCorvaneLib
