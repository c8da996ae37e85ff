#pragma once

#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"

#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class CorvaneContext;
}

namespace Corvane::JuceCorvaneLib
{

// Blurs what a widget draws into an area of its OpenGL view with two shader passes (one per
// axis) and composites the result at that area; the glow multiplier turns it into a glow. Used
// by one widget on the render thread; the frame buffers live while the area keeps its size.
class OpenGLGraphicalUtility::GaussianBlur
{
public:
    GaussianBlur(float sigma = 0.0f, float glowMultiplier = 1.0f);
    ~GaussianBlur();
    GaussianBlur(const GaussianBlur&) = delete;
    GaussianBlur& operator=(const GaussianBlur&) = delete;

    // Renders `draw` into the first frame buffer, blurs it vertically into the second and
    // horizontally into the current target at the area. Nothing for a null context.
    void Apply(DeclarativeUI::CorvaneContext* context, const juce::Rectangle<float>& area,
               const DrawFunction& draw);
    // Releases both frame buffers (the context must be current).
    void Release();

    // The "sigma" the passes receive: sigma at the context's UI scale.
    float GetScaledSigma(const DeclarativeUI::CorvaneContext& context) const;
    // The pixel size of the frame buffers for an area (its size truncated).
    static juce::Point<int> FrameBufferSize(const juce::Rectangle<float>& area);

    const juce::OpenGLFrameBuffer* GetFirstFrameBuffer() const { return first.get(); }
    const juce::OpenGLFrameBuffer* GetSecondFrameBuffer() const { return second.get(); }

    float sigma;
    float glowMultiplier;

private:
    void EnsureFrameBuffer(std::unique_ptr<juce::OpenGLFrameBuffer>& buffer,
                           DeclarativeUI::CorvaneContext& context, const juce::Rectangle<float>& area);
    void SetPassUniforms(DeclarativeUI::CorvaneContext& context, const char* sizeName, float size) const;

    std::unique_ptr<juce::OpenGLFrameBuffer> first;
    std::unique_ptr<juce::OpenGLFrameBuffer> second;
    juce::Rectangle<float> lastArea;
};

} // namespace Corvane::JuceCorvaneLib
