#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A push button that steps a discrete parameter: each click moves it by a fixed number of values,
// wrapping around or stopping at the ends and passing over skipped values. The parameter does not
// change its look; it shows the "on" image only while held.
class CircularButton : public Button, public DeclarativeUI::IViewControlled
{
public:
    CircularButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::uint32_t paramId);
    ~CircularButton() override;

    void mouseEnter(const juce::MouseEvent& e) override { Button::mouseEnter(e); }
    void mouseExit(const juce::MouseEvent& e) override { Button::mouseExit(e); }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateViewFromModel(std::uint32_t) override {}

    // Moves the parameter by one click's step.
    void StepValue();

    // The factory of "circularbutton".
    static std::unique_ptr<CircularButton> Create(const xml_tools::Node& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);

    int step = 1;
    bool wrap = true;
    absl::flat_hash_set<int> skippedValues;

private:
    bool pressClaimed = false;
};

} // namespace Corvane::JuceCorvaneLib
