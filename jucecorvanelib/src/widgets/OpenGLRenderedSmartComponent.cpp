#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponentCachedTexture.h"

#include <juce_opengl/juce_opengl.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using namespace juce::gl;

template <typename F> void WithProjectionPushed(F&& f)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    f();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

} // namespace

OpenGLRenderedSmartComponent::OpenGLRenderedSmartComponent(const std::string& name) : SmartComponent(name)
{
    renderedWithinParentContext = true;
}

OpenGLRenderedSmartComponent::~OpenGLRenderedSmartComponent() = default;

void OpenGLRenderedSmartComponent::OnOpenGLContextCreated()
{
    SmartComponent::OnOpenGLContextCreated();
    auto texture = std::make_unique<CachedTexture>(*this);
    CachedTexture* installed = texture.get();
    setCachedComponentImage(texture.release());
    cachedTexture.store(dynamic_cast<CachedTexture*>(getCachedComponentImage()) == installed ? installed
                                                                                             : nullptr);
}

void OpenGLRenderedSmartComponent::OnOpenGLContextClosing()
{
    if (CachedTexture* texture = cachedTexture.load())
        texture->releaseResources();
    RemoveCachedTexture();
    SmartComponent::OnOpenGLContextClosing();
}

// Removing the image repaints the component, which only the message thread may do: from the
// render thread the removal is handed to it.
void OpenGLRenderedSmartComponent::RemoveCachedTexture()
{
    CachedTexture* texture = cachedTexture.exchange(nullptr);
    if (texture == nullptr)
        return;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        if (getCachedComponentImage() == texture)
            setCachedComponentImage(nullptr);
        return;
    }
    juce::MessageManager::callAsync(
        [self = juce::Component::SafePointer<OpenGLRenderedSmartComponent>(this), texture]
        {
            if (self != nullptr && self->getCachedComponentImage() == texture &&
                self->cachedTexture.load() == nullptr)
                self->setCachedComponentImage(nullptr);
        });
}

void OpenGLRenderedSmartComponent::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    if (CachedTexture* texture = cachedTexture.load())
        texture->invalidateAll();
}

void OpenGLRenderedSmartComponent::RenderOpenGLWithinParentContext()
{
    CachedTexture* texture = cachedTexture.load();
    if (texture == nullptr)
        return;
    WithProjectionPushed([this] { RenderOpenGLUnderTexture(); });

    glPushAttrib(GL_COLOR_BUFFER_BIT);
    DeclarativeUI::CorvaneContext* context = GetCorvaneContext();
    juce::OpenGLContext* gl = juce::OpenGLContext::getCurrentContext();
    const float scale = context != nullptr ? context->GetRenderScale() : 1.0f;
    if (gl != nullptr)
    {
        const unsigned int id = texture->Update(*gl, scale);
        if (id != 0)
        {
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_BLEND);
            if (context != nullptr)
            {
                context->ApplyViewportAndScissor();
                context->GetShaderProgram("common/Texture");
                if (auto* program = context->GetCachedProgram(context->GetProgramInUse()))
                    program->setUniform("texture0", 0);
            }
            glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
            OpenGLGraphicalUtility::DrawTexture(id, getWidth(), getHeight(), false, false);
            if (context != nullptr)
                context->GetShaderProgram("common/Default");
        }
    }
    glPopAttrib();
    WithProjectionPushed([this] { RenderOpenGLOverTexture(); });
}

} // namespace Corvane::JuceCorvaneLib
