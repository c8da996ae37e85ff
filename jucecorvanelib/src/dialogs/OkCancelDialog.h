#pragma once

#include "jucecorvanelib/src/dialogs/CorvaneDialog.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The 600 × 130 question box: a message, Cancel and OK, and an optional third button; names typed
// into its name inputs must pass the configuration-name check before OK is accepted.
class OkCancelDialog : public CorvaneDialog
{
public:
    static constexpr int kExtraButton = 0;
    static constexpr int kCancelButton = 1;
    static constexpr int kOkButton = 2;
    static constexpr int kNameLength = 32;

    // An empty text selects the default ("Ok", "Cancel", "Don't show this again").
    OkCancelDialog(const std::string& name, const juce::String& message, Callback onOk,
                   const std::string& okText = {}, const std::string& cancelText = {},
                   bool showExtraButton = false, Callback onExtra = {}, const std::string& extraText = {});

    // The "okcanceldialog" element: its title and "label" message, default texts, callbacks that
    // answer true.
    static std::unique_ptr<OkCancelDialog> Create(const DeclarativeUI::ComponentRequest& request);

    // An input whose text must be a valid configuration name of at most 32 bytes.
    virtual void AddNameInput(const std::string& name, const std::string& label,
                              const std::string& initialText);

    void SetDescription(const juce::String& text, int height) override;
    void SetErrorDescription(const juce::String& text, bool okEnabled) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
};

} // namespace Corvane::JuceCorvaneLib
