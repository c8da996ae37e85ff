// OpenGL side of smart components: joining the drawing context of the tree, rendering the
// in-context widgets inside the root view's frame, and rendering a component into an image.
//
// RenderOpenGL runs on the render thread and walks the tree: the root view runs that walk only
// while it holds the message lock, and the flags it reads that the message thread writes
// (frozenInImage, bufferedImageDirty, ancestorFrozen, the context's in-context flag) are atomic.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartChildOpenGL.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using namespace juce::gl;

void EnableBlending()
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
}

template <typename F> void ForEachSmartChild(juce::Component& parent, F&& f)
{
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        if (auto* child = dynamic_cast<SmartComponent*>(parent.getChildComponent(i)))
            f(*child);
    }
}

} // namespace

void SmartComponent::InitOpenGLRendering()
{
    if (const SmartComponent* parent = FindSmartParent())
        SetContext(parent->GetCorvaneContext());
    UpdateContextUsage();
}

void SmartComponent::UpdateContextUsage()
{
    if (CorvaneContext* context = GetContext())
        context->MarkUsedInContext(IsRenderedWithinParentContext());
}

void SmartComponent::SetContext(Context* context)
{
    CvDrawable::SetContext(context);
    for (const auto& drawable : extraDrawables)
        drawable->SetContext(context);
}

void SmartComponent::OnOpenGLContextCreated()
{
    ForEachSmartChild(*this, [](SmartComponent& child) { child.OnOpenGLContextCreated(); });
}

void SmartComponent::OnOpenGLContextClosing()
{
    ForEachSmartChild(*this, [](SmartComponent& child) { child.OnOpenGLContextClosing(); });
}

bool SmartComponent::HasChildRenderedWithinParentContext() const
{
    if (IsRenderedWithinParentContext())
        return true;
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        const auto* child = dynamic_cast<const SmartComponent*>(getChildComponent(i));
        if (child != nullptr && child->isVisible() && child->HasChildRenderedWithinParentContext())
            return true;
    }
    return false;
}

void SmartComponent::TriggerOpenGLRepaint()
{
    if (!isShowing())
        return;
    if (CorvaneContext* context = GetCorvaneContext();
        context != nullptr && context->GetOpenGLContext() != nullptr)
        context->GetOpenGLContext()->triggerRepaint();
}

void SmartComponent::RenderOpenGL(juce::Point<int> origin)
{
    RefreshAncestorFrozen();
    CorvaneContext* context = GetCorvaneContext();
    if (frozenInImage.load() || ancestorFrozen.load() || context == nullptr)
        return;
    if (IsRenderedWithinParentContext())
        RenderOpenGLWithinParentContext();

    juce::Component* root = context->GetOwner();
    if (root == nullptr)
    {
        ForEachSmartChild(*this,
                          [origin](SmartComponent& child)
                          {
                              if (child.isVisible())
                                  child.RenderOpenGL(origin + child.getPosition());
                          });
        return;
    }

    ForEachSmartChild(*this, [&](SmartComponent& child)
                      { RenderSmartChildOpenGL(*this, child, child.getBounds(), origin); });

    if (juce::Colour(openGLOverlayColour).getAlpha() != 0)
    {
        context->ApplyViewportAndScissor();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, getWidth(), 0.0, getHeight(), -1.0, 1.0);
        EnableBlending();
        const juce::Colour colour(openGLOverlayColour);
        glColor4f(colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(),
                  colour.getFloatAlpha());
        glBegin(GL_QUADS);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(static_cast<float>(getWidth()), 0.0f);
        glVertex2f(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
        glVertex2f(0.0f, static_cast<float>(getHeight()));
        glEnd();
    }
}

void RenderSmartChildOpenGL(const SmartComponent& parent, SmartComponent& child, juce::Rectangle<int> bounds,
                            juce::Point<int> origin)
{
    CorvaneContext* context = parent.GetCorvaneContext();
    juce::Component* root = context != nullptr ? context->GetOwner() : nullptr;
    if (!child.isVisible())
        return;
    if (root == nullptr)
    {
        child.RenderOpenGL(origin + bounds.getPosition());
        return;
    }
    const int rootHeight = root->getHeight();
    const juce::Rectangle<int> box =
        bounds.toFloat().transformedBy(context->GetTransform()).getSmallestIntegerContainer() + origin;
    context->PushViewportAndScissor(
        {box.getX(), rootHeight - box.getBottom(), box.getWidth(), box.getHeight()});
    const juce::AffineTransform childTransform = child.getTransform();
    const bool transformed = !childTransform.isIdentity();
    const bool rotated = transformed && child.rotation != 0.0f;
    if (rotated)
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        const float halfW = static_cast<float>(box.getWidth()) * 0.5f;
        const float halfH = static_cast<float>(box.getHeight()) * 0.5f;
        glTranslatef(halfW, halfH, 0.0f);
        glRotatef(-child.rotation, 0.0f, 0.0f, 1.0f);
        glTranslatef(childTransform.getTranslationX() - halfW, childTransform.getTranslationY() - halfH,
                     0.0f);
    }
    else if (transformed)
    {
        context->SetTransform(childTransform.followedBy(context->GetTransform()));
    }
    const juce::Rectangle<int>& viewport = context->GetViewportStack().back();
    const bool inContext = child.IsRenderedWithinParentContext();
    if (viewport.getWidth() > 0 && viewport.getHeight() > 0)
    {
        if (inContext)
        {
            context->ApplyViewportAndScissor();
            glEnable(GL_LINE_SMOOTH);
            EnableBlending();
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
        }
        child.RenderOpenGL(box.getPosition());
    }
    if (rotated)
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    else if (transformed && !childTransform.isSingularity())
    {
        context->SetTransform(childTransform.inverted().followedBy(context->GetTransform()));
    }
    context->PopViewportAndScissor();
    if (inContext)
        context->ApplyViewportAndScissor();
}

juce::Image SmartComponent::RenderToImage()
{
    const juce::Point<int> onScreen = localPointToGlobal(juce::Point<int>());
    const juce::Displays::Display* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(onScreen, false);
    if (display == nullptr)
        return {};
    const float displayScale = static_cast<float>(display->scale);
    const juce::Image snapshot = createComponentSnapshot(getLocalBounds(), true, displayScale);
    juce::Image result(juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
    juce::Graphics g(result);

    CorvaneContext* context = GetCorvaneContext();
    juce::OpenGLContext* gl = context != nullptr ? context->GetOpenGLContext() : nullptr;
    bool madeCurrent = false;
    if (gl != nullptr)
    {
        if (!gl->isActive())
            madeCurrent = gl->makeActive();
        context->PushViewportAndScissor(getLocalBounds());
        context->ApplyViewportAndScissor();
    }

    // The OpenGL background that a root view paints below its snapshot comes with the root view.
    g.drawImageAt(snapshot, 0, 0);

    if (gl != nullptr && context->IsUsedInContext() && HasChildRenderedWithinParentContext())
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const int rootHeight =
            context->GetOwner() != nullptr ? context->GetOwner()->getHeight() : getHeight();
        if (isVisible())
            RenderOpenGL({0, std::max(rootHeight - getHeight(), 0)});
        context->ReadBackPixels();
        const juce::Image& pixels = context->GetReadBackImage();
        if (pixels.isValid())
            g.drawImageTransformed(
                pixels, juce::AffineTransform::verticalFlip(static_cast<float>(pixels.getHeight())));
    }

    if (gl != nullptr)
    {
        context->PopViewportAndScissor();
        if (madeCurrent)
            juce::OpenGLContext::deactivateCurrentContext();
    }
    return result;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
