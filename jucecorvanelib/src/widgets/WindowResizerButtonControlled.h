#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/widgets/IWindowResizer.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The window resizer button bound to a parameter: the root view's size follows the parameter
// through the button's state.
class WindowResizerButtonControlled : public ButtonControlled,
                                      public DeclarativeUI::ISmartComponentListener,
                                      public IWindowResizer
{
public:
    WindowResizerButtonControlled(const std::string& name, bool toggleMode,
                                  DeclarativeUI::IParameterControllerGenerator* generator,
                                  std::uint32_t paramId, const ResizerAttributes& attributes);
    ~WindowResizerButtonControlled() override;

    // The "windowresizerbuttoncontrolled" element.
    static std::unique_ptr<WindowResizerButtonControlled>
    Create(const DeclarativeUI::ComponentRequest& request);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentToggleStateChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

protected:
    bool IsResizerOn() const override { return GetToggleState(); }
};

} // namespace Corvane::JuceCorvaneLib
