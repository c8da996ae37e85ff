#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <functional>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// What the two corner grips share: they sit in their parent's bottom-right corner, follow its
// size, resize it through a bounds constrainer and never let it grow past the bottom of the
// screens' usable area. Clicks of the components they listen to change nothing.
class CornerGrip : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    explicit CornerGrip(const std::string& name);
    ~CornerGrip() override;

    // Listens to a smart parent; nothing else happens without one.
    void UpdateAfterChildrenLoading() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    // Keeps the grip in its parent's corner.
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    juce::ComponentBoundsConstrainer& GetConstrainer() { return constrainer; }
    // The lowest bottom edge of the displays' user areas; none when there is no display. Tests
    // replace it.
    std::function<std::optional<int>()> usableBottom;

protected:
    DeclarativeUI::SmartComponent* SmartParent() const;
    // The room between the parent's top edge on screen and the usable bottom.
    int AvailableHeight(const juce::Component& parent) const;

    juce::ComponentBoundsConstrainer constrainer;
    DeclarativeUI::SmartComponent* listenedParent = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
