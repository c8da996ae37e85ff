#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class SShared;
} // namespace DeclarativeUI
struct TooltipRecord;

// A slider feature that makes chosen values sticky: the value range is laid out on a drag axis
// as zones, ranges where the value follows the mouse and magnets where it holds one value over
// a dead zone. The wheel steps from zone to zone and each zone can give a tooltip text.
class WithMagnetism : public SliderFeature
{
public:
    struct Zone
    {
        float dragStart = 0.0f;
        float dragEnd = 0.0f;
        float valueStart = 0.0f;
        float valueEnd = 0.0f;
        bool skipAtDragStart = false;
        std::string tooltip;

        bool IsRange() const { return valueStart != valueEnd; }
        bool IsPunctual() const { return dragStart == dragEnd; }
    };

    std::string GetValueText(float normalisedValue) override;

    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    ISlider::DraggedValue AdjustDraggedValue(std::uint32_t paramId, float start, float delta);
    bool HandleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                          std::uint32_t* paramId);
    void FillTooltipInfo(std::vector<TooltipRecord>& records);

    // The zone of a value (the nearest when none holds it) and of a drag position (null outside).
    const Zone* ZoneOfValue(float v) const;
    const Zone* ZoneOfDrag(float p) const;

    std::vector<Zone> zones;
    bool dragStartPending = false;
    bool justLeftStart = false;
    float pressValue = -1.0f;

private:
    struct Magnet
    {
        float value = 0.0f;
        float deadZone = 0.1f;
        std::string tooltip;
        bool useTooltipAfter = false;
    };

    void ReadZones(const std::vector<const xml_tools::Node*>& nodes, DeclarativeUI::SShared& shared);
    void ReadMagnets(const std::vector<const xml_tools::Node*>& nodes, DeclarativeUI::SShared& shared,
                     std::vector<Magnet>& magnets);
    void ZonesFromMagnets(std::vector<Magnet> magnets);
    float ToNormalised(float mapped);

    std::string componentName;
};

} // namespace Corvane::JuceCorvaneLib
