#pragma once

#include "jucecorvanelib/src/actions/ModulationManagerDest.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFeedback.h"

#include <memory>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
struct TooltipRecord;

// A feedback display that also shows and edits how much a modulation source moves the slider's
// parameter: while the modulation manager shows it, the slider paints the modulated range, a
// plain drag edits the amount (with stops at neutral and where the range meets the ends), the
// tooltip lists the amount and "HasModulation" tells whether an active modulation exists.
class WithModulationDisplay : public WithFeedback, public ModulationManagerDest
{
public:
    WithModulationDisplay();
    ~WithModulationDisplay();

    virtual int GetModAmountParamIdx() { return amountParamIdx; }
    virtual int GetModActivatedParamIdx() { return activatedParamIdx; }
    virtual int GetAssignedParamIdx() { return assignedParamIdx; }
    virtual float GetNeutralModAmount() { return 0.5f; }
    virtual void SetModulationShown(bool show);
    virtual void SetDestIndex(int index);
    virtual float GetModulationBaseValue();
    virtual float AdjustModAmountForDisplay(float amount) { return amount; }

    int GetAmountParamSlot() override { return GetModAmountParamIdx(); }
    int GetActivatedParamSlot() override { return GetModActivatedParamIdx(); }
    int GetDestAssignedParamSlot() override { return GetAssignedParamIdx(); }
    void SetModulationDestIndex(int index) override { SetDestIndex(index); }
    float GetNeutralAmount() override { return GetNeutralModAmount(); }
    void SetModulationEditable(bool editable) override { SetModulationShown(editable); }

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    void Paint(juce::Graphics& g);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    float GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float current);
    ISlider::DraggedValue AdjustDraggedValue(std::uint32_t paramId, float start, float delta);
    void FillTooltipInfo(std::vector<TooltipRecord>& records);

    juce::Colour modColour{0xFFE88723u};
    juce::Colour inactiveColour{0xFFA0A0A0u};
    juce::Colour noAmountColour{0xFFA0A0A0u};
    juce::Colour hoverColour{0x00FFFFFFu};
    int amountClick = 0;
    int baseClick = 1;
    bool modReverse = false;
    bool showEmptyAmount = false;
    bool useDestIndexAsFeedbackOffset = false;
    float rangeMultiplier = 1.0f;
    float deadZone = 0.075f;
    int amountParamIdx = -1;
    int activatedParamIdx = -1;
    bool shown = false;
    bool bipolarAmount = false;
    bool assignAlwaysOn = false;
    float lastAmount = 0.5f;
    bool lastActive = false;
    bool showSliderWhenAssigning = false;

private:
    struct Signal;

    std::uint32_t AmountId() const;
    std::uint32_t ActivatedId() const;
    float Amount();
    bool Active();
    void RepaintWhenVisible();
    void EmitHasModulation(int value);

    std::unique_ptr<Signal> hasModulation;
};

} // namespace Corvane::JuceCorvaneLib
