#include "jucecorvanelib/src/dialogs/MessagePopup.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TextBox.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

MessagePopup::MessagePopup(const std::string& name)
    : CvTopLevelComponent(name, kDarkeningParent | kCenterOnOpening)
{
    SetChildLayoutMode(SmartComponent::ByScale);
}

std::unique_ptr<MessagePopup> MessagePopup::Create(const DeclarativeUI::ComponentRequest& request)
{
    auto popup = std::make_unique<MessagePopup>(request.name);
    popup->SetAttributes(request.node, request.name, request.shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    popup->autoResize = XMLUtils::GetBoolAttribute("auto-resize", &request.node, style, true,
                                                   request.shared.numericConstants);
    return popup;
}

void MessagePopup::UpdateAfterChildrenLoading()
{
    CvTopLevelComponent::UpdateAfterChildrenLoading();
    FindComponents();
}

void MessagePopup::FindComponents()
{
    IMessagePopup::FindComponents();
    details = dynamic_cast<TextBox*>(FindChild(GetTitle() + "_Message_Details", true));
    if (details != nullptr)
    {
        details->setVisible(false);
        details->SetText({});
    }
}

void MessagePopup::ResetContent(int kind)
{
    IMessagePopup::ResetContent(kind);
    if (details != nullptr)
    {
        details->setVisible(false);
        details->SetText({});
    }
}

void MessagePopup::ApplyChildLayout()
{
    if (fitting)
        return;
    CvTopLevelComponent::ApplyChildLayout();
    otherHeight = message != nullptr ? getHeight() - message->getHeight() : 0;
}

void MessagePopup::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (!HandleOverlayClick(component))
        OnButtonClicked(component);
}

void MessagePopup::onSmartComponentDeleted(SmartComponent* component)
{
    ForgetComponent(component);
    if (component == details)
        details = nullptr;
    CvTopLevelComponent::onSmartComponentDeleted(component);
}

} // namespace Corvane::JuceCorvaneLib
