// The text box made from its layout element: attribute errors, the commit pipeline through the
// widget, Return, Escape and focus loss, edit mode and hide-editor mode, a password box that never
// shows its text, the background, the code box's colours, and an ellipsized text painted.

#include "jucecorvanelib/src/widgets/TextBox.h"
#include "jucecorvanelib/src/widgets/CodeBox.h"
#include "jucecorvanelib/src/widgets/tests/TextAndListTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SShared;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::Make;
using DeclarativeUI::Testing::SignalLog;
using DeclarativeUI::Testing::TextListener;

std::unique_ptr<TextBox> MakeBox(const std::string& element, SShared& shared)
{
    return Make<TextBox>(&TextBox::Create, element, shared);
}

TEST(TextBoxReading, AttributeErrorsStopTheBuild)
{
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {R"(<textbox data-type="octal"/>)", "textbox: unknown data type 'octal'"},
        {R"(<textbox password-char="ab"/>)", "textbox: password-char: must be only one unicode character."},
        {"<textbox password-char=\"\xff\"/>", "wstring_convert: from_bytes error"},
        {R"(<textbox highlight-color="0x00FFFFFF"/>)",
         "Cannot use transparentwhite colour for attribute highlight-color on component textbox as it is the "
         "default value"},
        {R"(<textbox focused-border-color="#00ffffff"/>)",
         "Cannot use transparentwhite colour for attribute focused-border-color on component textbox as it "
         "is "
         "the default value"},
    };
    SShared shared;
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { MakeBox(c.element, shared); }), c.error) << c.element;

    // One character outside the basic plane is two UTF-16 units.
    EXPECT_EQ(ErrorOf([&] { MakeBox("<textbox password-char=\"\xf0\x9f\x94\x92\"/>", shared); }),
              "textbox: password-char: must be only one unicode character.");
    const auto box = MakeBox("<textbox password-char=\"\xe2\x80\xa2\" editable=\"1\"/>", shared);
    EXPECT_EQ(box->GetEditor().getPasswordCharacter(), 0x2022);
    EXPECT_TRUE(box->IsEditable());
}

TEST(TextBoxCommit, NumbersAreCommittedInTheirWrittenForm)
{
    SShared shared;
    const auto dec = MakeBox(R"(<textbox data-type="dec"/>)", shared);
    const auto hex = MakeBox(R"(<textbox data-type="hex"/>)", shared);
    SignalLog signals;
    signals.Watch(*dec, "TextChanged");
    Corvane::Testing::LogCapture log;

    dec->SetTextBoxText("007");
    EXPECT_EQ(dec->GetText(), "7");
    EXPECT_EQ(dec->GetEditor().getText(), "7");
    EXPECT_EQ(dec->tooltip, "7");
    dec->SetTextBoxText("1234567890123456789012345");
    EXPECT_EQ(dec->GetText(), "4294967295");
    EXPECT_TRUE(log.Contains("the integer entered in textbox is too big : 1234567890123456789012345."));
    // An empty text is no number error.
    log.Clear();
    dec->SetTextBoxText("");
    EXPECT_EQ(dec->GetText(), "");
    EXPECT_EQ(log.Count("textbox"), 0);
    // Emitted by the model text's change and again by the pipeline.
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"TextChanged(7)", "TextChanged(7)", "TextChanged(4294967295)",
                                        "TextChanged(4294967295)", "TextChanged()", "TextChanged()"}));

    hex->SetTextBoxText("0XfF");
    EXPECT_EQ(hex->GetText(), "0xff");
    hex->SetTextBoxText("xyz");
    EXPECT_EQ(hex->GetText(), "");
    EXPECT_TRUE(log.Contains("the text entered in textbox is non hexadecimal : xyz"));

    const auto five = MakeBox(R"(<textbox max-length="5"/>)", shared);
    five->SetTextBoxText("abcdefgh");
    EXPECT_EQ(five->GetText(), "abcde");
    // The editor's own typing obeys the same rule.
    five->GetEditor().insertTextAtCaret("xyz");
    EXPECT_EQ(five->GetEditor().getText(), "abcde");
}

TEST(TextBoxEditing, ReturnEscapeAndFocusLoss)
{
    SShared shared;
    const auto box = MakeBox(R"(<textbox editable="true"/>)", shared);
    std::vector<std::string> notices;
    TextListener listener(notices);
    box->AddListener(&listener);
    SignalLog signals;
    signals.WatchAll(*box, {"CurrentlyEditing", "ReturnKeyPressed", "EscapeKeyPressed",
                            "TextValidatedSuccessfully", "TextEditorFocusLost"});
    juce::TextEditor& editor = box->GetEditor();

    editor.setText("hello", false);
    box->textEditorReturnKeyPressed(editor);
    EXPECT_EQ(box->GetText(), "hello");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"CurrentlyEditing(0)", "ReturnKeyPressed()",
                                                       "TextValidatedSuccessfully(hello)"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"Changed box", "Validated box 1", "Return box"}));

    signals.lines.clear();
    notices.clear();
    editor.setText("typo", false);
    box->textEditorEscapeKeyPressed(editor);
    EXPECT_EQ(editor.getText(), "hello");
    EXPECT_EQ(box->GetText(), "hello");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"CurrentlyEditing(0)", "EscapeKeyPressed()"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"Changed box", "Validated box 0"}));

    // A focus loss commits; it validates only once after an outside click asked for it.
    signals.lines.clear();
    editor.setText("world", false);
    box->SetValidateOnFocusLost(true);
    box->textEditorFocusLost(editor);
    box->textEditorFocusLost(editor);
    EXPECT_EQ(box->GetText(), "world");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{
                                 "CurrentlyEditing(0)", "TextValidatedSuccessfully(world)",
                                 "TextEditorFocusLost()", "CurrentlyEditing(0)", "TextEditorFocusLost()"}));
    box->RemoveListener(&listener);
}

TEST(TextBoxEditing, ReturnVariants)
{
    SShared shared;
    const auto forced = MakeBox(R"(<textbox editable="1" force-empty-text="1" empty-text="none"/>)", shared);
    forced->GetEditor().setText("", false);
    forced->textEditorReturnKeyPressed(forced->GetEditor());
    EXPECT_EQ(forced->GetText(), "none");

    // Return starts a line only in a multi-line editor; then nothing is committed.
    const auto lines = MakeBox(
        R"(<textbox editable="1" multiline="1" return-starts-new-line="1" immediate-text-update="0"/>)",
        shared);
    const auto single = MakeBox(R"(<textbox editable="1" return-starts-new-line="1"/>)", shared);
    EXPECT_FALSE(single->GetEditor().getReturnKeyStartsNewLine());
    SignalLog signals;
    signals.Watch(*lines, "ReturnKeyPressed");
    lines->GetEditor().setText("a", false);
    lines->textEditorReturnKeyPressed(lines->GetEditor());
    EXPECT_EQ(lines->GetText(), "");
    EXPECT_TRUE(signals.lines.empty());

    // A box that is not editable ignores the keys.
    const auto fixed = MakeBox(R"(<textbox/>)", shared);
    fixed->GetEditor().setText("a", false);
    fixed->textEditorReturnKeyPressed(fixed->GetEditor());
    EXPECT_EQ(fixed->GetText(), "");
}

TEST(TextBoxEditing, EditModeAndHideEditorMode)
{
    SShared shared;
    const auto box = MakeBox(R"(<textbox editable="1" hide-editor-if-not-focused="1"/>)", shared);
    SignalLog signals;
    signals.Watch(*box, "CurrentlyEditing");
    box->SetCurrentlyEditing(true);
    box->SetCurrentlyEditing(true);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"CurrentlyEditing(1)", "CurrentlyEditing(1)"}));
    EXPECT_TRUE(box->GetEditor().isVisible());

    box->SetTextBoxText("abc");
    box->SetCurrentlyEditing(false);
    EXPECT_FALSE(box->GetEditor().isVisible());
    EXPECT_TRUE(box->IsTextDisplayed());
    box->SetTextBoxText("");
    EXPECT_TRUE(box->GetEditor().isVisible());
    EXPECT_FALSE(box->IsTextDisplayed());

    // A password box keeps its masking editor and hands its text to no tooltip or title.
    const auto password =
        MakeBox(R"(<textbox editable="1" hide-editor-if-not-focused="1" password-char="*"/>)", shared);
    password->SetTextBoxText("secret");
    password->SetCurrentlyEditing(false);
    password->UpdateEditorTitle();
    EXPECT_EQ(password->GetText(), "secret");
    EXPECT_TRUE(password->GetEditor().isVisible());
    EXPECT_FALSE(password->IsTextDisplayed());
    EXPECT_EQ(password->tooltip, "");
    EXPECT_EQ(password->GetEditor().getTitle(), "");
}

TEST(TextBoxLook, BackgroundFollowsEditability)
{
    SShared shared;
    const auto fixed = MakeBox(R"(<textbox/>)", shared);
    fixed->UpdateAfterChildrenLoading();
    EXPECT_EQ(fixed->GetBackground().GetColour().getARGB(), fixed->disabledOverlayColour);
    EXPECT_FALSE(fixed->GetEditor().isEnabled());

    const auto box = MakeBox(R"(<textbox editable="1"/>)", shared);
    box->SetBackgroundColour(juce::Colour(0xff203040u));
    box->UpdateAfterChildrenLoading();
    EXPECT_EQ(box->GetBackground().GetColour().getARGB(), 0xff203040u);
    box->setEnabled(false);
    EXPECT_EQ(box->GetBackground().GetColour().getARGB(), box->disabledOverlayColour);
    box->reactToMouseWhenDisabled = true;
    box->enablementChanged();
    EXPECT_EQ(box->GetBackground().GetColour().getARGB(), 0xff203040u);
}

juce::Image PaintWidget(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

int CountColour(const juce::Image& image, juce::uint32 argb, int fromX = 0)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = fromX; x < image.getWidth(); ++x)
            count += image.getPixelAt(x, y).getARGB() == argb ? 1 : 0;
    return count;
}

TEST(TextBoxPainting, EllipsizedUntilEdited)
{
    SShared shared;
    const auto box = MakeBox(R"(<textbox editable="1"/>)", shared);
    box->setBounds(0, 0, 160, 30);
    box->SetBackgroundColour(juce::Colour(0xff202020u));
    box->GetTextLayer().SetFontSize(16.0f);
    box->SetEllipsize(true);
    box->UpdateAfterChildrenLoading();
    box->ApplyChildLayout();
    const std::string text = "A rather long name for an input channel";
    box->SetTextBoxText(text);
    EXPECT_TRUE(box->IsEllipsized());
    const std::string shown = box->GetEditor().getText().toStdString();
    EXPECT_EQ(box->GetText(), text);
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);

    const juce::Image image = PaintWidget(*box);
    Testing::SaveImage(image, "textbox-ellipsis");
    EXPECT_GT(CountColour(image, 0xffffffffu), 20) << "the text is painted in white";
    EXPECT_EQ(image.getPixelAt(150, 2).getARGB(), 0xff202020u);

    // A press enters edit mode.
    const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 box.get(), box.get(), juce::Time::getCurrentTime(), {10.0f, 10.0f},
                                 juce::Time::getCurrentTime(), 1, false);
    box->mouseDown(press);
    EXPECT_TRUE(box->IsCurrentlyEditing());
}

TEST(CodeBox, MarkupIsColouredByRuns)
{
    SShared shared;
    const auto box = Make<CodeBox>(&CodeBox::Create, R"(<codebox param="ignored"/>)", shared);
    ASSERT_NE(box, nullptr);
    box->setBounds(0, 0, 320, 40);
    box->SetBackgroundColour(juce::Colour(0xff000000u));
    box->GetTextLayer().SetFontSize(28.0f);
    box->UpdateAfterChildrenLoading();
    box->ApplyChildLayout();

    box->SetCode("<a href=\"x\">y</a>");
    EXPECT_EQ(box->GetText(), "<a href=\"x\">y</a>");
    EXPECT_EQ(box->GetEditor().getText(), "<a href=\"x\">y</a>");
    const juce::Image image = PaintWidget(*box);
    Testing::SaveImage(image, "codebox-runs");
    for (juce::uint32 colour : {CodeBox::kPlainColour, CodeBox::kMarkupColour, CodeBox::kQuotedColour})
        EXPECT_GT(CountColour(image, colour), 5) << std::hex << colour;

    // An unclosed quote runs to the end; a new code replaces the old one.
    box->SetCode("ab\"cd");
    EXPECT_EQ(box->GetEditor().getText(), "ab\"cd");
    const juce::Image open = PaintWidget(*box);
    Testing::SaveImage(open, "codebox-open-quote");
    int quoteX = open.getWidth();
    for (int x = open.getWidth() - 1; x >= 0; --x)
        for (int y = 0; y < open.getHeight(); ++y)
            if (open.getPixelAt(x, y).getARGB() == CodeBox::kQuotedColour)
                quoteX = x;
    EXPECT_GT(CountColour(open, CodeBox::kPlainColour), 5);
    EXPECT_GT(CountColour(open, CodeBox::kQuotedColour), 5);
    EXPECT_EQ(CountColour(open, CodeBox::kPlainColour, quoteX), 0);
    box->SetCode("");
    EXPECT_TRUE(box->GetEditor().isEmpty());
    EXPECT_EQ(box->GetText(), "");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
