#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class ButtonBase;
class SoftBar;

// The scale editor of "scales": which of the twelve notes of an octave belong to the user scale
// (a twelve-bit mask parameter) and, optionally, their weights on twelve bars; a preset
// parameter chooses among named scales, and editing a note or a weight turns the preset back
// into the user scale. It draws nothing itself: its note buttons and weight bars do.
class Scales : public DeclarativeUI::SmartComponent,
               public DeclarativeUI::IViewControlled,
               public DeclarativeUI::ISmartComponentListener
{
public:
    struct ScaleDefinition
    {
        std::uint32_t mask = 0;
        std::array<std::uint8_t, 12> weights{};
    };

    static constexpr int kUserScaleIndex = 0;
    static constexpr int kPresetIndex = 1;

    // The creator of "scales"; throws CException for a wrong parameter or an unknown scale name.
    static std::unique_ptr<DeclarativeUI::SmartComponent>
    Create(const DeclarativeUI::ComponentRequest& request);
    // The named scale, or null.
    static const ScaleDefinition* FindScale(const std::string& name);

    Scales(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
           const std::vector<std::uint32_t>& paramIds);
    ~Scales() override;

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentDragged(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    std::uint32_t UserScaleId() const { return paramIdsByName[kUserScaleIndex]; }
    std::uint32_t PresetId() const { return paramIdsByName[kPresetIndex]; }
    bool HasPreset() const { return PresetId() != kDefaultParam; }

    std::array<ButtonBase*, 12> noteButtons{};
    std::vector<SoftBar*> weightSliders;
    std::array<std::uint8_t, 12> noteMask{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::uint8_t, 12> noteWeights{};
    std::vector<ScaleDefinition> availableScales;
    std::vector<std::string> scaleNames;
    float customPresetValue = 1.0f;

private:
    static int WeightOf(SoftBar& slider);
    static void ShowWeight(SoftBar& slider, float position);
    int NoteIndexOf(const DeclarativeUI::SmartComponent* component) const;
    int PresetIndex();
    void WriteUserScale();
    void ReadUserEdit();

    // "user-scale-data" and "scale-preset" in that order; -1 for an absent preset.
    std::array<std::uint32_t, 2> paramIdsByName{kDefaultParam, kDefaultParam};
};

// Registers "scales" with the layout builder.
void RegisterScalesComponents(DeclarativeUI::ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib
