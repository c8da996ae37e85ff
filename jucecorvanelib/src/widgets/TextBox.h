#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/TextInputRule.h"
#include "jucecorvanelib/src/widgets/TextPipeline.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The declarative text widget: shows its text and, when editable, lets the user edit it in a
// JUCE text editor child. Typed text becomes the widget's text through the commit pipeline
// (input type, filtering, number formatting, ellipsis); base of the library's text widgets.
class TextBox : public DeclarativeUI::SmartComponent, public juce::TextEditor::Listener
{
public:
    // The layout attributes of a text box, read once and handed to the constructor.
    struct STextBoxAttribute
    {
        TextDataType dataType = TextDataType::String;
        bool editable = false;
        bool useIBeamCursor = false;
        bool showScrollbar = false;
        int scrollbarWidth = -1;
        bool multiline = false;
        bool returnStartsNewLine = false;
        bool immediateTextUpdate = true;
        // One UTF-16 unit; 0 = none.
        int passwordChar = 0;
        int maxLength = 0;
        std::uint32_t highlightColour = kNoColour;
        std::uint32_t highlightedTextColour = kNoColour;
        std::uint32_t focusedBorderColour = kNoColour;
        std::string emptyText;
        bool forceEmptyText = false;
        int discreteOffset = 0;
        bool justifyEditor = false;
        bool hideEditorIfNotFocused = false;
        bool editOnDoubleClickOnly = false;
        bool fitToText = false;
    };

    TextBox(const std::string& name, const STextBoxAttribute& attributes);
    ~TextBox() override;

    // Creator of "textbox" and "data_message_textbox": a parameter-bound box when the element or
    // its style has a "param".
    static std::unique_ptr<DeclarativeUI::SmartComponent>
    Create(const DeclarativeUI::ComponentRequest& request);
    // Throws CException on an unknown data type, a bad "password-char" or an unset colour.
    static STextBoxAttribute GetTextBoxAttribute(const xml_tools::Node& node, DeclarativeUI::SShared& shared);

    // ---- Operations derived widgets override ----
    virtual void SetTextBoxText(const std::string& text);
    void SetTextColour(juce::Colour colour) override;
    virtual void SetValidateOnFocusLost(bool value) { validateOnFocusLost = value; }
    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    virtual void NotifyTextValidated(bool success);
    void SetTextFont(const juce::Font& font, bool takeSize) override;
    virtual void UpdateEditorTitle();
    // The commit pipeline: filter, store, show (ellipsized when not edited), notify.
    virtual void UpdateText(const std::string& text);
    virtual void NotifyTextChanged();

    // ---- Component overrides ----
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void enablementChanged() override;
    void focusGained(FocusChangeType cause) override;
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void SetAccessibilityTexts(const std::string& title, const std::string& description,
                               const std::string& help, bool notify) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;

    // ---- Public operations ----
    void SetCurrentlyEditing(bool editing);
    void StartEditing();
    void SelectAllText();
    void ApplyEditorText();
    void SetEditable(bool editable);
    void SetEmptyText(const std::string& text);
    void SetInputRestrictions(int maxLength, const std::string& allowedCharacters);
    // The committed form of a text for this box's input rule.
    std::string FilterInputText(const std::string& text, TextDataType type) const;
    // Shortens a display text in place to the editor's width, with "...".
    void FitTextWithEllipsis(std::string& text);

    juce::TextEditor& GetEditor() { return editor; }
    TextDataType GetDataType() const { return dataType; }
    bool IsEditable() const { return editable; }
    bool IsCurrentlyEditing() const { return currentlyEditing; }
    bool IsEllipsized() const { return ellipsized; }
    bool IsPasswordBox() const { return editor.getPasswordCharacter() != 0; }
    int GetDiscreteOffset() const { return discreteOffset; }
    const std::string& GetEmptyText() const { return emptyText; }
    bool ForcesEmptyText() const { return forceEmptyText; }
    bool HidesEditorIfNotFocused() const { return hideEditorIfNotFocused; }
    juce::uint32 GetEditableBackgroundColour() const { return editableBackgroundColour; }

    // Start editing when the editor opens, and when the box gains the focus; derived widgets may
    // clear them.
    bool startEditingOnOpen = true;
    bool editOnFocusGained = true;

protected:
    // The model text went around the editor: show it there, and apply the hide-editor rule.
    void ShowModelTextInEditor();
    // The editor or one of its children holds the keyboard focus.
    bool EditorHasFocus() const;
    bool Ready() const { return ready; }
    // Puts the box's input rule back as the editor's filter.
    void InstallInputRule();
    // True when the mouse handling applies: editable, and enabled or reacting while disabled.
    bool TakesMouse() const { return editable && Reacts(); }

private:
    class GlobalMouseHandler;
    struct TextBoxSignals;
    // The editor, with its undo transactions reachable.
    class Editor : public juce::TextEditor
    {
    public:
        using juce::TextEditor::newTransaction;
        using juce::TextEditor::TextEditor;
    };

    void LayoutEditor();
    void UpdateBorderColour(bool focused);
    void ResetCaret();
    void ApplyFontToEditor();
    void ApplyHideEditorRule();
    void SetTextDisplayedNotify(bool displayed);
    juce::Colour EffectiveTextColour() const;

    TextDataType dataType;
    Editor editor;
    bool editable = false;
    bool scrollbarShown = false;
    int scrollbarWidth = -1;
    bool wheelGuard = false;
    std::string emptyText;
    bool forceEmptyText = false;
    std::string rawText;
    bool immediateTextUpdate = true;
    int discreteOffset = 0;
    bool ellipsized = false;
    bool justifyEditor = false;
    bool hideEditorIfNotFocused = false;
    bool currentlyEditing = false;
    bool fitToText = false;
    bool editOnDoubleClickOnly = false;
    bool validateOnFocusLost = false;
    bool ready = true;
    juce::uint32 focusedBorderColour = kNoColour;
    juce::uint32 unfocusedBorderColour = kNoColour;
    juce::uint32 editableBackgroundColour = kNoColour;
    TextInputRule inputRule;
    std::unique_ptr<GlobalMouseHandler> globalMouseHandler;
    std::unique_ptr<TextBoxSignals> signals;
};

} // namespace Corvane::JuceCorvaneLib
