#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <atomic>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A smart component whose whole subtree is painted by the usual juce::Graphics code, but into an
// OpenGL frame buffer that is repainted only where it was invalidated and drawn as one textured
// quad in the root view's OpenGL pass. The base of top-level panels, popups and glows. Without
// an OpenGL context it paints as a plain component.
class OpenGLRenderedSmartComponent : public DeclarativeUI::SmartComponent
{
public:
    class CachedTexture;

    explicit OpenGLRenderedSmartComponent(const std::string& name);
    ~OpenGLRenderedSmartComponent() override;

    // Render thread, context current: the dirty part of the texture repainted, then the texture
    // drawn over the component's viewport between the two extra passes below.
    void RenderOpenGLWithinParentContext() override;
    // Message thread: installs a fresh cached texture (then the children get the call).
    void OnOpenGLContextCreated() override;
    // Releases the frame buffer when a context is current and removes the cached texture.
    void OnOpenGLContextClosing() override;
    void ApplyChildLayout() override;
    // Its content is software-painted; only its texture is drawn with OpenGL.
    bool HasChildRenderedWithinParentContext() const override { return false; }

    // Extra OpenGL content drawn before and after the texture (a glow under a panel).
    virtual void RenderOpenGLUnderTexture() {}
    virtual void RenderOpenGLOverTexture() {}

    CachedTexture* GetCachedTexture() const { return cachedTexture.load(); }

private:
    void RemoveCachedTexture();

    // Written on the message thread, read by the render thread under the message lock.
    std::atomic<CachedTexture*> cachedTexture{nullptr};
};

} // namespace Corvane::JuceCorvaneLib
