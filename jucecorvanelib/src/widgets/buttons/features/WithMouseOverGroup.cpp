#include "jucecorvanelib/src/widgets/buttons/features/WithMouseOverGroup.h"

#include "jucecorvanelib/src/widgets/buttons/IButton.h"

namespace Corvane::JuceCorvaneLib
{

WithMouseOverGroup::MouseOverListener::MouseOverListener(IButton& button_)
    : MouseEnterGroup(button_), button(button_)
{
}

void WithMouseOverGroup::MouseOverListener::SetHover(bool hovered)
{
    button.forcedHover = hovered;
    if (button.RepaintsOnMouseActivity())
        button.RepaintPaintingBounds();
}

void WithMouseOverGroup::ReadFeatureAttributes(const xml_tools::Node*, const xml_tools::Node*,
                                               DeclarativeUI::SShared&)
{
    listener = std::make_unique<MouseOverListener>(GetButton());
}

} // namespace Corvane::JuceCorvaneLib
