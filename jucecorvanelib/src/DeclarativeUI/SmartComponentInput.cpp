// Input of smart components: mouse events become signals, a log line and listener calls; keys
// move the focus through the accessibility layers or simulate clicks; the pointer can be moved.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayersManager.h"
#include "jucecorvanelib/src/DeclarativeUI/IPointerWarp.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "logging/Log.h"
#include "platform/url/UrlOpener.h"

#include <mutex>
#include <optional>
#include <set>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::mutex pointerResetMutex;
std::optional<bool> pointerReset;

bool PointerResetSet()
{
    std::lock_guard<std::mutex> lock(pointerResetMutex);
    return pointerReset.value_or(false);
}

} // namespace

// ---- Mouse ----

void SmartComponent::LogGuiEvent(const std::string& eventName, const juce::MouseEvent& e) const
{
    const auto* filter = CSingleton<CLog>::getInstance()->GetFilter();
    if (filter == nullptr || !filter->shouldLog("gui_event", ELogLevel::Info))
        return;
    WriteLog("gui_event", ELogLevel::Info, eventName, " ", GetBoundsDebugText(e.x, e.y), " on component ",
             getName().toStdString());
}

void SmartComponent::OpenURLOnMouseDown()
{
    if (url.empty())
        return;
    // Only web and mail addresses are handed on; the opener logs anything else and refuses it.
    UrlOpener::Shared()->OpenUrl(url);
}

void SmartComponent::mouseDown(const juce::MouseEvent& e)
{
    Emit(SmartComponentSignals::MouseDown, GetTitle());
    Emit(SmartComponentSignals::MouseDownVoid);
    Emit(SmartComponentSignals::MouseClick, 1);
    LogGuiEvent("Down", e);
    if (!Reacts())
        return;
    OpenURLOnMouseDown();
    ForEachListener(
        [this, &e](ISmartComponentListener& listener)
        {
            if (clickOnMouseDown)
                listener.onSmartComponentClicked(this, e);
        });
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseDown(this, e); });
}

void SmartComponent::mouseUp(const juce::MouseEvent& e)
{
    Emit(SmartComponentSignals::MouseUpVoid);
    Emit(SmartComponentSignals::MouseClick, 0);
    LogGuiEvent("Up", e);
    if (!Reacts())
        return;
    if (!clickOnMouseDown)
        ForEachListener([this, &e](ISmartComponentListener& listener)
                        { listener.onSmartComponentClicked(this, e); });
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseUp(this, e); });
}

void SmartComponent::mouseMove(const juce::MouseEvent& e)
{
    LogGuiEvent("Move", e);
    if (!Reacts())
        return;
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseMove(this, e); });
}

void SmartComponent::mouseDrag(const juce::MouseEvent& e)
{
    LogGuiEvent("Drag", e);
    if (Reacts())
        ForEachListener([this, &e](ISmartComponentListener& listener)
                        { listener.onSmartComponentDragged(this, e); });
    Emit(SmartComponentSignals::ComponentDraggedY, e.y);
}

void SmartComponent::mouseEnter(const juce::MouseEvent& e)
{
    Emit(SmartComponentSignals::MouseHover, 1);
    LogGuiEvent("Enter", e);
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseEnter(this, e); });
}

void SmartComponent::mouseExit(const juce::MouseEvent& e)
{
    Emit(SmartComponentSignals::MouseHover, 0);
    LogGuiEvent("Exit", e);
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseExit(this, e); });
}

void SmartComponent::mouseDoubleClick(const juce::MouseEvent& e)
{
    Emit(SmartComponentSignals::MouseDoubleClickVoid);
    LogGuiEvent("Double Click", e);
    ForEachListener([this, &e](ISmartComponentListener& listener)
                    { listener.onSmartComponentDoubleClicked(this, e); });
}

void SmartComponent::SetURL(const std::string& newUrl)
{
    url = newUrl;
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

juce::MouseEvent SmartComponent::MakeSyntheticMouseEvent()
{
    // The component is the event's component, so that handlers asking for positions relative to
    // it work.
    const juce::Point<float> origin;
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), origin, juce::ModifierKeys(),
                            0.0f, 0.0f, 0.0f, 0.0f, 0.0f, this, this, juce::Time(0), origin, juce::Time(0), 0,
                            false);
}

// ---- Focus and keys ----

void SmartComponent::focusGained(FocusChangeType)
{
    ForEachListener([this](ISmartComponentListener& listener)
                    { listener.onSmartComponentFocusGained(this); });
}

void SmartComponent::focusLost(FocusChangeType)
{
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentFocusLost(this); });
}

SmartComponent* SmartComponent::FindNextTabTarget(SmartComponent* from, bool forward)
{
    if (from == nullptr || from->accessibilityLayer == nullptr)
        return nullptr;
    IAccessibilityLayer* layer = from->accessibilityLayer;
    // A layer tree in which no candidate qualifies would hand the same ones round for ever.
    std::set<SmartComponent*> seen;
    while (layer != nullptr)
    {
        SmartComponent* candidate = layer->FindNextComponent(forward);
        if (candidate == nullptr || !seen.insert(candidate).second)
            return nullptr;
        auto* handler = candidate->getAccessibilityHandler();
        if (candidate->isShowing() && candidate->Reacts() && handler != nullptr &&
            handler->getRole() != juce::AccessibilityRole::ignored &&
            !handler->getCurrentState().isIgnored() && candidate->getWantsKeyboardFocus() &&
            candidate->IsItselfEnabled())
            return candidate;
        layer = candidate->accessibilityLayer;
        if (layer != nullptr)
            layer->MakeCurrent(candidate);
    }
    return nullptr;
}

bool SmartComponent::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys modifiers = key.getModifiers();
    if (accessibilityLayer != nullptr)
    {
        IAccessibilityLayersManager* manager = accessibilityLayer->GetManager();
        if (key.getKeyCode() == juce::KeyPress::tabKey)
        {
            const bool forward = !modifiers.isShiftDown();
            SmartComponent* target = FindNextTabTarget(this, forward);
            // Shift+Tab keeps its direction when it falls back on the root layer.
            if (target == nullptr && manager != nullptr && manager->GetRootLayer() != nullptr)
                target = manager->GetRootLayer()->GetFirstOrLastComponent(forward);
            if (target == nullptr)
                return false;
            target->grabKeyboardFocus();
            return target->hasKeyboardFocus(false);
        }
        if (manager != nullptr)
        {
            int flags = 0;
            if (modifiers.isShiftDown())
                flags |= IAccessibilityLayersManager::kShift;
            if (modifiers.isCtrlDown())
                flags |= IAccessibilityLayersManager::kCtrl;
            if (modifiers.isAltDown())
                flags |= IAccessibilityLayersManager::kAlt;
            const std::string shortcut = manager->ShortcutToString(flags, key.getKeyCode());
            if (SmartComponent* target =
                    shortcut.empty() ? nullptr : manager->FindShortcutComponent(shortcut))
            {
                target->grabKeyboardFocus();
                return true;
            }
        }
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (!returnSimulatesClick)
        {
            ForEachListener([this](ISmartComponentListener& listener)
                            { listener.onSmartComponentReturnKeyPressed(this); });
            return false;
        }
        const juce::MouseEvent e = MakeSyntheticMouseEvent();
        mouseDown(e);
        forcedHover = true;
        if (repaintsOnMouseActivity)
            RepaintPaintingBounds();
        mouseUp(e);
        forcedHover = false;
        if (repaintsOnMouseActivity)
            RepaintPaintingBounds();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::upKey || key.getKeyCode() == juce::KeyPress::downKey)
    {
        const bool up = key.getKeyCode() == juce::KeyPress::upKey;
        bool used = false;
        ForEachListener([this, up, &used](ISmartComponentListener& listener)
                        { used = listener.onSmartComponentArrowKeyPressed(this, up) || used; });
        return used;
    }
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        bool used = false;
        ForEachListener([this, &used](ISmartComponentListener& listener)
                        { used = listener.onSmartComponentEscapeKeyPressed(this) || used; });
        return used;
    }
    return false;
}

// ---- Moving the pointer ----

bool SmartComponent::FixPointerResetFlag(bool reset)
{
    std::lock_guard<std::mutex> lock(pointerResetMutex);
    if (pointerReset.has_value())
        return false;
    pointerReset = reset;
    return true;
}

void SmartComponent::SetMouseScreenPosition(const juce::MouseEvent& e, juce::Point<float> position,
                                            bool positionIsOnScreen)
{
    juce::MouseInputSource source = e.source;
    source.enableUnboundedMouseMovement(false);
    const std::shared_ptr<IPointerWarp> warp = IPointerWarp::Shared();
    const float scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    if (PointerResetSet())
    {
        warp->Associate(false);
        warp->Warp(-scale, -scale);
        warp->Associate(true);
    }
    if (!positionIsOnScreen)
    {
        const juce::Component* from = e.eventComponent != nullptr ? e.eventComponent : this;
        position = from->localPointToGlobal(position);
    }
    warp->Associate(false);
    warp->Warp(position.x * scale, position.y * scale);
    warp->Associate(true);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
