#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The library's dialog: a description, a row of buttons and labelled one-line text inputs, shown
// in a temporary desktop window of its own, modally (the caller waits for the answer) or not. The
// texts of the inputs are collected by input name when the dialog closes.
class CorvaneDialog : public DeclarativeUI::SmartComponent,
                      public juce::ComboBox::Listener,
                      public juce::TextEditor::Listener,
                      public juce::Button::Listener,
                      public juce::ComponentListener,
                      public juce::MessageListener
{
public:
    using Callback = std::function<bool(CorvaneDialog*)>;

    static constexpr juce::uint32 kModalBackground = 0xFF27272Du;
    static constexpr juce::uint32 kErrorColour = 0xFFFF0000u;
    static constexpr int kButtonWidth = 80;

    // The window the dialog is shown in: a dialog window with only a close button, Escape pressing
    // it, at desktop scale 1.
    class TempDialog : public juce::DialogWindow
    {
    public:
        TempDialog(CorvaneDialog& owner, juce::Colour background);
        void paint(juce::Graphics& g) override;
        void closeButtonPressed() override;
        bool escapeKeyPressed() override;
        float getDesktopScaleFactor() const override { return scaleFactor; }

    private:
        CorvaneDialog& owner;
        float scaleFactor = 1.0f;
    };

    CorvaneDialog(const std::string& name, int width, int height, juce::Component* centreAround,
                  bool keepOnTop);
    ~CorvaneDialog() override;

    // The "dialog" element: title, paddings, modality and the darkening of the parent.
    static std::unique_ptr<CorvaneDialog> Create(const DeclarativeUI::ComponentRequest& request);
    // The attributes shared by every declared dialog.
    void ReadDialogAttributes(const DeclarativeUI::ComponentRequest& request);

    // ---- Showing ----
    // Shows the dialog modally and returns when it closes: the index of the button whose callback
    // answered true, or -1 for the close button, Escape, or when no window can be shown.
    int ShowInTempWindow();
    void OpenComponent();
    // What the window's close button (and Escape) asks for.
    void CloseComponent();
    void Show() override { OpenComponent(); }
    void Hide() override { CloseComponent(); }
    bool IsModal() const { return modal; }
    void SetModal(bool value) { modal = value; }

    // ---- Content ----
    virtual void SetDescription(const juce::String& text, int height);
    // Shows the text as an error (bold, opaque red); the flag is for dialogs with an OK button.
    virtual void SetErrorDescription(const juce::String& text, bool okEnabled);
    void AddButton(const juce::String& text, Callback onClick);
    void AddTextInput(const std::string& name, const std::string& label, const std::string& initialText,
                      int height, int maximumLength, Callback onEvent, bool skipValidation);

    // ---- Values ----
    // The collected text of the input of that name; empty (and logged) when none was collected.
    std::string GetAttributeValue(const std::string& name) const;
    void CollectAttributeValues();

    // ---- Listeners ----
    void buttonClicked(juce::Button* button) override;
    virtual void OnTextInputEvent(juce::TextEditor& editor);
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor&) override {}
    void componentVisibilityChanged(juce::Component& component) override;
    void handleMessage(const juce::Message& message) override;
    void comboBoxChanged(juce::ComboBox*) override {}

    // ---- Smart component ----
    void visibilityChanged() override;
    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;

    // ---- Read access for callers and tests ----
    juce::Label& GetDescription() { return description; }
    int GetButtonCount() const { return static_cast<int>(buttons.size()); }
    juce::TextButton& GetButton(int index) { return *buttons.at(static_cast<std::size_t>(index)).button; }
    int GetInputCount() const { return static_cast<int>(inputs.size()); }
    juce::TextEditor& GetInput(int index) { return *inputs.at(static_cast<std::size_t>(index)).editor; }
    bool SkipsValidation(int index) const { return skipValidation.at(static_cast<std::size_t>(index)); }
    int GetMaximumInputLength() const { return maximumInputLength; }
    DeclarativeUI::SmartComponent& GetDarkeningPanel() { return darkeningPanel; }
    juce::DialogWindow* GetWindow() const { return window.get(); }

    std::string title;
    int descriptionMargin = 10;
    int buttonSpacing = 20;
    int inputPadding = 100;
    int verticalSpacing = 5;
    int buttonRowHeight = 32;

protected:
    // The index of a button of the row; -1 when it is none of them.
    int IndexOfButton(const juce::Button* button) const;
    // Leaves the modal state of the window that holds the dialog.
    void ExitModal(int result);

private:
    struct ButtonEntry
    {
        std::unique_ptr<juce::TextButton> button;
        Callback onClick;
    };
    struct InputEntry
    {
        std::unique_ptr<juce::TextEditor> editor;
        Callback onEvent;
    };

    // Creates the window, sets the dialog as its content and centres it.
    void CreateWindow(juce::Colour background);
    // Takes the window off the desktop and deletes it; hides the darkening panel and the dialog.
    void DestroyWindow();
    void ShowDarkeningPanel();
    // Runs a callback of the dialog, logging an empty one (which answers false).
    bool RunCallback(const Callback& callback, const char* what);

    bool modal = true;
    bool keepOnTop = false;
    int requestedWidth = 0;
    int requestedHeight = 0;
    int maximumInputLength = 128;
    juce::Component::SafePointer<juce::Component> centreAround;
    std::vector<ButtonEntry> buttons;
    std::vector<InputEntry> inputs;
    std::vector<std::unique_ptr<juce::Label>> inputLabels;
    std::vector<bool> skipValidation;
    std::map<std::string, std::string> values;
    juce::Label description;
    DeclarativeUI::SmartComponent darkeningPanel;
    DeclarativeUI::SmartComponent* parentPanel = nullptr;
    std::unique_ptr<TempDialog> window;
    std::unique_ptr<boost::signals2::signal<void()>> closePressed;
};

} // namespace Corvane::JuceCorvaneLib
