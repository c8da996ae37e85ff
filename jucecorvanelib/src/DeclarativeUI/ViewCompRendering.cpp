// The root view on the render thread: the OpenGL context's hooks and the composition of a frame
// (see the class comment in ViewComp.h).

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewCompFrame.h"
#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponentCachedTexture.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using namespace juce::gl;

// Makes the frame buffer the given pixel size; answers whether it was (re)made.
bool EnsureFrameBuffer(std::unique_ptr<juce::OpenGLFrameBuffer>& buffer, juce::OpenGLContext& gl, int width,
                       int height, GLint target)
{
    if (buffer != nullptr && buffer->isValid() && buffer->getWidth() == width &&
        buffer->getHeight() == height)
        return false;
    if (buffer == nullptr)
        buffer = std::make_unique<juce::OpenGLFrameBuffer>();
    buffer->initialise(gl, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

// Draws a texture over the whole viewport.
void DrawFullTexture(GLuint texture)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void ViewComp::newOpenGLContextCreated()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    {
        std::lock_guard<std::mutex> lock(versionMutex);
        versionText = version != nullptr ? version : "";
    }
    contextCreated.store(true);
    contextReady.signal();
}

void ViewComp::openGLContextClosing()
{
    // The message thread waits in the detach meanwhile: the tree does not change under this.
    OnOpenGLContextClosing();
    ReleaseFrameBuffers();
    renderingContext->ReleaseShaderPrograms();
    firstFrameRendered.store(false);
}

void ViewComp::ReleaseFrameBuffers()
{
    for (auto* buffer : {&frame->composed, &frame->tree})
    {
        if (*buffer != nullptr)
            (*buffer)->release();
        buffer->reset();
    }
    std::lock_guard<std::mutex> lock(frame->dirtyMutex);
    frame->allDirty = true;
}

void ViewComp::InvalidateComposedTree()
{
    {
        std::lock_guard<std::mutex> lock(frame->dirtyMutex);
        frame->allDirty = true;
    }
    RequestFrame();
}

void ViewComp::renderOpenGL()
{
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (detaching.load() || awaitingContext.load())
        return;
    if (!renderingEnabled.load())
    {
        DrawLastFrame(target);
        return;
    }
    if (!renderLock.tryEnter())
    {
        repeatedFrames.fetch_add(1);
        DrawLastFrame(target);
        return;
    }
    if (isVisible() && !frozenInImage.load() && GetCorvaneContext() != nullptr)
        ComposeFrame(target);
    renderLock.exit();
    DrawLastFrame(target);
}

bool ViewComp::ComposeFrame(int target)
{
    juce::OpenGLContext* gl = juce::OpenGLContext::getCurrentContext();
    if (gl == nullptr || baseView == nullptr || baseView->getWidth() <= 0 || baseView->getHeight() <= 0)
        return false;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0)
        return false;
    CorvaneContext& context = *renderingContext;

    const auto now = std::chrono::steady_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastFrameTime).count() / 1000;
    elapsedRenderTime += static_cast<float>(micros) * 1e-6f;
    lastFrameTime = now;
    context.SetTime(elapsedRenderTime);
    context.SetTransform(juce::AffineTransform());
    const float scale = static_cast<float>(gl->getRenderingScale());
    if (scale > 0.0f && scale != context.GetRenderScale())
        context.SetRenderScale(scale);
    float displayScale = 1.0f;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        displayScale = std::max(displayScale, static_cast<float>(display.scale));
    if (displayScale > 0.0f && displayScale != context.GetDisplayScale())
        context.SetDisplayScale(displayScale);

    // The tree's software painting, kept between frames: repainted where it was invalidated, and
    // entirely after a size change and until the first frame is on screen.
    bool repaintAll = EnsureFrameBuffer(frame->composed, *gl, width, height, target);
    repaintAll = EnsureFrameBuffer(frame->tree, *gl, width, height, target) || repaintAll;
    repaintAll = repaintAll || baseView->ShouldPaintInSoftware();
    juce::RectangleList<int> dirty;
    {
        std::lock_guard<std::mutex> lock(frame->dirtyMutex);
        repaintAll = repaintAll || frame->allDirty;
        dirty.swapWith(frame->dirty);
        frame->allDirty = false;
    }
    if (repaintAll)
        dirty = juce::RectangleList<int>(baseView->getLocalBounds());
    const float pixelScale = static_cast<float>(width) / static_cast<float>(baseView->getWidth());
    if (!dirty.isEmpty())
    {
        juce::RectangleList<int> pixels;
        for (const auto& area : dirty)
            pixels.add(OpenGLRenderedSmartComponent::CachedTexture::ScaledRectangle(area, pixelScale));
        glBindFramebuffer(GL_FRAMEBUFFER, frame->tree->getFrameBufferID());
        glViewport(0, 0, width, height);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        for (const auto& r : pixels)
        {
            glScissor(r.getX(), height - r.getBottom(), r.getWidth(), r.getHeight());
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        {
            auto graphicsContext =
                juce::createOpenGLGraphicsContext(*gl, frame->tree->getFrameBufferID(), width, height);
            juce::Graphics g(*graphicsContext);
            g.reduceClipRegion(pixels);
            g.addTransform(juce::AffineTransform::scale(pixelScale));
            baseView->paintEntireComponent(g, false);
        }
        OpenGLGraphicalUtility::ResetStateAfterJucePainting();
    }

    // 1. Opaque black and the OpenGL background.
    glBindFramebuffer(GL_FRAMEBUFFER, frame->composed->getFrameBufferID());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    RenderOpenGLBackground();

    // 2. The software painting (premultiplied alpha).
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawFullTexture(frame->tree->getTextureID());

    // 3. The tree's OpenGL pass.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    context.PushViewportAndScissor({0, 0, getWidth(), getHeight()});
    glEnable(GL_SCISSOR_TEST);
    context.ApplyViewportAndScissor();
    RenderOpenGL({0, 0});
    context.ApplyViewportAndScissor();
    context.PopViewportAndScissor();
    context.GetShaderProgram("common/Default");
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    firstFrameRendered.store(true);
    composedFrames.fetch_add(1);
    return true;
}

void ViewComp::DrawLastFrame(int target)
{
    const auto& composed = frame->composed;
    if (composed == nullptr || !composed->isValid())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, composed->getWidth(), composed->getHeight());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    DrawFullTexture(composed->getTextureID());
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
