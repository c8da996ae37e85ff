#include "jucecorvanelib/src/graphics/GaussianBlur.h"

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"

#include <juce_opengl/juce_opengl.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using namespace juce::gl;

void TexturedQuad(unsigned int texture, float x, float y, float w, float h)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

OpenGLGraphicalUtility::GaussianBlur::GaussianBlur(float sigmaValue, float glow)
    : sigma(sigmaValue), glowMultiplier(glow)
{
}

OpenGLGraphicalUtility::GaussianBlur::~GaussianBlur()
{
    Release();
}

float OpenGLGraphicalUtility::GaussianBlur::GetScaledSigma(const DeclarativeUI::CorvaneContext& context) const
{
    return sigma * context.GetUIScale();
}

juce::Point<int> OpenGLGraphicalUtility::GaussianBlur::FrameBufferSize(const juce::Rectangle<float>& area)
{
    return {static_cast<int>(area.getWidth()), static_cast<int>(area.getHeight())};
}

void OpenGLGraphicalUtility::GaussianBlur::Release()
{
    for (auto* buffer : {&first, &second})
    {
        if (*buffer != nullptr && juce::OpenGLContext::getCurrentContext() != nullptr)
            (*buffer)->release();
        buffer->reset();
    }
}

void OpenGLGraphicalUtility::GaussianBlur::EnsureFrameBuffer(std::unique_ptr<juce::OpenGLFrameBuffer>& buffer,
                                                             DeclarativeUI::CorvaneContext& context,
                                                             const juce::Rectangle<float>& area)
{
    if (buffer != nullptr)
        return;
    juce::OpenGLContext* gl = context.GetOpenGLContext();
    if (gl == nullptr)
        gl = juce::OpenGLContext::getCurrentContext();
    buffer = std::make_unique<juce::OpenGLFrameBuffer>();
    if (gl == nullptr)
        return;
    // Initialising binds the window's frame buffer afterwards: the caller's target is bound again.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const juce::Point<int> size = FrameBufferSize(area);
    buffer->initialise(*gl, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void OpenGLGraphicalUtility::GaussianBlur::SetPassUniforms(DeclarativeUI::CorvaneContext& context,
                                                           const char* sizeName, float size) const
{
    juce::OpenGLShaderProgram* program = context.GetCachedProgram(context.GetProgramInUse());
    if (program == nullptr)
        return;
    program->setUniform(sizeName, size);
    program->setUniform("sourceTexture", static_cast<GLint>(0));
    program->setUniform("sigma", GetScaledSigma(context));
    program->setUniform("glowMultiplier", glowMultiplier);
}

void OpenGLGraphicalUtility::GaussianBlur::Apply(DeclarativeUI::CorvaneContext* context,
                                                 const juce::Rectangle<float>& area, const DrawFunction& draw)
{
    if (context == nullptr)
        return;
    const float w = area.getWidth();
    const float h = area.getHeight();
    if (w != lastArea.getWidth() || h != lastArea.getHeight())
        Release();

    EnsureFrameBuffer(first, *context, area);
    RenderIntoFrameBufferPreservingState(first.get(), draw);

    EnsureFrameBuffer(second, *context, area);
    RenderIntoFrameBufferPreservingState(second.get(),
                                         [&]
                                         {
                                             glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
                                             context->GetShaderProgram("common/ConvoBlurY");
                                             SetPassUniforms(*context, "height", h);
                                             TexturedQuad(first->getTextureID(), 0.0f, 0.0f, w, h);
                                             context->GetShaderProgram("common/Default");
                                         });

    context->GetShaderProgram("common/ConvoBlurX");
    SetPassUniforms(*context, "width", w);
    TexturedQuad(second->isValid() ? second->getTextureID() : 0u, area.getX(), area.getY(), w, h);
    context->GetShaderProgram("common/Default");
    lastArea = area;
}

} // namespace Corvane::JuceCorvaneLib
