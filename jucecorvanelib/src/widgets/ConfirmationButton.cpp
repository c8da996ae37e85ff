#include "jucecorvanelib/src/widgets/ConfirmationButton.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/dialogs/MessagePopup.h"

namespace Corvane::JuceCorvaneLib
{

ConfirmationButton::~ConfirmationButton() = default;

std::unique_ptr<ConfirmationButton> ConfirmationButton::Create(const xml_tools::Node& node,
                                                               const std::string& name,
                                                               DeclarativeUI::SShared& shared)
{
    const SParameterAttribute parameters = ParseParametersAttributes(&node, name, shared, "param", 5);
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    auto button = std::make_unique<ConfirmationButton>(name, toggle.toggleMode, parameters.generator,
                                                       static_cast<std::uint32_t>(parameters.paramId));
    button->ApplyButtonAttributes(node, shared, parameters, toggle);
    // It always acts on the press, which the popup holds back until confirmed.
    button->clickOnMouseDown = true;
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    if (const auto* info = XMLUtils::GetAttribute("info-text", &node, style))
        button->infoText.assign(info->value(), info->value_size());
    return button;
}

void ConfirmationButton::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    DeclarativeUI::SmartComponent* found =
        DeclarativeUI::GetRequiredComponent(shared, "MessagePopup", "", "");
    popup = dynamic_cast<MessagePopup*>(found);
    if (popup == nullptr)
        throw CException("Component MessagePopup is not a MessagePopup", SL_SOURCE_FILE, __LINE__);
}

void ConfirmationButton::mouseDown(const juce::MouseEvent& e)
{
    if (!Reacts() || popup == nullptr)
        return;
    pendingPress = std::make_unique<juce::MouseEvent>(e);
    popup->ResetContent(IMessagePopup::kWarning);
    popup->SetMessage(infoText);
    juce::Component::SafePointer<juce::Component> self(this);
    popup->SetButton(
        0, "Ok",
        [self, this]
        {
            if (self != nullptr)
                Replay();
            return true;
        },
        true, true);
    popup->SetButton(
        1, "Cancel", [] { return true; }, true, true);
    popup->OpenComponent();
}

void ConfirmationButton::Replay()
{
    if (!pendingPress)
        return;
    const juce::MouseEvent press = *pendingPress;
    ButtonControlled::mouseDown(press);
    if (Reacts())
        ButtonControlled::mouseUp(press);
    SmartComponent::mouseUp(press);
    pendingPress.reset();
}

} // namespace Corvane::JuceCorvaneLib
