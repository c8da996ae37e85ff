#pragma once

#include "jucecorvanelib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonFeature.h"

#include <memory>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class AttributesMap;
}

// The mouse-group variant of the skin button: the button counts as hovered while the pointer is
// over it or any of its children, so its hover skins stay while the pointer crosses a child.
class WithMouseOverGroup : public ButtonFeature
{
public:
    // Forces the button's hover while the pointer is inside the group.
    class MouseOverListener : public MouseEnterGroup
    {
    public:
        explicit MouseOverListener(IButton& button);
        void OnMouseEnterGroup(const juce::MouseEvent&) override { SetHover(true); }
        void OnMouseExitGroup(const juce::MouseEvent&) override { SetHover(false); }

    private:
        void SetHover(bool hovered);
        IButton& button;
    };

    void ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                               DeclarativeUI::SShared& shared) override;
    static void AddAttributesToMap(DeclarativeUI::AttributesMap&) {}

private:
    std::unique_ptr<MouseOverListener> listener;
};

} // namespace Corvane::JuceCorvaneLib
