#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/widgets/IWindowResizer.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// A toggle button that grows the root view by its "width-resize" and "height-resize" while it is
// on and shrinks it back when it goes off, so that the panel it shows gets its room.
class WindowResizerButton : public Button,
                            public DeclarativeUI::ISmartComponentListener,
                            public IWindowResizer
{
public:
    WindowResizerButton(const std::string& name, bool toggleMode, const ResizerAttributes& attributes);
    ~WindowResizerButton() override;

    // The "windowresizerbutton" element; the builder re-applies the growth after resolution changes.
    static std::unique_ptr<WindowResizerButton> Create(const DeclarativeUI::ComponentRequest& request);
    // The resize amounts and the root view of an element, as both resizer buttons read them.
    static ResizerAttributes ReadResizerAttributes(const DeclarativeUI::ComponentRequest& request);
    // Has the builder make the resizer grow the view again after every resolution change.
    static void RegisterWithBuilder(const DeclarativeUI::ComponentRequest& request,
                                    DeclarativeUI::SmartComponent& button, IWindowResizer& resizer);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentToggleStateChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

protected:
    bool IsResizerOn() const override { return GetToggleState(); }
};

} // namespace Corvane::JuceCorvaneLib
