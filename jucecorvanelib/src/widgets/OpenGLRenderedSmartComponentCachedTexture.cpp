#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponentCachedTexture.h"

#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using namespace juce::gl;

int Saturated(double value)
{
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

OpenGLRenderedSmartComponent::CachedTexture::CachedTexture(juce::Component& ownerComponent)
    : owner(ownerComponent)
{
}

// Without a current context the frame buffer object is dropped without a GL release.
OpenGLRenderedSmartComponent::CachedTexture::~CachedTexture() = default;

bool OpenGLRenderedSmartComponent::CachedTexture::invalidateAll()
{
    dirty.clear();
    if (owner.getWidth() > 0 && owner.getHeight() > 0)
        dirty.add(owner.getLocalBounds());
    return true;
}

bool OpenGLRenderedSmartComponent::CachedTexture::invalidate(const juce::Rectangle<int>& area)
{
    dirty.add(area);
    return true;
}

void OpenGLRenderedSmartComponent::CachedTexture::releaseResources()
{
    if (frameBuffer != nullptr && juce::OpenGLContext::getCurrentContext() != nullptr)
    {
        frameBuffer->release();
        frameBuffer.reset();
    }
}

juce::Point<int> OpenGLRenderedSmartComponent::CachedTexture::ScaledSize(int width, int height, float scale)
{
    return {static_cast<int>(scale * static_cast<float>(width)),
            static_cast<int>(scale * static_cast<float>(height))};
}

juce::Rectangle<int>
OpenGLRenderedSmartComponent::CachedTexture::ScaledRectangle(const juce::Rectangle<int>& area, float scale)
{
    const double s = scale;
    const int left = Saturated(std::floor(area.getX() * s));
    const int top = Saturated(std::floor(area.getY() * s));
    const int right = Saturated(std::ceil(static_cast<double>(area.getRight()) * s));
    const int bottom = Saturated(std::ceil(static_cast<double>(area.getBottom()) * s));
    return juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom);
}

unsigned int OpenGLRenderedSmartComponent::CachedTexture::Update(juce::OpenGLContext& context, float scale)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const auto rebindPrevious = [previous]
    { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)); };

    const bool created = frameBuffer == nullptr;
    if (created)
        frameBuffer = std::make_unique<juce::OpenGLFrameBuffer>();
    const juce::Point<int> size = ScaledSize(owner.getWidth(), owner.getHeight(), scale);
    if (created || !frameBuffer->isValid() || frameBuffer->getWidth() != size.x ||
        frameBuffer->getHeight() != size.y)
    {
        const bool made = size.x > 0 && size.y > 0 && frameBuffer->initialise(context, size.x, size.y);
        rebindPrevious();
        if (!made)
            return 0;
        invalidateAll();
    }

    if (!dirty.isEmpty())
    {
        juce::RectangleList<int> pixels;
        for (const auto& area : dirty)
            pixels.add(ScaledRectangle(area, scale));
        const int fbHeight = frameBuffer->getHeight();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->getFrameBufferID());
        for (const auto& r : pixels)
        {
            glScissor(r.getX(), fbHeight - (r.getY() + r.getHeight()), r.getWidth(), r.getHeight());
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        rebindPrevious();
        {
            auto graphicsContext = juce::createOpenGLGraphicsContext(context, frameBuffer->getFrameBufferID(),
                                                                     frameBuffer->getWidth(), fbHeight);
            juce::Graphics g(*graphicsContext);
            g.reduceClipRegion(pixels);
            g.addTransform(juce::AffineTransform::scale(scale));
            owner.paintEntireComponent(g, false);
        }
        OpenGLGraphicalUtility::ResetStateAfterJucePainting();
        rebindPrevious();
        dirty.clear();
    }
    return frameBuffer->getTextureID();
}

} // namespace Corvane::JuceCorvaneLib
