#include "jucecorvanelib/src/widgets/TextBox.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TextBoxControlled.h"

#include <boost/signals2/signal.hpp>
#include <utf8.h>

#include <climits>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::ArgbColour;
using DeclarativeUI::AttributesMap;
using DeclarativeUI::ISmartComponentListener;
using DeclarativeUI::SmartComponentSignals;

namespace
{

constexpr const char* kLimitedCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

TextInputRule RuleOf(TextDataType type, int maxLength)
{
    switch (type)
    {
    case TextDataType::Filename:
        return {TextInputRule::Kind::Remove, "\\/:*?\"<>|", maxLength};
    case TextDataType::LimitedString:
        return {TextInputRule::Kind::AllowOnly, kLimitedCharacters, maxLength};
    case TextDataType::Dec:
        return {TextInputRule::Kind::AllowOnly, "0123456789", maxLength};
    case TextDataType::Hex:
        return {TextInputRule::Kind::AllowOnly, "0123456789ABCDEFabcdefx", maxLength};
    case TextDataType::String:
        break;
    }
    return {TextInputRule::Kind::AllowOnly, "", maxLength};
}

// The editor's input filter: the box's rule, applied to what is typed or pasted.
class RuleFilter : public juce::TextEditor::InputFilter
{
public:
    explicit RuleFilter(TextInputRule rule_) : rule(std::move(rule_)) {}
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override
    {
        const std::string kept = rule.Filter(newInput.toStdString(), editor.getTotalNumChars(),
                                             editor.getHighlightedRegion().getLength());
        return juce::String::fromUTF8(kept.data(), static_cast<int>(kept.size()));
    }

private:
    TextInputRule rule;
};

juce::Rectangle<int> EditorBoundsOf(const juce::Rectangle<float>& area)
{
    const auto toInt = [](double v)
    {
        if (!(v >= static_cast<double>(INT_MIN)))
            return INT_MIN;
        if (!(v <= static_cast<double>(INT_MAX)))
            return INT_MAX;
        return static_cast<int>(v);
    };
    const int x = toInt(std::floor(area.getX()));
    const int y = toInt(std::floor(area.getY()));
    return {x, y, toInt(std::ceil(area.getRight())) - x, toInt(std::ceil(area.getBottom())) - y};
}

std::uint32_t ReadColour(const char* name, const xml_tools::Node& node, const xml_tools::Node* style,
                         DeclarativeUI::SShared& shared, const std::string& elementName)
{
    const auto colour = CvColour::GetOptionalColourAttribute(name, &node, style, shared);
    if (!colour)
        return DeclarativeUI::SmartComponent::kNoColour;
    const auto argb = static_cast<std::uint32_t>(colour->getARGB());
    if (argb == DeclarativeUI::SmartComponent::kNoColour)
        throw CException(std::string("Cannot use transparentwhite colour for attribute ") + name +
                             " on component " + elementName + " as it is the default value",
                         "GetTextBoxAttribute", __LINE__);
    return argb;
}

int PasswordCharOf(const std::string& text, const std::string& elementName)
{
    if (!utf8::is_valid(text.begin(), text.end()))
        throw CException("wstring_convert: from_bytes error", SL_SOURCE_FILE, __LINE__);
    std::u16string units;
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    if (units.size() != 1)
        throw CException(elementName + ": password-char: must be only one unicode character.", SL_SOURCE_FILE,
                         __LINE__);
    return units[0];
}

} // namespace

// Ends an edit when the user clicks anywhere else in the application.
class TextBox::GlobalMouseHandler : public juce::MouseListener
{
public:
    explicit GlobalMouseHandler(TextBox& owner_) : owner(owner_)
    {
        juce::Desktop::getInstance().addGlobalMouseListener(this);
    }
    ~GlobalMouseHandler() override { juce::Desktop::getInstance().removeGlobalMouseListener(this); }

    void mouseUp(const juce::MouseEvent& e) override
    {
        if (e.mouseWasDraggedSinceMouseDown() && owner.editor.getHighlightedRegion().getLength() > 0)
            return;
        if (owner.isMouseOver(false))
            return;
        if (owner.EditorHasFocus() || owner.currentlyEditing)
        {
            owner.SetValidateOnFocusLost(true);
            owner.SetCurrentlyEditing(false);
        }
    }

private:
    TextBox& owner;
};

struct TextBox::TextBoxSignals
{
    std::unique_ptr<boost::signals2::signal<void(int)>> currentlyEditing;
    std::unique_ptr<boost::signals2::signal<void()>> returnKeyPressed;
    std::unique_ptr<boost::signals2::signal<void()>> escapeKeyPressed;
    std::unique_ptr<boost::signals2::signal<void()>> focusLost;
    boost::signals2::signal<void(const std::string&)> validated;
};

TextBox::TextBox(const std::string& name, const STextBoxAttribute& attributes)
    : SmartComponent(name), dataType(attributes.dataType), editor(juce::String(name + " TextEditor")),
      emptyText(attributes.emptyText), forceEmptyText(attributes.forceEmptyText),
      hideEditorIfNotFocused(attributes.hideEditorIfNotFocused), fitToText(attributes.fitToText),
      editOnDoubleClickOnly(attributes.editOnDoubleClickOnly),
      globalMouseHandler(std::make_unique<GlobalMouseHandler>(*this)),
      signals(std::make_unique<TextBoxSignals>())
{
    editableBackgroundColour = GetBackground().GetColour().getARGB();

    ready = false;
    if (!attributes.editable)
    {
        ApplyEditorText();
        SetCurrentlyEditing(false);
    }
    ready = true;
    editor.setEnabled(attributes.editable);
    editable = attributes.editable;
    enablementChanged();

    editor.setVisible(true);
    addAndMakeVisible(editor);
    editor.setPopupMenuEnabled(false);
    editor.addListener(this);
    editor.setInterceptsMouseClicks(false, false);
    editor.setWantsKeyboardFocus(false);

    inputRule = RuleOf(dataType, attributes.maxLength);
    InstallInputRule();

    if (attributes.passwordChar != 0 &&
        static_cast<juce::juce_wchar>(attributes.passwordChar) != editor.getPasswordCharacter())
        editor.setPasswordCharacter(static_cast<juce::juce_wchar>(attributes.passwordChar));

    for (int id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                   juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId})
        editor.setColour(id, juce::Colour(0));

    scrollbarShown = attributes.showScrollbar;
    editor.setScrollbarsShown(scrollbarShown);
    scrollbarWidth = attributes.scrollbarWidth;
    if (scrollbarWidth != -1)
        editor.setScrollBarThickness(scrollbarWidth);

    SetBackgroundColour(juce::Colour(0xff000000u));
    SetTextColour(juce::Colour(0xffffffffu));
    GetBorder().SetColour(juce::Colour(0xffffffffu));

    if (attributes.highlightColour != kNoColour)
        editor.setColour(juce::TextEditor::highlightColourId, juce::Colour(attributes.highlightColour));
    if (attributes.highlightedTextColour != kNoColour)
        editor.setColour(juce::TextEditor::highlightedTextColourId,
                         juce::Colour(attributes.highlightedTextColour));
    if (attributes.focusedBorderColour != kNoColour)
        focusedBorderColour = attributes.focusedBorderColour;

    editor.setMultiLine(attributes.multiline, true);
    editor.setReturnKeyStartsNewLine(attributes.returnStartsNewLine);

    SetCurrentlyEditing(false);

    immediateTextUpdate = attributes.immediateTextUpdate;
    discreteOffset = attributes.discreteOffset;
    justifyEditor = attributes.justifyEditor;
    editor.setEscapeAndReturnKeysConsumed(false);

    RegisterSignal("TextValidatedSuccessfully", DeclarativeUI::e_void_string, &signals->validated);

    if (attributes.useIBeamCursor)
        setMouseCursor(juce::MouseCursor::IBeamCursor);
}

TextBox::~TextBox()
{
    globalMouseHandler.reset();
    editor.removeListener(this);
    // The signals go before the table that names them.
    RemoveSignal("TextValidatedSuccessfully");
    for (const char* name :
         {"CurrentlyEditing", "ReturnKeyPressed", "EscapeKeyPressed", "TextEditorFocusLost"})
        RemoveSignal(name);
}

// ---- Reading ----

TextBox::STextBoxAttribute TextBox::GetTextBoxAttribute(const xml_tools::Node& node,
                                                        DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const std::string elementName(node.name(), node.name_size());
    const auto& numbers = shared.numericConstants;
    const auto boolOf = [&](const char* name, bool defaultValue)
    { return XMLUtils::GetBoolAttribute(name, &node, style, defaultValue, numbers); };
    const auto intOf = [&](const char* name, int defaultValue)
    { return XMLUtils::GetEvaluatedAttribute<int>(name, &node, style, defaultValue, numbers); };

    STextBoxAttribute a;
    if (const auto type = XMLUtils::GetResolvedAttribute(shared, "data-type", &node, style))
    {
        const auto known = TextDataTypeFromName(*type);
        if (!known)
            throw CException(elementName + ": unknown data type '" + *type + "'", "GetTextBoxAttribute",
                             __LINE__);
        a.dataType = *known;
    }
    if (const auto password = XMLUtils::GetResolvedAttribute(shared, "password-char", &node, style);
        password && !password->empty())
        a.passwordChar = PasswordCharOf(*password, elementName);
    a.editable = boolOf("editable", false);
    if (a.editable)
        a.useIBeamCursor = boolOf("use-ibeam-cursor", false);
    a.fitToText = boolOf("fit-to-text", false);
    a.showScrollbar = boolOf("show-scrollbar", false);
    a.scrollbarWidth = intOf("scrollbar-width", -1);
    a.maxLength = intOf("max-length", 0);
    if (XMLUtils::GetAttribute("multiline", &node, style) != nullptr)
    {
        a.multiline = boolOf("multiline", false);
        a.returnStartsNewLine = boolOf("return-starts-new-line", false);
    }
    a.immediateTextUpdate = boolOf("immediate-text-update", true);
    a.highlightColour = ReadColour("highlight-color", node, style, shared, elementName);
    a.highlightedTextColour = ReadColour("highlighted-text-color", node, style, shared, elementName);
    a.focusedBorderColour = ReadColour("focused-border-color", node, style, shared, elementName);
    a.emptyText = XMLUtils::GetResolvedAttribute(shared, "empty-text", &node, style).value_or("");
    a.editOnDoubleClickOnly = boolOf("dont-edit-on-simple-click", false);
    a.discreteOffset = intOf("discrete-offset", 0);
    a.justifyEditor = boolOf("justify-text-editor", false);
    a.hideEditorIfNotFocused = boolOf("hide-editor-if-not-focused", false);
    a.forceEmptyText = boolOf("force-empty-text", false);
    return a;
}

std::unique_ptr<DeclarativeUI::SmartComponent> TextBox::Create(const DeclarativeUI::ComponentRequest& request)
{
    const STextBoxAttribute attributes = GetTextBoxAttribute(request.node, request.shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    if (XMLUtils::GetAttribute("param", &request.node, style) != nullptr)
    {
        const SParameterAttribute parameters =
            ParseParametersAttributes(&request.node, request.name, request.shared, "param", 5);
        return std::make_unique<TextBoxControlled>(
            request.name, attributes, static_cast<std::uint32_t>(parameters.paramId), request.shared);
    }
    return std::make_unique<TextBox>(request.name, attributes);
}

// ---- Pipeline ----

std::string TextBox::FilterInputText(const std::string& text, TextDataType type) const
{
    return JuceCorvaneLib::FilterInputText(text, type, &inputRule);
}

void TextBox::UpdateText(const std::string& text)
{
    const std::string before = GetText();
    if (text != GetText())
        SetText(FilterInputText(text, dataType));

    std::string display = GetText();
    if (editable && EditorHasFocus())
        display = text;
    else
    {
        ellipsized = false;
        if (IsEllipsized() || GetTextLayer().GetEllipsize())
            FitTextWithEllipsis(display);
    }
    editor.setText(juce::String::fromUTF8(display.c_str()), false);
    if (!currentlyEditing)
        ApplyHideEditorRule();

    if (GetText() != before)
    {
        repaint();
        NotifyTextChanged();
        Emit(SmartComponentSignals::TextChanged, GetText());
    }
    if (fitToText)
        FitSizeToText(display, 30);
}

void TextBox::FitTextWithEllipsis(std::string& text)
{
    const juce::Font font = editor.getFont();
    juce::String shown = juce::String::fromUTF8(text.c_str());
    const int original = shown.length();
    while (shown.isNotEmpty() &&
           std::ceil(font.getStringWidthFloat(shown)) > static_cast<float>(editor.getWidth()))
        shown = shown.dropLastCharacters(1);
    if (shown.length() == original)
        return;
    shown = shown.dropLastCharacters(3) + "...";
    ellipsized = true;
    text = shown.toStdString();
}

void TextBox::NotifyTextChanged()
{
    ForEachListener([this](ISmartComponentListener& l) { l.onSmartComponentTextChanged(this); });
}

void TextBox::NotifyTextValidated(bool success)
{
    ForEachListener([this, success](ISmartComponentListener& l)
                    { l.onSmartComponentTextValidated(this, success); });
    if (success)
        signals->validated(GetText());
}

void TextBox::SetTextBoxText(const std::string& text)
{
    UpdateText(text);
    if (GetTextLayer().GetEllipsize())
        rawText = text;
    editor.moveCaretToStartOfLine(false);
    // A password box never hands its text to the tooltip.
    if (!IsPasswordBox())
        tooltip = GetText();
}

void TextBox::ApplyEditorText()
{
    UpdateText(editor.getText().toStdString());
}

void TextBox::ShowModelTextInEditor()
{
    editor.setText(juce::String::fromUTF8(GetText().c_str()), false);
    if (!currentlyEditing)
        ApplyHideEditorRule();
}

// ---- Edit mode ----

void TextBox::SetCurrentlyEditing(bool editing)
{
    currentlyEditing = editing;
    UpdateBorderColour(editing);
    if (hideEditorIfNotFocused)
    {
        const bool visible = editing || editor.isEmpty() || IsPasswordBox();
        editor.setVisible(visible);
        SetTextDisplayedNotify(!visible);
        if (!editing && visible && EditorHasFocus())
            editor.giveAwayKeyboardFocus();
    }
    if (editing && startEditingOnOpen)
        StartEditing();
    if (signals->currentlyEditing)
        (*signals->currentlyEditing)(editing ? 1 : 0);
}

void TextBox::StartEditing()
{
    ForEachListener([this](ISmartComponentListener& l) { l.onSmartComponentFocusGained(this); });
    UpdateEditorTitle();
    editor.setWantsKeyboardFocus(true);
    if (editor.isShowing())
        editor.grabKeyboardFocus();
    editor.setWantsKeyboardFocus(false);
    SelectAllText();
}

void TextBox::SelectAllText()
{
    editor.newTransaction();
    editor.setCaretPosition(0);
    editor.moveCaretToEnd(true);
}

void TextBox::SetEditable(bool value)
{
    ready = false;
    if (!value)
    {
        ApplyEditorText();
        SetCurrentlyEditing(false);
    }
    ready = true;
    editor.setEnabled(value);
    editable = value;
    enablementChanged();
}

void TextBox::SetEmptyText(const std::string& text)
{
    emptyText = text;
    const juce::Colour colour = GetTextLayer().HasTextColour()
                                    ? EffectiveTextColour().withAlpha(static_cast<juce::uint8>(0xb2))
                                    : juce::Colour(0xb2000000u);
    editor.setTextToShowWhenEmpty(juce::String::fromUTF8(text.c_str()), colour);
}

void TextBox::SetInputRestrictions(int maxLength, const std::string& allowedCharacters)
{
    inputRule = TextInputRule(TextInputRule::Kind::AllowOnly, allowedCharacters, maxLength);
    InstallInputRule();
}

void TextBox::InstallInputRule()
{
    editor.setInputFilter(new RuleFilter(inputRule), true);
}

void TextBox::UpdateEditorTitle()
{
    // A password box never shows its text to the accessibility layer.
    editor.setTitle(IsPasswordBox() ? juce::String() : juce::String::fromUTF8(GetText().c_str()));
}

void TextBox::SetAccessibilityTexts(const std::string& title, const std::string& description,
                                    const std::string& help, bool notify)
{
    editor.setTitle(juce::String::fromUTF8(title.c_str()));
    editor.setDescription(juce::String::fromUTF8(description.c_str()));
    editor.setHelpText(juce::String::fromUTF8(help.c_str()));
    if (notify)
        if (auto* handler = editor.getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
    SmartComponent::SetAccessibilityTexts(title, description, help, notify);
}

// ---- Editor callbacks ----

void TextBox::textEditorTextChanged(juce::TextEditor&)
{
    if (!immediateTextUpdate && !GetTextLayer().GetEllipsize())
        return;
    rawText = editor.getText().toStdString();
    if (immediateTextUpdate)
        ApplyEditorText();
}

void TextBox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (!editor.isEnabled() || editor.getReturnKeyStartsNewLine())
        return;
    if (forceEmptyText && editor.isEmpty())
        editor.setText(juce::String::fromUTF8(emptyText.c_str()), true);
    ApplyEditorText();
    SetCurrentlyEditing(false);
    if (signals->returnKeyPressed)
        (*signals->returnKeyPressed)();
    NotifyTextValidated(true);
    ForEachListener([this](ISmartComponentListener& l) { l.onSmartComponentReturnKeyPressed(this); });
}

void TextBox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    if (!editor.isEnabled())
        return;
    editor.setText(juce::String::fromUTF8(GetText().c_str()), false);
    NotifyTextChanged();
    SetCurrentlyEditing(false);
    if (signals->escapeKeyPressed)
        (*signals->escapeKeyPressed)();
    NotifyTextValidated(false);
}

void TextBox::textEditorFocusLost(juce::TextEditor&)
{
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != this && focused != &editor)
    {
        currentlyEditing = false;
        if (signals->currentlyEditing)
            (*signals->currentlyEditing)(0);
    }
    if (forceEmptyText && editor.isEmpty())
        editor.setText(juce::String::fromUTF8(emptyText.c_str()), true);
    ApplyEditorText();
    if (validateOnFocusLost)
    {
        NotifyTextValidated(true);
        validateOnFocusLost = false;
    }
    if (signals->focusLost)
        (*signals->focusLost)();
}

// ---- Look ----

juce::Colour TextBox::EffectiveTextColour() const
{
    return GetTextLayer().HasTextColour() ? GetTextLayer().GetTextColour() : juce::Colour(0);
}

void TextBox::SetTextDisplayedNotify(bool displayed)
{
    if (IsTextDisplayed() == displayed)
        return;
    SetTextDisplayed(displayed);
    repaint();
}

void TextBox::ApplyHideEditorRule()
{
    if (!hideEditorIfNotFocused)
        return;
    // A password box keeps its editor, which masks the text; the skin would draw it in clear.
    const bool visible = GetText().empty() || IsPasswordBox();
    editor.setVisible(visible);
    SetTextDisplayedNotify(!visible);
}

void TextBox::ApplyFontToEditor()
{
    editor.applyFontToAllText(GetTextLayer().GetFont(), true);
}

void TextBox::LayoutEditor()
{
    editor.setBounds(EditorBoundsOf(GetTextLayer().GetArea()));
    if (!editor.isMultiLine())
    {
        editor.setBorder(juce::BorderSize<int>(0));
        const int top = (editor.getHeight() - static_cast<int>(GetTextLayer().GetFont().getHeight())) / 2;
        if (editor.getLeftIndent() != 4 || editor.getTopIndent() != top)
        {
            editor.setIndents(4, top);
            editor.repaint();
        }
    }
    ApplyFontToEditor();
}

void TextBox::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    LayoutEditor();
}

void TextBox::UpdateAfterChildrenLoading()
{
    SetTextDisplayedNotify(false);
    if (editor.isMultiLine() && GetTextLayer().GetLayoutMode() == TextDrawable::LayoutMode::SingleLine)
        GetTextLayer().SetLayoutMode(TextDrawable::LayoutMode::MultiLine);
    editor.setBounds(EditorBoundsOf(GetTextLayer().GetArea()));
    editor.setColour(juce::TextEditor::textColourId, EffectiveTextColour());
    ApplyFontToEditor();
    if (justifyEditor)
        editor.setJustification(juce::Justification(GetTextLayer().GetJustification()));
    if (!emptyText.empty())
        SetEmptyText(emptyText);
    if (IsBorderEnabled())
        unfocusedBorderColour = GetBorder().GetColour().getARGB();
    else
    {
        unfocusedBorderColour = kNoColour;
        GetBorder().SetColour(juce::Colour(kNoColour));
    }
    SetBorderEnabled(true);
    editableBackgroundColour = GetBackground().GetColour().getARGB();
    enablementChanged();
}

void TextBox::enablementChanged()
{
    const juce::uint32 colour = editable && Reacts() ? editableBackgroundColour : disabledOverlayColour;
    GetBackground().SetColour(juce::Colour(colour));
    Emit(SmartComponentSignals::EnablementChanged, isEnabled() ? 1 : 0);
    repaint();
}

void TextBox::UpdateBorderColour(bool focused)
{
    if (focused)
    {
        GetBorder().SetColour(juce::Colour(focusedBorderColour));
        editor.setColour(juce::CaretComponent::caretColourId, focusedBorderColour != kNoColour
                                                                  ? juce::Colour(focusedBorderColour)
                                                                  : EffectiveTextColour());
    }
    else
        GetBorder().SetColour(juce::Colour(unfocusedBorderColour));
    repaint();
}

void TextBox::SetTextColour(juce::Colour colour)
{
    SmartComponent::SetTextColour(colour);
    editor.setColour(juce::TextEditor::textColourId, EffectiveTextColour());
    if (!emptyText.empty())
        SetEmptyText(emptyText);
    const juce::String text = editor.getText();
    editor.clear();
    editor.setText(text, false);
    repaint();
}

void TextBox::SetTextFont(const juce::Font& font, bool takeSize)
{
    SmartComponent::SetTextFont(font, takeSize);
    ApplyFontToEditor();
}

// ---- Focus and mouse ----

bool TextBox::EditorHasFocus() const
{
    return editor.hasKeyboardFocus(true);
}

void TextBox::ResetCaret()
{
    editor.setCaretPosition(0);
}

void TextBox::focusOfChildComponentChanged(FocusChangeType)
{
    if (TakesMouse())
    {
        if (EditorHasFocus())
        {
            UpdateBorderColour(true);
            return;
        }
        UpdateBorderColour(false);
    }
    else
    {
        GetBorder().SetColour(juce::Colour(unfocusedBorderColour));
        repaint();
    }
    ResetCaret();
}

void TextBox::focusGained(FocusChangeType cause)
{
    if (editOnFocusGained)
    {
        if (hideEditorIfNotFocused && (!editor.isVisible() || !EditorHasFocus()))
        {
            currentlyEditing = true;
            if (signals->currentlyEditing)
                (*signals->currentlyEditing)(1);
            editor.setVisible(true);
            SetTextDisplayedNotify(false);
        }
        StartEditing();
    }
    SmartComponent::focusGained(cause);
}

void TextBox::mouseDown(const juce::MouseEvent& e)
{
    SmartComponent::mouseDown(e);
    if (!TakesMouse())
        return;
    if (isShowing())
        StartEditing();
    if (GetTextLayer().GetEllipsize())
        UpdateText(rawText);
    SetCurrentlyEditing(!editOnDoubleClickOnly || currentlyEditing);
    editor.mouseDown(e.getEventRelativeTo(&editor));
    repaint();
}

void TextBox::mouseDrag(const juce::MouseEvent& e)
{
    SmartComponent::mouseDrag(e);
    if (TakesMouse())
        editor.mouseDrag(e.getEventRelativeTo(&editor));
}

void TextBox::mouseDoubleClick(const juce::MouseEvent& e)
{
    SmartComponent::mouseDoubleClick(e);
    if (!TakesMouse())
        return;
    SetCurrentlyEditing(true);
    editor.newTransaction();
    editor.moveCaretToStartOfLine(false);
    editor.moveCaretToEnd(true);
    repaint();
}

void TextBox::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheelGuard)
        return;
    wheelGuard = true;
    if (juce::Component* parent = getParentComponent())
        parent->mouseWheelMove(e.getEventRelativeTo(parent), wheel);
    if (scrollbarShown)
        editor.mouseWheelMove(e.getEventRelativeTo(&editor), wheel);
    wheelGuard = false;
}

// ---- Signals, slots, attributes ----

bool TextBox::RegisterSignalImpl(const std::string& name)
{
    using namespace DeclarativeUI;
    if (name == "CurrentlyEditing")
        return RegisterCreatedSignal(name, e_void_int, signals->currentlyEditing);
    if (name == "ReturnKeyPressed")
        return RegisterCreatedSignal(name, e_void_void, signals->returnKeyPressed);
    if (name == "EscapeKeyPressed")
        return RegisterCreatedSignal(name, e_void_void, signals->escapeKeyPressed);
    if (name == "TextEditorFocusLost")
        return RegisterCreatedSignal(name, e_void_void, signals->focusLost);
    return SmartComponent::RegisterSignalImpl(name);
}

bool TextBox::RegisterSlotImpl(const std::string& name)
{
    using namespace DeclarativeUI;
    if (name == "SetTextBoxText")
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this](const std::string& text) { SetTextBoxText(text); });
    else if (name == "SetEditable")
        RegisterSlot<void(int)>(name, e_void_int, [this](int value) { SetEditable(value != 0); });
    else if (name == "OpenEditor")
        RegisterSlot<void(int)>(name, e_void_int, [this](int value) { SetCurrentlyEditing(value != 0); });
    else
        return SmartComponent::RegisterSlotImpl(name);
    return true;
}

const AttributesMap& TextBox::GetAttributesMap() const
{
    using TB = TextBox;
    static const AttributesMap map = [base = &SmartComponent::GetAttributesMap()]
    {
        AttributesMap m("textbox", *base);
        m.DefWrapped<TB, bool>(
             "editable", [](const TB& c) { return c.editable && c.Reacts(); },
             [](TB& c, bool v) { c.SetEditable(v); }, false)
            .DefWrapped<TB, bool>(
                "show-scrollbar", [](const TB& c) { return c.scrollbarShown; },
                [](TB& c, bool v) { c.scrollbarShown = v; }, false)
            .DefWrapped<TB, ArgbColour>(
                "highlight-color",
                [](const TB& c)
                { return ArgbColour(c.editor.findColour(juce::TextEditor::highlightColourId).getARGB()); },
                [](TB& c, ArgbColour v)
                { c.editor.setColour(juce::TextEditor::highlightColourId, juce::Colour(v.argb)); },
                ArgbColour(kNoColour))
            .DefWrapped<TB, ArgbColour>(
                "highlighted-text-color",
                [](const TB& c) {
                    return ArgbColour(
                        c.editor.findColour(juce::TextEditor::highlightedTextColourId).getARGB());
                },
                [](TB& c, ArgbColour v)
                { c.editor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(v.argb)); },
                ArgbColour(kNoColour))
            .DefWrapped<TB, ArgbColour>(
                "focused-border-color", [](const TB& c) { return ArgbColour(c.focusedBorderColour); },
                [](TB& c, ArgbColour v) { c.focusedBorderColour = v.argb; }, ArgbColour(kNoColour))
            .DefWrapped<TB, bool>(
                "multiline", [](const TB& c) { return c.editor.isMultiLine(); },
                [](TB& c, bool v) { c.editor.setMultiLine(v, true); }, false)
            .DefWrapped<TB, bool>(
                "return-starts-new-line", [](const TB& c) { return c.editor.getReturnKeyStartsNewLine(); },
                [](TB& c, bool v) { c.editor.setReturnKeyStartsNewLine(v); }, false)
            .DefWrapped<TB, bool>(
                "immediate-text-update", [](const TB& c) { return c.immediateTextUpdate; },
                [](TB& c, bool v) { c.immediateTextUpdate = v; }, true)
            .DefWrapped<TB, std::string>(
                "empty-text", [](const TB& c) -> const std::string& { return c.emptyText; },
                [](TB& c, const std::string& v) { c.SetEmptyText(v); }, "")
            .DefWrapped<TB, int>(
                "discrete-offset", [](const TB& c) { return c.discreteOffset; },
                [](TB& c, int v) { c.discreteOffset = v; }, 0);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib
