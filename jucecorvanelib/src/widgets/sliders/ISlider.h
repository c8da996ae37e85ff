#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderAttribute.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderTimerHover.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderTimerReset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The base of every knob, fader and bar of a layout: binds the widget to its parameters, turns
// presses, drags, wheel turns, double clicks and releases into normalised values through the
// value mapping, formats value texts and tooltips, and offers the hooks that the views paint
// through and that the feature mixins override. It paints nothing itself.
class ISlider : public DeclarativeUI::SmartComponent,
                public DeclarativeUI::IViewControlled,
                public ISliderAttribute
{
public:
    using Mapping = MappingTools::PotardMappingHolder;
    static constexpr std::uint32_t kNoParam = IViewControlled::kDefaultParam;

    // Mouse event kinds handed to HandleMouseEvent.
    enum MouseEventKind : int
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseDrag = 2,
        kMouseDoubleClick = 3,
        kMouseWheelDrag = 4,
        kMouseEnterExit = 5,
        kMouseMove = 6,
    };

    // A faded span of the travel with a marker, as the highlighted-region feature paints it.
    struct Region
    {
        float from = 0.0f;
        float to = 0.0f;
        float marker = 0.0f;
        float startAlpha = 1.0f;
        float endAlpha = 1.0f;
    };

    // The answer of AdjustDraggedValue: the position and whether the drag re-anchors there.
    struct DraggedValue
    {
        float value = 0.0f;
        bool reanchor = false;
    };

    // The generator comes from the build's shared state; the ids are bound at once, the first
    // one current.
    ISlider(const std::string& name, const ISliderAttribute& settings,
            DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::uint32_t>* paramIds);
    ~ISlider() override;

    // ---- Mouse ----
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // ---- Smart component ----
    void UpdateAfterChildrenLoading() override;
    // The slider base draws no smart-component background: the views paint everything.
    void PaintContent(juce::Graphics&) override {}
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    bool RegisterSlotImpl(const std::string& name) override;

    // ---- Hooks, in the order the views and the feature mixins rely on ----
    void UpdateViewFromModel(std::uint32_t paramId) override;
    virtual void SetFeedbackValue(float value) { feedbackValue = value; }
    std::string GetParamValueText(std::uint32_t paramId) override;
    virtual void OnMappingChanged(int paramIdx, std::uint32_t paramId);
    virtual std::string ValueToText(float value);
    void FillTooltipInfo(std::vector<TooltipRecord>& records) override;
    virtual void SetParamIdxToPaint(int index);
    virtual bool IsBipolar() const { return false; }
    virtual juce::Rectangle<float> GetThumbBounds(float position, float thumbLength) const;
    virtual void PaintValueHook(juce::Graphics&, juce::Colour, juce::Colour, bool, float, float) {}
    virtual void PaintRangeHook(juce::Graphics&, juce::Colour, juce::Colour, int, float, float) {}
    virtual void PaintMarkerHook(juce::Graphics&, juce::Colour, juce::Colour, std::uint32_t, float) {}
    virtual void RepaintArea(float, float) { RepaintPaintingBounds(); }
    virtual void RepaintArea2(juce::Range<float>, juce::Range<float>) { RepaintPaintingBounds(); }
    virtual void PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base,
                                 juce::Colour overlay, std::uint32_t paramId);
    // Views read their own attributes here, after the slider's.
    virtual void SetSpecificAttributes(const xml_tools::Node*, DeclarativeUI::SShared&) {}
    virtual bool HandleMouseEvent(int, const juce::MouseEvent&, std::uint32_t*) { return false; }
    virtual bool HandleMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails&, std::uint32_t*)
    {
        return false;
    }
    virtual bool AcceptsDrag() const { return true; }
    // 1000 means no opinion; -1000 keeps the slider's sensitivity and reverses the drag.
    virtual float GetDragSensitivity(const juce::MouseEvent&, std::uint32_t, float) { return 1000.0f; }
    virtual DraggedValue AdjustDraggedValue(std::uint32_t, float startValue, float delta)
    {
        return {startValue + delta, false};
    }
    // The one place where the slider writes a parameter; answers the position actually set.
    virtual float SetValueNormalized(std::uint32_t paramId, const Mapping* mapping, bool fine,
                                     float position);
    virtual bool ShowsHover() const;
    virtual std::string_view GetWidgetName() const { return "slider"; }
    virtual std::string_view GetFeatureName() const { return ""; }

    // ---- Value path ----
    void StartDrag(const juce::MouseEvent& e, std::uint32_t paramId, float position);
    float MouseDrag(const juce::MouseEvent& e, std::uint32_t paramId, bool apply, bool reanchor,
                    float position, float sensitivity);
    float ComputeDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float position);
    float GetDragOffset(const juce::MouseEvent& e) const;
    void SetValue(float position);
    float SetValueWithMapping(std::uint32_t paramId, bool useCustomMapping, bool fine, float position);
    void MoveInParent(float position);
    static float MapValue(const Mapping& mapping, float position);
    static float UnmapValue(const Mapping& mapping, float mapped);
    // The value written with the fine precision minus the value written with the precision.
    static float RoundToDisplayPrecision(const Mapping& mapping, float value);

    // ---- Texts ----
    // A slot's colour text: hexadecimal ARGB; 0x00FFFFFF (not set) when it does not parse.
    static juce::Colour ColourFromHexText(const std::string& text);
    static std::string FormatValue(const Mapping& mapping, int mode, float value);
    std::string GetValueDisplayText(std::uint32_t paramId, bool useParameterText, bool appendUnit,
                                    int decimals);
    float GetDisplayValue(std::uint32_t paramId);

    // ---- Lookups ----
    // The controller of exactly that id (the current one for kNoParam); throws when not bound.
    IParameterController& ControllerOf(std::uint32_t paramId);
    std::uint32_t CurrentParamId();
    // The id of the shown parameter; kNoParam (logged) when the index is outside the list.
    std::uint32_t ShownParamId() const;
    // The parameter's normalised value as a slider position (mirrored when reversed).
    float PositionOf(std::uint32_t paramId);
    // The settings' mapping when it is custom, else the parameter's own.
    const Mapping& MappingOf(std::uint32_t paramId);
    bool IsDisabled() const;

    ISliderTimerReset& GetResetTimer() { return resetTimer; }
    ISliderTimerHover& GetHoverTimer() { return hoverTimer; }

    // ---- State the views and the feature mixins read and write ----
    float mGuiOldValueNormalized = 0.0f;
    std::uint32_t dragParamId = kNoParam;
    float dragSensitivity = 0.0f;
    float dragAnchor = 0.0f;
    float dragStartPos = 0.0f;
    bool relativeDrag = false;
    float wheelOffset = 0.0f;
    bool outOfRange = false;
    float wheelAccu = 0.0f;
    int dragEventKind = kMouseDrag;
    float feedbackValue = -1.0f;
    float displayRoundingOffset = 0.0f;
    float hoverAmount = 0.0f;
    bool dragging = false;
    int referenceHeight = 0;
    int paramIdxToPaint = 0;
    float lastPaintedValue = -1.0f;
    int viewDisplayState = 0;
    std::uint32_t hookParamId = kNoParam;
    int releaseSnapDistance = 4;
    std::int64_t lastWheelTime = 0;

private:
    struct SliderSignals;

    void Init();
    void EmitValueScaledChanged(std::uint32_t paramId, float mapped);
    void EmitMouseWheelMove(int up);
    float TopLevelDragCoordinate(const juce::MouseEvent& e) const;
    float OwnDragCoordinate(const juce::MouseEvent& e) const;
    void PutPointerBack(const juce::MouseEvent& e);

    ISliderTimerReset resetTimer;
    ISliderTimerHover hoverTimer;
    std::unique_ptr<SliderSignals> sliderSignals;
};

} // namespace Corvane::JuceCorvaneLib
