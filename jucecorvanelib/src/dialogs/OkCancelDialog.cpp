#include "jucecorvanelib/src/dialogs/OkCancelDialog.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/ValidateConfigName.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

std::string OrDefault(const std::string& text, const char* fallback)
{
    return text.empty() ? std::string(fallback) : text;
}

bool AnswerTrue(CorvaneDialog*)
{
    return true;
}

} // namespace

OkCancelDialog::OkCancelDialog(const std::string& name, const juce::String& message, Callback onOk,
                               const std::string& okText, const std::string& cancelText, bool showExtraButton,
                               Callback onExtra, const std::string& extraText)
    : CorvaneDialog(name, 600, 130, nullptr, true)
{
    SetDescription(message, 50);
    AddButton(juce::String::fromUTF8(OrDefault(extraText, "Don't show this again").c_str()),
              std::move(onExtra));
    AddButton(juce::String::fromUTF8(OrDefault(cancelText, "Cancel").c_str()), AnswerTrue);
    AddButton(juce::String::fromUTF8(OrDefault(okText, "Ok").c_str()), std::move(onOk));
    GetButton(kExtraButton).setVisible(showExtraButton);
}

std::unique_ptr<OkCancelDialog> OkCancelDialog::Create(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    const std::string message =
        XMLUtils::GetResolvedAttribute(request.shared, "label", &request.node, style).value_or(std::string());
    auto dialog =
        std::make_unique<OkCancelDialog>(request.name, juce::String::fromUTF8(message.c_str()), AnswerTrue,
                                         std::string(), std::string(), false, AnswerTrue);
    dialog->ReadDialogAttributes(request);
    return dialog;
}

void OkCancelDialog::AddNameInput(const std::string& name, const std::string& label,
                                  const std::string& initialText)
{
    AddTextInput(name, label, initialText, 25, kNameLength, AnswerTrue, false);
}

void OkCancelDialog::SetDescription(const juce::String& text, int)
{
    CorvaneDialog::SetDescription(text, 50);
    inputPadding = 20;
}

void OkCancelDialog::SetErrorDescription(const juce::String& text, bool okEnabled)
{
    if (GetButtonCount() > kOkButton)
        GetButton(kOkButton).setEnabled(okEnabled);
    CorvaneDialog::SetErrorDescription(text, okEnabled);
}

void OkCancelDialog::buttonClicked(juce::Button* button)
{
    if (IndexOfButton(button) != kOkButton)
    {
        CorvaneDialog::buttonClicked(button);
        return;
    }
    CollectAttributeValues();
    for (int i = 0; i < GetInputCount(); ++i)
    {
        if (SkipsValidation(i))
            continue;
        std::string message;
        if (!ValidateConfigName(GetInput(i).getText().toStdString(), GetMaximumInputLength(), message))
        {
            SetErrorDescription(juce::String::fromUTF8(message.c_str()), false);
            return;
        }
    }
    CorvaneDialog::buttonClicked(button);
}

void OkCancelDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    if (editor.getText().isNotEmpty())
        GetButton(kOkButton).setEnabled(true);
}

void OkCancelDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (editor.getText().isEmpty())
        return;
    GetButton(kOkButton).setEnabled(true);
    GetButton(kOkButton).triggerClick();
}

void OkCancelDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    GetButton(kCancelButton).triggerClick();
}

} // namespace Corvane::JuceCorvaneLib
