// The slider's mouse, wheel and value path: presses, drags, releases, double clicks and wheel
// turns become positions, and positions become parameter values through the value mapping.

#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

// Mouse handlers let no exception through: a slider whose parameter went away logs and goes on.
template <typename F> void Guarded(const char* where, F&& body)
{
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        WriteLog("gui", ELogLevel::Error, "ISlider::", where, ": ", error.what());
    }
}

// Fine adjustment: the control key or the popup button (JUCE's popup flag is the right button
// alone on this platform).
bool PopupModifier(const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

} // namespace

float ISlider::TopLevelDragCoordinate(const juce::MouseEvent& e) const
{
    const juce::Component* from = e.eventComponent != nullptr ? e.eventComponent : this;
    const juce::Component* top = getTopLevelComponent();
    const juce::Point<float> point = top->getLocalPoint(from, e.position);
    return dragDirection == Horizontal ? point.x : point.y;
}

float ISlider::OwnDragCoordinate(const juce::MouseEvent& e) const
{
    return dragDirection == Horizontal ? e.position.x : e.position.y;
}

// ---- Writing values ----

float ISlider::SetValueNormalized(std::uint32_t paramId, const Mapping* m, bool fine, float position)
{
    if (!std::isfinite(position))
        return PositionOf(paramId);
    IParameterController& controller = ControllerOf(paramId);
    const Mapping& used = m != nullptr ? *m : MappingOf(paramId);
    float v = reverse ? 1.0f - position : position;
    const int steps = controller.GetDiscreteValueCount();
    if (steps >= 1)
    {
        const int index = std::max(0, std::min(steps - 1, static_cast<int>(v * static_cast<float>(steps))));
        v = steps == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(steps - 1);
        EmitDiscreteParameterValueChanged(index);
    }
    else
    {
        const std::uint32_t shown = ShownParamId();
        const bool snap = used.precision != -1 &&
                          (snapToPrecision == SnapAll || (snapToPrecision == SnapMain && paramId == shown) ||
                           (snapToPrecision == SnapFeatures && paramId != shown));
        if (snap)
        {
            const float mapped = MapValue(used, v);
            float rounded = std::strtof(stlutils::float_to_string(mapped, used.precision).c_str(), nullptr);
            if (fine)
                rounded = std::strtof(stlutils::float_to_string(mapped, used.finePrecision).c_str(), nullptr);
            else if (displayRoundingOffset != 0.0f)
                rounded += displayRoundingOffset;
            v = UnmapValue(used, rounded);
        }
    }
    // Through the controller itself: the binding's id lookup answers the shown entry for every
    // id, and the feature mixins write other bound parameters through here.
    controller.SetValue(true, v);
    EmitValueScaledChanged(paramId, MapValue(used, v));
    EmitParameterValueChanged(v);
    EmitParameterValueChangedWithParamId(static_cast<int>(paramId), v);
    return reverse ? 1.0f - v : v;
}

void ISlider::SetValue(float position)
{
    const std::uint32_t paramId = CurrentParamId();
    SetValueNormalized(paramId, &MappingOf(paramId), false, position);
}

float ISlider::SetValueWithMapping(std::uint32_t paramId, bool useCustomMapping, bool fine, float position)
{
    const Mapping& used = useCustomMapping && hasCustomMapping ? mapping : ControllerOf(paramId).GetMapping();
    return SetValueNormalized(paramId, &used, fine, position);
}

void ISlider::MoveInParent(float position)
{
    juce::Component* parent = getParentComponent();
    if (parent == nullptr)
        return;
    juce::Rectangle<int> bounds = getBounds();
    if (dragDirection == Horizontal)
    {
        const float p = reverse ? 1.0f - position : position;
        const int x = static_cast<int>(static_cast<float>(parent->getWidth() - getWidth()) * p);
        if (x == bounds.getX())
            return;
        bounds.setX(x);
    }
    else
    {
        const float p = reverse ? position : 1.0f - position;
        const int y = static_cast<int>(static_cast<float>(parent->getHeight() - getHeight()) * p);
        if (y == bounds.getY())
            return;
        bounds.setY(y);
    }
    setBounds(bounds);
    // Keeps the smart parent's layout entry in step, so that a relayout does not move it back.
    if (dynamic_cast<SmartComponent*>(parent) != nullptr && parent->getWidth() > 0 && parent->getHeight() > 0)
        StoreRelativeBoundsInParent();
}

// ---- Drags ----

float ISlider::ComputeDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float position)
{
    float hook = GetDragSensitivity(e, paramId, position);
    if (!std::isfinite(hook))
        hook = 1000.0f;
    if (std::fabs(hook) != 1000.0f)
        return hook;
    float s = 0.0f;
    IParameterController& controller = ControllerOf(paramId);
    const int steps = controller.GetDiscreteValueCount();
    const bool discrete = controller.IsDiscrete() && discreteAutoSensitivity && steps >= 2;
    if (followMouse)
    {
        const int length = dragDirection == Horizontal ? getWidth() : getHeight();
        s = length > 0 ? 1.0f / static_cast<float>(length) : sensitivity;
    }
    else if (fineTune && PopupModifier(e))
    {
        s = fineSensitivity;
        if (discrete)
            s = std::max(s, 0.005f / static_cast<float>(steps - 1));
    }
    else
    {
        s = sensitivity;
        if (discrete)
            s = steps > 26 ? 0.0666667f / static_cast<float>(steps - 1)
                           : std::max(s, 0.02f / static_cast<float>(steps - 1));
    }
    return hook < 0.0f ? -s : s;
}

void ISlider::StartDrag(const juce::MouseEvent& e, std::uint32_t paramId, float position)
{
    IParameterController& controller = ControllerOf(paramId);
    controller.BeginEdit();
    const Mapping& used = MappingOf(paramId);
    displayRoundingOffset = RoundToDisplayPrecision(used, MapValue(used, position));
    if (GetMidiAssignable(paramId).IsInLearnState())
        return;
    mGuiOldValueNormalized = position;
    dragParamId = paramId;
    dragSensitivity = ComputeDragSensitivity(e, paramId, position);
    dragAnchor = TopLevelDragCoordinate(e);
    dragStartPos = OwnDragCoordinate(e);
    relativeDrag = false;
}

float ISlider::GetDragOffset(const juce::MouseEvent& e) const
{
    if (relativeDrag)
    {
        const float top = TopLevelDragCoordinate(e);
        return dragDirection == Horizontal ? top - dragAnchor : dragAnchor - top;
    }
    const float own = OwnDragCoordinate(e);
    return dragDirection == Horizontal ? own - dragStartPos : dragStartPos - own;
}

float ISlider::MouseDrag(const juce::MouseEvent& e, std::uint32_t paramId, bool apply, bool reanchor, float p,
                         float s)
{
    if (!std::isfinite(s))
        s = dragSensitivity;
    if (paramId != dragParamId || reanchor)
    {
        dragParamId = paramId;
        mGuiOldValueNormalized = p;
        dragAnchor = TopLevelDragCoordinate(e);
        dragStartPos = OwnDragCoordinate(e);
        dragSensitivity = s;
    }
    else if (s != dragSensitivity)
    {
        relativeDrag = true;
    }
    const float offset = GetDragOffset(e);
    const float base = relativeDrag ? p : mGuiOldValueNormalized;
    const float delta = offset * s;
    DraggedValue adjusted = AdjustDraggedValue(paramId, base, delta);
    if (!std::isfinite(adjusted.value))
        adjusted.value = base + delta;
    float v = adjusted.value;
    bool reanchorNow = adjusted.reanchor;
    const std::uint32_t shown = ShownParamId();
    if (valueWrap && paramId == shown)
    {
        v = std::fmod(v, 1.0f);
        if (v < 0.0f)
            v += 1.0f;
    }
    outOfRange = v < 0.0f || v > 1.0f;
    v = std::clamp(v, 0.0f, 1.0f);
    const float clamped = v;
    if (unboundedDrag && ((offset < 0.0f && v == 0.0f) || (offset > 0.0f && v == 1.0f)))
        reanchorNow = true;
    if (apply && v != p)
        v = SetValueNormalized(paramId, &MappingOf(paramId), fineSensitivity <= s, v);
    if (reanchorNow && !(v == base && clamped != base))
    {
        mGuiOldValueNormalized = v;
        dragStartPos = OwnDragCoordinate(e);
    }
    WriteLog("gui_event", ELogLevel::Notice,
             "ISlider::MouseDrag mGuiOldValueNormalized=", mGuiOldValueNormalized, " - mParamFloatValue=", v,
             "\n[LOG] ## inSensitivity = ", s, "\n[LOG] ## mouseDiff = ", delta,
             "\n[LOG] ## offset = ", offset);
    if (!reanchorNow && v == base)
        return v;
    dragAnchor = TopLevelDragCoordinate(e);
    return v;
}

// ---- Mouse ----

void ISlider::mouseDown(const juce::MouseEvent& e)
{
    Guarded("mouseDown",
            [&]
            {
                if (IsDisabled())
                    return;
                if (unboundedDrag && e.source.isMouse())
                    e.source.enableUnboundedMouseMovement(true);
                std::uint32_t paramId = CurrentParamId();
                if (!HandleMouseEvent(kMouseDown, e, &paramId))
                {
                    hookParamId = paramId;
                    StartDrag(e, paramId, PositionOf(paramId));
                }
                SmartComponent::mouseDown(e);
            });
}

void ISlider::mouseDrag(const juce::MouseEvent& e)
{
    Guarded("mouseDrag",
            [&]
            {
                if (IsDisabled())
                    return;
                dragging = true;
                const std::uint32_t current = CurrentParamId();
                const bool learning = GetMidiAssignable(current).IsInLearnState();
                if (!learning && !(debugHighlight && e.mods.isShiftDown()))
                {
                    std::uint32_t paramId = current;
                    if (!HandleMouseEvent(dragEventKind, e, &paramId))
                    {
                        hookParamId = paramId;
                        const float p = PositionOf(paramId);
                        const float s = ComputeDragSensitivity(e, paramId, p);
                        MouseDrag(e, paramId, true, false, p, s);
                    }
                }
                SmartComponent::mouseDrag(e);
            });
}

void ISlider::PutPointerBack(const juce::MouseEvent& e)
{
    if (IsDisabled() || !dragging || dragReleasePos == ReleaseClipToBounds)
    {
        SetMouseScreenPosition(e, e.position, false);
        return;
    }
    const juce::Component* from = e.eventComponent != nullptr ? e.eventComponent : this;
    const juce::Point<float> pressPoint = from->localPointToGlobal(e.mouseDownPosition);
    juce::Point<float> target = pressPoint;
    if (dragReleasePos == ReleaseAtMiddle)
    {
        target = localPointToGlobal(getLocalBounds().toFloat().getCentre());
    }
    else if (dragReleasePos == ReleaseAtValue && referenceHeight > 0 &&
             e.getDistanceFromDragStart() >= releaseSnapDistance)
    {
        // Before the children are loaded there is no reference height to size the thumb by: the
        // press point serves.
        const float thumb = static_cast<float>(getHeight()) * 8.0f / static_cast<float>(referenceHeight);
        juce::Point<float> centre = GetThumbBounds(PositionOf(ShownParamId()), thumb).getCentre();
        if (dragReleaseNormPos == NormClipToBounds)
        {
            const juce::Point<float> own = getLocalPoint(from, e.position);
            if (dragDirection == Horizontal)
                centre.y = own.y;
            else
                centre.x = own.x;
        }
        target = localPointToGlobal(centre);
    }
    SetMouseScreenPosition(e, target, true);
}

void ISlider::mouseUp(const juce::MouseEvent& e)
{
    Guarded("mouseUp",
            [&]
            {
                if (unboundedDrag && e.source.isMouse())
                    PutPointerBack(e);
                if (hoverAnimation && !isMouseOver(false) && dragging)
                {
                    hoverTimer.stopTimer();
                    hoverTimer.directionIn = false;
                    hoverTimer.startTimer(20);
                }
                dragging = false;
                if (IsDisabled())
                    return;
                std::uint32_t paramId = CurrentParamId();
                if (!HandleMouseEvent(kMouseUp, e, &paramId))
                {
                    ControllerOf(paramId).EndEdit();
                    resetTimer.stopTimer();
                    resetTimer.remainingSteps =
                        static_cast<int>(std::ceil(static_cast<double>(resetTimer.duration) * 0.1));
                    resetTimer.startPosition = PositionOf(CurrentParamId());
                    if (resetTimer.duration > 0)
                        resetTimer.startTimer(std::min(resetTimer.duration, 10));
                }
                wheelOffset = 0.0f;
                if (useWheel)
                    dragParamId = kNoParam;
                SmartComponent::mouseUp(e);
            });
}

void ISlider::mouseDoubleClick(const juce::MouseEvent& e)
{
    Guarded("mouseDoubleClick",
            [&]
            {
                if (IsDisabled())
                    return;
                std::uint32_t paramId = CurrentParamId();
                if (GetMidiAssignable(paramId).IsInLearnState())
                    return;
                if (!HandleMouseEvent(kMouseDoubleClick, e, &paramId) && ControllerOf(paramId).IsResetable())
                {
                    displayRoundingOffset = 0.0f;
                    float target = 0.0f;
                    if (e.mods.isCtrlDown())
                        target = PositionOf(paramId);
                    else if (hasCustomResetValue)
                        target = customResetValue;
                    else
                    {
                        const float defaultValue = ControllerOf(paramId).GetDefaultNormValue();
                        target = reverse ? 1.0f - defaultValue : defaultValue;
                    }
                    mGuiOldValueNormalized = SetValueNormalized(paramId, &MappingOf(paramId), false, target);
                }
                SmartComponent::mouseDoubleClick(e);
            });
}

void ISlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    Guarded(
        "mouseWheelMove",
        [&]
        {
            if (IsDisabled() || wheel.isInertial)
                return;
            const std::int64_t stamp = e.eventTime.toMilliseconds();
            if (stamp == lastWheelTime)
                return;
            lastWheelTime = stamp;
            if (!useWheel)
            {
                juce::Component::mouseWheelMove(e, wheel);
                return;
            }
            float delta = wheel.deltaY;
            if (e.mods.getRawFlags() == juce::ModifierKeys::shiftModifier)
            {
                if (dragDirection != Horizontal)
                {
                    juce::Component::mouseWheelMove(e, wheel);
                    return;
                }
                delta = wheel.deltaX;
            }
            if (wheel.isReversed)
                delta = -delta;
            EmitMouseWheelMove(delta > 0.0f ? 1 : 0);
            if (discreteWheel && wheel.isSmooth)
            {
                wheelAccu += delta;
                if (std::fabs(wheelAccu) < 0.1f)
                    return;
                wheelAccu = 0.0f;
            }
            std::uint32_t paramId = CurrentParamId();
            if (HandleMouseWheel(e, wheel, &paramId))
                return;
            IParameterController& controller = ControllerOf(paramId);
            controller.BeginEdit();
            if (discreteWheel)
            {
                const float position = PositionOf(CurrentParamId());
                const int steps = controller.GetDiscreteValueCount();
                if (controller.IsDiscrete() && steps >= 2)
                {
                    const float step = static_cast<float>(wheelNbItemsOffset) / static_cast<float>(steps - 1);
                    SetValue(position + (delta < 0.0f ? -step : step));
                }
                else
                {
                    const Mapping& own = controller.GetMapping();
                    const float mapped = MapValue(own, position) +
                                         (delta < 0.0f ? -discreteWheelStepMapped : discreteWheelStepMapped);
                    SetValue(UnmapValue(own, mapped));
                }
            }
            else
            {
                relativeDrag = true;
                const float f = wheelOffset - 20.0f * delta;
                const juce::Point<float> at =
                    dragDirection == Horizontal ? juce::Point<float>(-f, 0.0f) : juce::Point<float>(0.0f, f);
                const juce::MouseEvent virtualDrag(e.source, at, e.mods, e.pressure, e.orientation,
                                                   e.rotation, e.tiltX, e.tiltY, this, this, e.eventTime, {},
                                                   e.mouseDownTime, e.getNumberOfClicks(), true);
                dragStartPos = 0.0f;
                dragEventKind = kMouseWheelDrag;
                mouseDrag(virtualDrag);
                dragEventKind = kMouseDrag;
                if (!outOfRange)
                    wheelOffset = f;
            }
            if (outOfRange)
                ControllerOf(paramId).EndEdit();
        });
}

void ISlider::mouseEnter(const juce::MouseEvent& e)
{
    Guarded("mouseEnter",
            [&]
            {
                if (IsDisabled())
                    return;
                wheelOffset = 0.0f;
                wheelAccu = 0.0f;
                if (useWheel)
                    dragParamId = kNoParam;
                if (hoverAnimation)
                {
                    hoverTimer.stopTimer();
                    hoverTimer.directionIn = true;
                    hoverTimer.startTimer(20);
                }
                SmartComponent::mouseEnter(e);
                HandleMouseEvent(kMouseEnterExit, e, &hookParamId);
            });
}

void ISlider::mouseExit(const juce::MouseEvent& e)
{
    Guarded("mouseExit",
            [&]
            {
                if (IsDisabled())
                    return;
                if (hoverAnimation && !dragging)
                {
                    hoverTimer.stopTimer();
                    hoverTimer.directionIn = false;
                    hoverTimer.startTimer(20);
                }
                dragging = false;
                SmartComponent::mouseExit(e);
                HandleMouseEvent(kMouseEnterExit, e, &hookParamId);
            });
}

void ISlider::mouseMove(const juce::MouseEvent& e)
{
    Guarded("mouseMove",
            [&]
            {
                SmartComponent::mouseMove(e);
                HandleMouseEvent(kMouseMove, e, &hookParamId);
                if (hookParamId == kNoParam)
                    hookParamId = GetParamIdFromIdx(0);
            });
}

} // namespace Corvane::JuceCorvaneLib
