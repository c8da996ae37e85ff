#pragma once

#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"

#include <memory>

namespace juce
{
class OpenGLContext;
class OpenGLFrameBuffer;
} // namespace juce

namespace Corvane::JuceCorvaneLib
{

// The cached image of an OpenGL-rendered component: it keeps the software painting of the
// component's subtree in a frame buffer, collects the areas JUCE invalidates (and passes them on
// to the parent) and paints nothing when JUCE paints the parent in software.
class OpenGLRenderedSmartComponent::CachedTexture : public juce::CachedComponentImage
{
public:
    explicit CachedTexture(juce::Component& owner);
    ~CachedTexture() override;

    void paint(juce::Graphics&) override {}
    // The whole component (nothing for an empty one); the repaint goes on to the parent.
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    // Releases the frame buffer when an OpenGL context is current on this thread.
    void releaseResources() override;

    // Render thread: (re)creates the frame buffer at the owner's size times the scale, repaints
    // the dirty region into it and answers its texture id; 0 when it cannot be made.
    unsigned int Update(juce::OpenGLContext& context, float scale);

    const juce::RectangleList<int>& GetDirtyRegion() const { return dirty; }
    const juce::OpenGLFrameBuffer* GetFrameBuffer() const { return frameBuffer.get(); }

    // The frame buffer's size for a component size at a rendering scale (truncated).
    static juce::Point<int> ScaledSize(int width, int height, float scale);
    // A dirty rectangle in frame-buffer pixels: edges scaled outward to whole pixels, saturated.
    static juce::Rectangle<int> ScaledRectangle(const juce::Rectangle<int>& area, float scale);

private:
    juce::Component& owner;
    juce::RectangleList<int> dirty;
    std::unique_ptr<juce::OpenGLFrameBuffer> frameBuffer;
};

} // namespace Corvane::JuceCorvaneLib
