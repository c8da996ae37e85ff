#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonTimerReset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;

namespace DeclarativeUI
{
class IParameterControllerGenerator;
}

// The values a parameter-bound button writes and how it reads them back.
struct ButtonControlledAttributes
{
    bool invert = false;
    float stateOnValue = 1.0f;
    float stateOffValue = 0.0f;
    bool midiOnly = false;
};

// A button bound to a parameter: a state change writes the on or off value, a parameter change
// sets the state; with an automatic reset the button fades out and switches off by itself when
// the parameter drops.
class ButtonControlled : public Button,
                         public DeclarativeUI::IViewControlled,
                         public ButtonControlledAttributes
{
public:
    ButtonControlled(const std::string& name, bool toggleMode,
                     DeclarativeUI::IParameterControllerGenerator* generator, std::uint32_t paramId);
    ~ButtonControlled() override;

    void mouseEnter(const juce::MouseEvent& e) override { Button::mouseEnter(e); }
    void mouseExit(const juce::MouseEvent& e) override { Button::mouseExit(e); }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void UpdateAfterChildrenLoading() override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void SetToggleState(bool state) override;

    void UpdateViewFromModel(std::uint32_t paramId) override;
    void SendStateToParameter();

    // The factory of "buttoncontrolled" and "icon-buttoncontrolled".
    static std::unique_ptr<ButtonControlled> Create(const xml_tools::Node& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared);
    void SetButtonControlledAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    // What the element sets on a constructed bound button: toggle, icon, switch and bound-button
    // attributes, the parameter binding and its tooltip.
    void ApplyButtonAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared,
                               const SParameterAttribute& parameters, const ToggleAttributes& toggle);

    ButtonTimerReset& GetResetTimer() { return resetTimer; }

private:
    friend class ButtonTimerReset;

    ButtonTimerReset resetTimer;
    bool mouseDownTaken = false;
};

} // namespace Corvane::JuceCorvaneLib
