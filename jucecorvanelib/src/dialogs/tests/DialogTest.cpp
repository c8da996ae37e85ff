// Dialogs without a window: the button row and input layout, the OK button's name checks, button
// callbacks, collected values, the dialogs declared in a layout, and the answer without a display.

#include "jucecorvanelib/src/dialogs/CorvaneDialog.h"
#include "jucecorvanelib/src/dialogs/OkCancelDialog.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using juce::Rectangle;

std::vector<Rectangle<int>> ButtonBounds(CorvaneDialog& dialog)
{
    std::vector<Rectangle<int>> bounds;
    for (int i = 0; i < dialog.GetButtonCount(); ++i)
        bounds.push_back(dialog.GetButton(i).getBounds());
    return bounds;
}

TEST(Dialog, ButtonRowIsRightAlignedAndShrinksWhenCrowded)
{
    struct Case
    {
        int buttons;
        int width;
        int firstX;
    };
    for (const Case c : {Case{3, 80, 300}, Case{10, 40, 0}, Case{1, 80, 500}})
    {
        CorvaneDialog dialog("D", 600, 200, nullptr, false);
        for (int i = 0; i < c.buttons; ++i)
            dialog.AddButton("B" + juce::String(i), [](CorvaneDialog*) { return true; });
        const auto bounds = ButtonBounds(dialog);
        ASSERT_EQ(static_cast<int>(bounds.size()), c.buttons);
        for (int i = 0; i < c.buttons; ++i)
            EXPECT_EQ(bounds[static_cast<std::size_t>(i)],
                      Rectangle<int>(c.firstX + i * (c.width + 20), 173, c.width, 22))
                << c.buttons << " buttons, button " << i;
    }
}

TEST(Dialog, InputsStackBelowTheDescription)
{
    CorvaneDialog dialog("D", 600, 300, nullptr, false);
    dialog.SetDescription("Rename", 40);
    EXPECT_EQ(dialog.GetDescription().getBounds(), Rectangle<int>(10, 5, 580, 40));
    dialog.AddTextInput(
        "first", "First", "a", 25, 64, [](CorvaneDialog*) { return true; }, false);
    dialog.AddTextInput(
        "second", "Second", "b", 30, 16, [](CorvaneDialog*) { return true; }, true);
    EXPECT_EQ(dialog.GetInput(0).getBounds(), Rectangle<int>(100, 50, 400, 25));
    EXPECT_EQ(dialog.GetInput(1).getBounds(), Rectangle<int>(100, 80, 400, 30));
    EXPECT_EQ(dialog.GetMaximumInputLength(), 16) << "the input added last sets it";

    dialog.SetDescription("", -1);
    EXPECT_EQ(dialog.GetDescription().getBounds(), Rectangle<int>(10, 5, 0, 0)) << "collapsed where it was";
    EXPECT_EQ(dialog.GetInput(0).getY(), 10) << "inputs start at the spacing below the label's top";

    dialog.SetDescription("Everything above the buttons", -1);
    EXPECT_EQ(dialog.GetDescription().getBounds(), Rectangle<int>(10, 5, 580, 263));
}

TEST(OkCancelDialog, SizeDescriptionAndButtonsWithTheExtraButtonShownOrHidden)
{
    for (const bool extra : {true, false})
    {
        OkCancelDialog dialog(
            "Firmware", "A new firmware is available.", [](CorvaneDialog*) { return true; }, "", "", extra);
        EXPECT_EQ(dialog.getBounds().withZeroOrigin(), Rectangle<int>(0, 0, 600, 130));
        EXPECT_EQ(dialog.GetDescription().getBounds(), Rectangle<int>(10, 5, 580, 50));
        EXPECT_EQ(ButtonBounds(dialog),
                  (std::vector<Rectangle<int>>{{300, 103, 80, 22}, {400, 103, 80, 22}, {500, 103, 80, 22}}))
            << "the hidden extra button keeps its place";
        EXPECT_EQ(dialog.GetButton(0).isVisible(), extra);
        EXPECT_EQ(dialog.GetButton(0).getButtonText(), "Don't show this again");
        EXPECT_EQ(dialog.GetButton(1).getButtonText(), "Cancel");
        EXPECT_EQ(dialog.GetButton(2).getButtonText(), "Ok");
    }
    OkCancelDialog named("Reboot", "Reboot now?", {}, "Reboot", "Later", true, {}, "Skip this version");
    EXPECT_EQ(named.GetButton(0).getButtonText(), "Skip this version");
    EXPECT_EQ(named.GetButton(1).getButtonText(), "Later");
    EXPECT_EQ(named.GetButton(2).getButtonText(), "Reboot");
}

TEST(OkCancelDialog, OkChecksEveryNameInputFirst)
{
    struct Case
    {
        std::string name;
        const char* error; // null: accepted
    };
    const Case cases[] = {
        {std::string(33, 'a'), "The name's length cannot exceed 32 characters"},
        {"", "Please enter a name for this config"},
        {"a/b", "Please use alphanumeric characters or any of ' _-.&(){}[]'"},
        {"caf\xC3\xA9", "Please use alphanumeric characters or any of ' _-.&(){}[]'"},
        {std::string(32, 'a'), nullptr},
        {"Live set (2) [v1.0] & more_-{}", nullptr},
    };
    for (const Case& c : cases)
    {
        int okCalls = 0;
        std::string seen;
        OkCancelDialog dialog("Save", "Name the configuration",
                              [&](CorvaneDialog* d)
                              {
                                  ++okCalls;
                                  seen = d->GetAttributeValue("name");
                                  return true;
                              });
        dialog.AddNameInput("name", "Name", "");
        dialog.GetInput(0).setText(juce::String::fromUTF8(c.name.c_str()), false);
        dialog.buttonClicked(&dialog.GetButton(OkCancelDialog::kOkButton));
        if (c.error != nullptr)
        {
            EXPECT_EQ(dialog.GetDescription().getText().toStdString(), c.error) << c.name;
            EXPECT_FALSE(dialog.GetButton(OkCancelDialog::kOkButton).isEnabled()) << c.name;
            EXPECT_EQ(dialog.GetDescription().findColour(juce::Label::textColourId).getARGB(), 0xFFFF0000u);
            EXPECT_TRUE(dialog.GetDescription().getFont().isBold());
            EXPECT_EQ(dialog.GetDescription().getHeight(), 50)
                << "the error keeps the dialog's description height";
            EXPECT_EQ(okCalls, 0) << c.name;
            dialog.textEditorTextChanged(dialog.GetInput(0));
            EXPECT_EQ(dialog.GetButton(OkCancelDialog::kOkButton).isEnabled(), !c.name.empty())
                << "a non-empty text enables OK again";
        }
        else
        {
            EXPECT_EQ(okCalls, 1) << c.name;
            EXPECT_EQ(seen, c.name) << "values are collected before the callback";
        }
    }
}

TEST(OkCancelDialog, InputsMarkedToSkipAreNotChecked)
{
    int okCalls = 0;
    OkCancelDialog dialog("Save", "", [&](CorvaneDialog*) { return ++okCalls, true; });
    dialog.AddTextInput(
        "comment", "Comment", "free text / anything", 25, 128, [](CorvaneDialog*) { return true; }, true);
    dialog.AddNameInput("name", "Name", "Bad:name");
    dialog.buttonClicked(&dialog.GetButton(OkCancelDialog::kOkButton));
    EXPECT_EQ(okCalls, 0) << "the second input fails";
    dialog.GetInput(1).setText("Good name", false);
    dialog.buttonClicked(&dialog.GetButton(OkCancelDialog::kOkButton));
    EXPECT_EQ(okCalls, 1) << "the first input, marked to skip, is never checked";
}

TEST(Dialog, CallbacksValuesAndEmptyCallbacks)
{
    Corvane::Testing::LogCapture log;
    std::vector<std::string> calls;
    CorvaneDialog dialog("Editor", 400, 200, nullptr, false);
    dialog.AddButton("Keep", [&](CorvaneDialog*) { return calls.push_back("keep"), false; });
    dialog.AddButton("Empty", {});
    dialog.AddTextInput(
        "name", "Name", "first", 25, 32, [&](CorvaneDialog*) { return calls.push_back("edit"), true; },
        false);
    dialog.AddTextInput("name", "Again", "second", 25, 32, {}, false);

    EXPECT_EQ(dialog.GetAttributeValue("name"), "") << "nothing collected yet";
    EXPECT_TRUE(log.Contains("Attribute name not found for dialog Editor"));

    dialog.buttonClicked(&dialog.GetButton(0));
    dialog.buttonClicked(&dialog.GetButton(1));
    EXPECT_TRUE(log.Contains("Dialog Editor: a button without a callback"));
    dialog.textEditorTextChanged(dialog.GetInput(0));
    dialog.textEditorReturnKeyPressed(dialog.GetInput(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"keep", "edit"}));

    dialog.CollectAttributeValues();
    EXPECT_EQ(dialog.GetAttributeValue("name"), "second") << "the later input of one name wins";
}

TEST(Dialog, NoWindowWithoutADisplay)
{
    Corvane::Testing::LogCapture log;
    int okCalls = 0;
    OkCancelDialog dialog("Firmware", "Update?", [&](CorvaneDialog*) { return ++okCalls, true; });
    EXPECT_EQ(dialog.ShowInTempWindow(), -1);
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_EQ(okCalls, 0);
    EXPECT_TRUE(log.Contains("No display: the dialog Firmware cannot be shown"));
}

TEST(Dialog, DeclaredDialogsReadTheirElements)
{
    auto built = DeclarativeUI::Testing::BuildLayout(R"(<gui syntax_version="2">
        <constants><double name="MODAL" value="0"/></constants>
        <components x="0" y="0" w="PW" h="PH">
          <dialog title="Editor" x="0" y="0" w="300" h="200" window-title="Edit the curve" padding-w="30"
                  edit-length="12" darkening-parent="1" modal="${MODAL}"/>
          <okcanceldialog title="Ask" x="0" y="0" w="600" h="130" window-title="Question" label="Go on?"
                          darkening-parent="0"/>
        </components></gui>)",
                                                     {}, 800, 600);
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    auto& editor = dynamic_cast<CorvaneDialog&>(built.Get("Editor"));
    EXPECT_EQ(editor.title, "Edit the curve");
    EXPECT_FALSE(editor.IsModal());
    EXPECT_EQ(editor.inputPadding, 30);
    EXPECT_EQ(editor.GetMaximumInputLength(), 12);
    EXPECT_EQ(editor.GetDarkeningPanel().getParentComponent(), built.root.get());
    EXPECT_EQ(editor.GetDarkeningPanel().GetTitle(), "Editor_TransparentPanel");
    EXPECT_EQ(editor.GetDarkeningPanel().GetBackground().GetColour().getARGB(), 0x80000000u);

    auto& ask = dynamic_cast<OkCancelDialog&>(built.Get("Ask"));
    EXPECT_EQ(ask.title, "Question");
    EXPECT_TRUE(ask.IsModal());
    EXPECT_EQ(ask.GetDescription().getText(), "Go on?");
    EXPECT_FALSE(ask.GetButton(OkCancelDialog::kExtraButton).isVisible());
    EXPECT_EQ(ask.GetDarkeningPanel().GetBackground().GetColour().getARGB(), 0x00FFFFFFu);

    struct Failure
    {
        const char* element;
        const char* error;
    };
    const Failure failures[] = {
        {R"(<dialog title="D" x="0" y="0" w="10" h="10"/>)",
         "D: Attribute (window-title) required not defined"},
        {R"(<okcanceldialog title="D" x="0" y="0" w="10" h="10"/>)",
         "D: Attribute (window-title) required not defined"},
        {R"(<dialog title="D" x="0" y="0" w="10" h="10" window-title="T" modal="yes"/>)", "modal"},
    };
    for (const Failure& f : failures)
    {
        auto failed = DeclarativeUI::Testing::BuildLayout(
            std::string(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">)") + f.element +
            "</components></gui>");
        EXPECT_FALSE(failed.ok) << f.element;
        EXPECT_NE(failed.builder->GetLastError().find(f.error), std::string::npos)
            << failed.builder->GetLastError();
    }
}

TEST(Dialog, ADeclaredDialogNeedsASmartParent)
{
    CorvaneDialog dialog("Lonely", 100, 100, nullptr, false);
    juce::Component plain;
    plain.addChildComponent(dialog);
    try
    {
        dialog.UpdateAfterChildrenLoading();
        ADD_FAILURE();
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(DeclarativeUI::Testing::WithoutLocation(error.what()),
                  "The parent component of toplevel Lonely should be a smartcomponent");
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
