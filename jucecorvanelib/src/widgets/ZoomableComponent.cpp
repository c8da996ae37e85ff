#include "jucecorvanelib/src/widgets/ZoomableComponent.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartChildOpenGL.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/ZoomableHeader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

ZoomableComponent::ZoomableComponent(const std::string& name, const std::string& attachedName_, bool zooming_,
                                     bool stretchWidth_, bool buttonCombos_, bool useKeyboard_)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"),
      viewport(std::make_unique<CorvaneViewport>(name + "Viewport")), attachedName(attachedName_),
      zooming(zooming_), stretchWidth(stretchWidth_), buttonCombos(buttonCombos_), useKeyboard(useKeyboard_)
{
    RegisterSignal("IsScrolling", DeclarativeUI::e_void_int, &isScrollingSignal);
    RegisterSlot<void(int)>("ChildDraggedY", DeclarativeUI::e_void_int, [this](int y) { ChildDraggedY(y); });
    RegisterSlot<void()>("ScrollToTopLeft", DeclarativeUI::e_void_void, [this] { ScrollToTopLeft(); });
    RegisterSlot<void()>("ScrollToBottomRight", DeclarativeUI::e_void_void,
                         [this] { ScrollToBottomRight(); });
    RegisterSlot<void(double, double)>("ScrollToProportion", DeclarativeUI::e_void_double_double,
                                       [this](double x, double y) { ScrollToProportion(x, y); });
    viewport->AddListener(this);
    viewport->setWantsKeyboardFocus(useKeyboard);
}

ZoomableComponent::~ZoomableComponent()
{
    stopTimer(kScrollEndTimer);
    stopTimer(kAutoScrollTimer);
    for (ZoomableHeader* header : headers)
    {
        viewport->RemoveListener(header);
        header->ForgetContainer();
    }
    viewport->RemoveListener(this);
    // The attached child belongs to the smart children; the viewport only shows it.
    viewport->setViewedComponent(nullptr, false);
}

SmartComponent* ZoomableComponent::GetAttachedChild() const
{
    return FindChild(attachedName, false);
}

std::unique_ptr<ZoomableComponent> ZoomableComponent::Create(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node& node = request.node;
    DeclarativeUI::SShared& shared = request.shared;
    const std::string& name = request.name;
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    xml_tools::require_attribute(XMLUtils::GetAttribute("attached_comp", &node, style), SL_SOURCE_FILE,
                                 __LINE__, "attached_comp", name);
    const std::string attached = *XMLUtils::GetResolvedAttribute(shared, "attached_comp", &node, style);
    if (auto controller = XMLUtils::GetResolvedAttribute(shared, "controller_comp", &node, style);
        controller && !controller->empty())
        throw CException("Zoomable " + name + " uses deprecated attribute controller_comp", SL_SOURCE_FILE,
                         __LINE__);
    const bool zooming = XMLUtils::GetBoolAttribute("zooming", &node, style, true, constants);
    const bool stretch = XMLUtils::GetBoolAttribute("stretch-width", &node, style, false, constants);
    const bool adaptHeight =
        XMLUtils::GetBoolAttribute("adapt-to-children-height", &node, style, false, constants);
    const bool adaptWidth =
        XMLUtils::GetBoolAttribute("adapt-to-children-width", &node, style, false, constants);
    if (adaptHeight && adaptWidth)
        throw CException(name + " : A zoomable comp can't adapt to children both width and height.",
                         SL_SOURCE_FILE, __LINE__);
    const bool combos = XMLUtils::GetBoolAttribute("button-combos", &node, style, true, constants);
    const bool keyboard = XMLUtils::GetBoolAttribute("use-keyboard", &node, style, true, constants);
    auto container = std::make_unique<ZoomableComponent>(name, attached, zooming, stretch, combos, keyboard);
    container->SetZoomableAttributes(node, shared);
    return container;
}

void ZoomableComponent::SetZoomableAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    scrollXOnDrag = XMLUtils::GetBoolAttribute("scroll-x-on-drag", &node, style, scrollXOnDrag, constants);

    bool showVertical = true, showHorizontal = true;
    const std::string shown =
        XMLUtils::GetResolvedAttribute(shared, "show-scrollbar", &node, style).value_or("");
    if (shown == "vertical")
        showHorizontal = false;
    else if (shown == "horizontal")
        showVertical = false;
    else if (!shown.empty())
        showVertical = showHorizontal = XMLUtils::StringToBoolWithMacro(
            shown, {node.name(), node.name_size()}, "show-scrollbar", constants);
    const bool withoutBar = XMLUtils::GetBoolAttribute("scroll-without-bar", &node, style, true, constants);
    viewport->SetScrollBars(showVertical, showHorizontal, withoutBar, withoutBar && scrollXOnDrag);

    viewport->getVerticalScrollBar().setAutoHide(
        XMLUtils::GetBoolAttribute("v-scrollbar-autohide", &node, style, true, constants));
    viewport->getHorizontalScrollBar().setAutoHide(
        XMLUtils::GetBoolAttribute("h-scrollbar-autohide", &node, style, true, constants));

    const double width =
        XMLUtils::GetDoubleAttribute("scrollbar-width", &node, style, constants, scrollBarWidth);
    viewport->setScrollBarThickness(static_cast<int>(width));
    scrollBarWidth = width / GetScale();

    adaptToChildrenHeight =
        XMLUtils::GetBoolAttribute("adapt-to-children-height", &node, style, false, constants);
    maxHeight = XMLUtils::GetEvaluatedAttribute<int>("max-height", &node, style, 0, constants);
    adaptToChildrenWidth =
        XMLUtils::GetBoolAttribute("adapt-to-children-width", &node, style, false, constants);
    maxWidth = XMLUtils::GetEvaluatedAttribute<int>("max-width", &node, style, 0, constants);

    const auto colour = [&](const char* attribute, juce::uint32 fallback)
    {
        const auto* found = XMLUtils::GetAttribute(attribute, &node, style);
        return found != nullptr ? CvColour::GetColourFromAttribute(found, shared) : juce::Colour(fallback);
    };
    const juce::Colour thumb = colour("scrollbar-color", 0xff6b6b6fu);
    const juce::Colour background = colour("scrollbar-bg-color", 0x00ffffffu);
    for (juce::ScrollBar* bar : {&viewport->getVerticalScrollBar(), &viewport->getHorizontalScrollBar()})
    {
        bar->setColour(juce::ScrollBar::thumbColourId, thumb);
        bar->setColour(juce::ScrollBar::backgroundColourId, background);
    }
    defaultScrollX = XMLUtils::GetEvaluatedAttribute<int>("default-scroll-x", &node, style, 0, constants);
    defaultScrollY = XMLUtils::GetEvaluatedAttribute<int>("default-scroll-y", &node, style, 0, constants);
    forceScrollToEnd =
        XMLUtils::GetBoolAttribute("force-scroll-to-end", &node, style, forceScrollToEnd, constants);
    resizeOnlyOnScaleChange = XMLUtils::GetBoolAttribute("resize-comp-only-on-scale-factor-changed", &node,
                                                         style, resizeOnlyOnScaleChange, constants);
}

void ZoomableComponent::UpdateAfterChildrenLoading()
{
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        throw CException("ZoomableComponent " + GetTitle() + " : undefined attached_comp " + attachedName,
                         "UpdateAfterChildrenLoading", __LINE__);
    const int index = getIndexOfChildComponent(child);
    if (child->getParentComponent() != nullptr)
        child->getParentComponent()->removeChildComponent(child);
    viewport->setViewedComponent(child, false);
    viewport->setVisible(true);
    addChildComponent(viewport.get(), index);
    for (auto [name, button] : {std::pair{"h_zoom_in", &zoomIn}, std::pair{"h_zoom_out", &zoomOut}})
    {
        *button = FindChild(name, false);
        if (*button != nullptr)
        {
            (*button)->toFront(false);
            (*button)->AddListener(this);
        }
    }
}

void ZoomableComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared&)
{
    SetViewPositionClamped(defaultScrollX, defaultScrollY);
}

void ZoomableComponent::SetViewPositionClamped(int x, int y)
{
    if (viewport->getViewedComponent() != nullptr)
        viewport->setViewPosition(x, y);
}

void ZoomableComponent::ApplyChildLayout()
{
    const float keptX = fractionX, keptY = fractionY;
    const float s = GetScale();
    if (!resizeOnlyOnScaleChange || s != lastScale)
        SmartComponent::ApplyChildLayout();
    else
        UpdateDrawableBounds();
    lastScale = s;
    viewport->setBounds(getLocalBounds());
    viewport->setScrollBarThickness(static_cast<int>(s * scrollBarWidth));

    if (juce::Component* content = viewport->getViewedComponent())
    {
        const double rangeX = content->getWidth() - viewport->getMaximumVisibleWidth();
        const double rangeY = content->getHeight() - viewport->getMaximumVisibleHeight();
        const double fx = forceScrollToEnd ? getWidth() : keptX;
        const double fy = forceScrollToEnd ? getHeight() : keptY;
        const auto at = [](double range, double fraction)
        {
            const double product = range * fraction;
            return std::isfinite(product) ? std::max(0, static_cast<int>(std::lround(product))) : 0;
        };
        viewport->setViewPosition(at(rangeX, fx), at(rangeY, fy));
    }

    for (ZoomableHeader* header : headers)
    {
        switch (header->GetFixedEdge())
        {
        case ZoomableHeader::kTop:
            viewport->SetVerticalBarSpan(juce::Range<int>::withStartAndLength(
                header->getHeight(), viewport->getHeight() - header->getHeight()));
            break;
        case ZoomableHeader::kBottom:
            viewport->SetVerticalBarSpan(juce::Range<int>(0, viewport->getHeight() - header->getHeight()));
            break;
        case ZoomableHeader::kLeft:
            viewport->SetHorizontalBarSpan(juce::Range<int>::withStartAndLength(
                header->getWidth(), viewport->getWidth() - header->getWidth()));
            break;
        case ZoomableHeader::kRight:
            viewport->SetHorizontalBarSpan(juce::Range<int>(0, viewport->getWidth() - header->getWidth()));
            break;
        default:
            break;
        }
    }

    if (!stretchWidth && !adaptToChildrenHeight)
        return;
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        return;
    if (stretchWidth && child->getHeight() > 0)
    {
        const double a = static_cast<double>(child->getWidth()) / child->getHeight();
        if (lastChildAspect == -1.0 || lastChildAspect != a)
            aspectRatio = lastChildAspect = a;
        const int bar = viewport->isVerticalScrollBarShown() && viewport->isHorizontalScrollBarShown()
                            ? viewport->getVerticalScrollBar().getWidth()
                            : 0;
        const int w = getWidth() - bar;
        int h = static_cast<int>(w / aspectRatio);
        if (std::abs(h - getHeight()) <= 2)
            h = getHeight();
        child->setBounds(child->getX(), child->getY(), w, h);
        if (forceScrollToEnd)
            ScrollToBottomRight();
        if (child->getHeight() > 0)
            lastChildAspect = static_cast<double>(child->getWidth()) / child->getHeight();
    }
    AdaptToAttachedChild();
}

void ZoomableComponent::AdaptToAttachedChild()
{
    if (!adaptToChildrenHeight && !adaptToChildrenWidth)
        return;
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        return;
    const float s = GetScale();
    if (adaptToChildrenHeight)
    {
        const int n = std::min(child->getHeight(), static_cast<int>(static_cast<float>(maxHeight) * s));
        if (n == getHeight())
            return;
        SetHeight(n);
    }
    else
    {
        const int n = std::min(child->getWidth(), static_cast<int>(static_cast<float>(maxWidth) * s));
        if (n == getWidth())
            return;
        SetWidth(n);
    }
    // Keeps the parent's later layouts from undoing the adaptation.
    StoreRelativeBoundsInParent();
}

void ZoomableComponent::RecomputeFractions()
{
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        return;
    const float viewX = -static_cast<float>(child->getX());
    const float viewY = -static_cast<float>(child->getY());
    fractionX = viewX / static_cast<float>(child->getWidth() - viewport->getMaximumVisibleWidth());
    fractionY = viewY / static_cast<float>(child->getHeight() - viewport->getMaximumVisibleHeight());
}

void ZoomableComponent::OnViewportAreaChanged(const juce::Rectangle<int>& area)
{
    if (area.getWidth() == getWidth() && area.getHeight() == getHeight())
        return;
    RecomputeFractions();
    startTimer(kScrollEndTimer, kScrollEndMs);
    isScrollingSignal(1);
    scrolling = true;
}

void ZoomableComponent::ScrollAttachedChildBy(int axis, int delta)
{
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        return;
    if (axis == 1)
    {
        const int lowest = getWidth() - child->getWidth();
        child->setTopLeftPosition(std::max(lowest, std::min(0, child->getX() + delta)), child->getY());
    }
    else if (axis == 0)
    {
        const int lowest = getHeight() - child->getHeight();
        child->setTopLeftPosition(child->getX(), std::max(lowest, std::min(0, child->getY() + delta)));
    }
    RecomputeFractions();
}

void ZoomableComponent::AutoScroll(int x, int y, int border, int maximumSpeed)
{
    const juce::Point<int> view = viewport->getViewPosition();
    viewport->autoScroll(x - view.x, y - view.y, border, maximumSpeed);
}

void ZoomableComponent::timerCallback(int timerId)
{
    if (timerId == kScrollEndTimer)
    {
        if (scrolling)
        {
            isScrollingSignal(0);
            scrolling = false;
        }
        stopTimer(kScrollEndTimer);
        return;
    }
    if (timerId == kAutoScrollTimer)
    {
        stopTimer(kAutoScrollTimer);
        const juce::Point<int> before = viewport->getViewPosition();
        viewport->setViewPosition(before.x, before.y + autoScrollStep);
        if (viewport->getViewPosition() != before)
            startTimer(kAutoScrollTimer, 20);
    }
}

void ZoomableComponent::ChildDraggedY(int y)
{
    if (y <= 9 && autoScrollStep == 0)
    {
        autoScrollStep = -10;
        startTimer(kAutoScrollTimer, 500);
    }
    else if (y > getHeight() - 10)
    {
        if (autoScrollStep == 0)
        {
            autoScrollStep = 10;
            startTimer(kAutoScrollTimer, 500);
        }
        else
        {
            autoScrollStep = 0;
            stopTimer(kAutoScrollTimer);
        }
    }
    else if (autoScrollStep != 0)
    {
        autoScrollStep = 0;
        stopTimer(kAutoScrollTimer);
    }
}

void ZoomableComponent::ScrollToTopLeft()
{
    SetViewPositionClamped(0, 0);
}

void ZoomableComponent::ScrollToBottomRight()
{
    if (juce::Component* content = viewport->getViewedComponent())
        viewport->setViewPosition(std::max(0, content->getWidth() - viewport->getMaximumVisibleWidth()),
                                  std::max(0, content->getHeight() - viewport->getMaximumVisibleHeight()));
}

void ZoomableComponent::ScrollToProportion(double x, double y)
{
    juce::Component* content = viewport->getViewedComponent();
    if (content == nullptr)
        return;
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    viewport->setViewPosition(
        std::max(
            0, static_cast<int>(std::lround((content->getWidth() - viewport->getMaximumVisibleWidth()) * x))),
        std::max(0, static_cast<int>(
                        std::lround((content->getHeight() - viewport->getMaximumVisibleHeight()) * y))));
}

juce::Point<int> ZoomableComponent::ToScreen(const juce::MouseEvent& e) const
{
    return localPointToGlobal(getLocalPoint(e.eventComponent, e.getPosition()));
}

void ZoomableComponent::mouseDown(const juce::MouseEvent& e)
{
    mouseDownScreen = e.source.getScreenPosition();
    lastDrag = ToScreen(e);
    if (zooming && (!buttonCombos || e.mods.isCommandDown()))
    {
        juce::MouseInputSource source = e.source;
        source.enableUnboundedMouseMovement(true);
        zoomDragActive = true;
    }
}

void ZoomableComponent::ApplyZoomToChild(SmartComponent& child, double factor, double d, int anchor,
                                         bool vertical)
{
    if (vertical)
        child.setBounds(child.getX(), child.getY() - static_cast<int>(d * (anchor - child.getY())),
                        child.getWidth(),
                        std::max(getHeight(), static_cast<int>(factor * child.getHeight())));
    else
        child.setBounds(child.getX() - static_cast<int>(d * (anchor - child.getX())), child.getY(),
                        std::max(getWidth(), static_cast<int>(factor * child.getWidth())), child.getHeight());
}

void ZoomableComponent::mouseDrag(const juce::MouseEvent& e)
{
    const juce::Point<int> p = ToScreen(e);
    if (zoomDragActive)
    {
        if (SmartComponent* child = GetAttachedChild())
        {
            const double dy = p.y - lastDrag.y;
            const bool vertical = buttonCombos && e.mods.isShiftDown();
            const double d = vertical ? dy / child->getHeight() : dy / getHeight();
            const int anchor =
                static_cast<int>(std::lround(vertical ? e.getMouseDownY() : e.getMouseDownX()));
            ApplyZoomToChild(*child, 1.0 + d, d, anchor, vertical);
        }
    }
    if (scrollXOnDrag && !e.mods.isShiftDown() && !(buttonCombos && zoomDragActive))
    {
        const juce::Point<int> view = viewport->getViewPosition();
        viewport->setViewPosition(view.x + lastDrag.x - p.x, view.y);
    }
    lastDrag = p;
}

void ZoomableComponent::mouseUp(const juce::MouseEvent& e)
{
    if (zoomDragActive)
    {
        juce::MouseInputSource source = e.source;
        source.enableUnboundedMouseMovement(false);
        source.setScreenPosition(mouseDownScreen);
        zoomDragActive = false;
    }
    stopTimer(kAutoScrollTimer);
}

void ZoomableComponent::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (!e.mods.isCommandDown() || !zooming)
        return;
    if (SmartComponent* child = GetAttachedChild())
        child->setBounds(0, 0, getWidth(), getHeight());
}

void ZoomableComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& e)
{
    if (component == nullptr || (component != zoomIn && component != zoomOut))
        return;
    SmartComponent* child = GetAttachedChild();
    if (child == nullptr)
        return;
    const bool in = component == zoomIn;
    const float factor = in ? 1.1f : 0.9f;
    const float d = in ? 0.1f : -0.1f;
    ApplyZoomToChild(*child, factor, d, static_cast<int>(std::lround(e.getMouseDownX())), false);
}

void ZoomableComponent::onSmartComponentResized(SmartComponent*)
{
    AdaptToAttachedChild();
}

void ZoomableComponent::setVisible(bool visible)
{
    SmartComponent::setVisible(visible);
    AdaptToAttachedChild();
}

void ZoomableComponent::UpdateShowingState(bool showing)
{
    SmartComponent::UpdateShowingState(showing);
    if (showing)
        AdaptToAttachedChild();
}

void ZoomableComponent::RenderOpenGL(juce::Point<int> origin)
{
    DeclarativeUI::CorvaneContext* context = GetCorvaneContext();
    if (context == nullptr || IsInBufferedImage())
        return;
    const juce::Component* owner = context->GetOwner();
    const int contextHeight = owner != nullptr ? owner->getHeight() : getHeight();
    context->PushViewportAndScissor(
        {origin.x, contextHeight - origin.y - getHeight(), getWidth(), getHeight()});
    if (SmartComponent* child = GetAttachedChild(); child != nullptr && child->getParentComponent() != this)
        DeclarativeUI::RenderSmartChildOpenGL(*this, *child, getLocalArea(child, child->getLocalBounds()),
                                              origin);
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            DeclarativeUI::RenderSmartChildOpenGL(*this, *child, child->getBounds(), origin);
    }
    context->PopViewportAndScissor();
}

void ZoomableComponent::OnOpenGLContextCreated()
{
    SmartComponent::OnOpenGLContextCreated();
    if (SmartComponent* child = GetAttachedChild(); child != nullptr && child->getParentComponent() != this)
        child->OnOpenGLContextCreated();
}

void ZoomableComponent::OnOpenGLContextClosing()
{
    SmartComponent::OnOpenGLContextClosing();
    if (SmartComponent* child = GetAttachedChild(); child != nullptr && child->getParentComponent() != this)
        child->OnOpenGLContextClosing();
}

void ZoomableComponent::AddHeader(ZoomableHeader* header)
{
    headers.push_back(header);
    viewport->AddListener(header);
}

void ZoomableComponent::RemoveHeader(ZoomableHeader* header)
{
    headers.erase(std::remove(headers.begin(), headers.end(), header), headers.end());
    viewport->RemoveListener(header);
}

} // namespace Corvane::JuceCorvaneLib
