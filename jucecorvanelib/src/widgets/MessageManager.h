#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/TooltipComponent.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"

#include <boost/signals2/signal.hpp>
#include <juce_events/juce_events.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class AutoScrollLabel;

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The display of what a layout says about the widget under the mouse: a one-line description on
// the layout's description label ("Toolbar_bottom_Description") and a tooltip popup hung into a
// host component of the layout. It draws nothing of its own and ignores clicks.
class MessageManager : public DeclarativeUI::SmartComponent,
                       public DeclarativeUI::ISmartComponentListener,
                       public juce::MultiTimer
{
public:
    static constexpr int kRequestTimer = 0;
    static constexpr int kHoldTimer = 1;
    static constexpr const char* kDescriptionLabelName = "Toolbar_bottom_Description";

    explicit MessageManager(const std::string& name);
    ~MessageManager() override;

    // The "messagemanager" element: a bound manager when the element lists "multiple_params".
    static std::unique_ptr<MessageManager> Create(const DeclarativeUI::ComponentRequest& request);

    virtual void ShowTooltipRecords(const std::vector<TooltipRecord>& records, juce::Component* container);
    virtual void ShowNotification(const std::string& text);
    void timerCallback(int timerId) override;

    void parentHierarchyChanged() override;
    void UpdateAfterChildrenLoading() override;
    // Resolves the popup's host ("tooltip-root", else the layout's root) and the description label.
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OnOpenGLContextCreated() override;
    void OnOpenGLContextClosing() override;

    void SetDescriptionText(const std::string& text);
    // Takes the description and the popup down (SmartComponent::Hide hides the component).
    void HideTooltip();
    void PlacePopupFor(DeclarativeUI::SmartComponent* widget);
    void ShowOnDescriptionLabel(const std::string& text);

    TooltipComponent& GetPopup() { return popup; }
    AutoScrollLabel* GetDescriptionLabel() const;
    juce::Component* GetPopupHost() const { return popupHost.getComponent(); }
    DeclarativeUI::SmartComponent* GetTopLevelParent() const { return topLevelParent; }

    bool popupActive = true;
    bool textPopupActive = false;
    bool popupForCurrent = false;
    int showDescription = 0;
    juce::uint32 popupBgColour = 0xff000000u;
    // Unset: the text colour of this component's text layer or of the nearest parent drawable.
    std::optional<juce::uint32> popupTextColour;
    std::string tooltipRoot;

    juce::uint32 GetPopupTextColour() const;

protected:
    void EmitShowing(int showing);
    void ClearDescription();

    // Layout components that may die before this one.
    juce::Component::SafePointer<juce::Component> descriptionLabel;
    juce::Component::SafePointer<juce::Component> popupHost;
    TooltipComponent popup;
    DeclarativeUI::SmartComponent* topLevelParent = nullptr;
    boost::signals2::signal<void(int)> isShowingTooltip;
};

} // namespace Corvane::JuceCorvaneLib
