#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class IParameterControllerGenerator;
class SShared;
} // namespace DeclarativeUI

// The skin button: its on state is drawn with the "active-" skins and images, and it is bound to
// at most one parameter, writing one of two values per state and taking its state from the
// parameter. The composed variants (icon, toggle switch, mouse group, increment) build on it.
class IButton : public ButtonBase, public DeclarativeUI::IViewControlled
{
public:
    IButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::uint32_t>& paramIds);
    ~IButton() override;

    // ---- JUCE ----
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;

    // ---- Smart component ----
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintContent(juce::Graphics& g) override;
    void BeforePaintContent() override;
    void ApplyChildLayout() override;
    const CvDrawable& GetCurrentDrawable() const override;
    CvDrawable& GetCurrentDrawable() override;
    std::string GetBackgroundImageName() const override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void SetWidgetAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                             DeclarativeUI::SShared& shared) override;

    // ---- Button ----
    bool GetToggleState() const override { return toggleState; }
    void SetToggleState(bool state) override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    virtual float GetValueForState(bool state);
    virtual bool GetStateFromValue(std::uint32_t paramId);

    // The factory of "ibutton": a plain button or the variant its "type" names.
    static std::unique_ptr<IButton> Create(const xml_tools::Node& node, const std::string& name,
                                           DeclarativeUI::SShared& shared);

    bool IsBound() const { return !GetParams().empty(); }
    float GetActiveValue() const { return activeValue; }
    float GetInactiveValue() const { return inactiveValue; }
    bool IsMonostable() const { return monostable; }
    void SetMonostable(bool value) { monostable = value; }
    CvDrawable& GetActiveSkin() { return activeSkin; }

protected:
    bool monostable = false;
    bool toggleState = false;
    bool mouseDownTaken = false;
    float activeValue = 1.0f;
    float inactiveValue = 0.0f;
    bool invert = false;
    CvDrawable activeSkin;
    CvDrawable hoverActiveSkin;
    CvDrawable disableActiveSkin;
    std::vector<bool> effectsWhenOff;
    std::vector<bool> effectsWhenOn;

private:
    struct IButtonSignals;

    // The skin for the state, hover left out (hit test) or taken into account (painting).
    const CvDrawable& SkinFor(bool considerHover) const;

    std::unique_ptr<IButtonSignals> signals;
    bool updatingFromParameter = false;
};

} // namespace Corvane::JuceCorvaneLib
