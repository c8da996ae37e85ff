// Dialogs in their windows on a display: the OK/Cancel window's size, background and buttons (left
// in build/<preset>/test-artefacts/lookandfeel as okcanceldialog.png), the modal answers of its
// buttons, Escape and the close button, and the non-modal window closed later.

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/dialogs/CorvaneDialog.h"
#include "jucecorvanelib/src/dialogs/OkCancelDialog.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// Runs the steps one after the other from inside the modal loop, each as its own message, so that
// the messages a step posts (clicks, key commands) are handled before the next step.
void RunInsideLoop(std::vector<std::function<void()>> steps)
{
    auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [remaining, next]
    {
        if (remaining->empty())
            return;
        auto step = std::move(remaining->front());
        remaining->erase(remaining->begin());
        step();
        juce::Timer::callAfterDelay(30, *next);
    };
    juce::Timer::callAfterDelay(30, *next);
}

TEST(OkCancelDialogWindow, TheModalWindowItsBackgroundAndButtons)
{
    int okCalls = 0;
    OkCancelDialog dialog(
        "Firmware",
        "A new firmware version 2.4.1 is available for your interface. Do you want to install it "
        "now?",
        [&](CorvaneDialog*) { return ++okCalls, true; }, "Install", "", true, {}, "Skip this version");
    dialog.title = "Firmware update";
    juce::Image picture;
    RunInsideLoop({[&]
                   {
                       juce::DialogWindow* window = dialog.GetWindow();
                       ASSERT_NE(window, nullptr);
                       EXPECT_TRUE(window->isOnDesktop());
                       EXPECT_TRUE(window->isCurrentlyModal());
                       EXPECT_EQ(window->getName(), "Firmware update");
                       EXPECT_EQ(dialog.getLocalBounds(), juce::Rectangle<int>(0, 0, 600, 130));
                       EXPECT_EQ(dialog.getParentComponent(), window);
                       picture = window->createComponentSnapshot(window->getLocalBounds(), false);
                   },
                   [&] { dialog.GetButton(OkCancelDialog::kOkButton).triggerClick(); }});
    EXPECT_EQ(dialog.ShowInTempWindow(), OkCancelDialog::kOkButton);
    EXPECT_EQ(okCalls, 1);
    EXPECT_EQ(dialog.GetWindow(), nullptr) << "the window lives only while shown";
    EXPECT_FALSE(dialog.isVisible());

    ASSERT_TRUE(picture.isValid());
    Testing::SaveImage(picture, "okcanceldialog");
    // The content starts below the title bar; (5, 120) of the dialog is bare background.
    const int top = picture.getHeight() - 130;
    EXPECT_EQ(picture.getPixelAt(5, top + 120).getARGB(), CorvaneDialog::kModalBackground);
    EXPECT_EQ(picture.getPixelAt(250, top + 115).getARGB(), CorvaneDialog::kModalBackground)
        << "left of the button row";
}

TEST(OkCancelDialogWindow, ButtonsEscapeAndTheCloseButtonAnswer)
{
    // A name that fails keeps the dialog open; Escape in the input then presses Cancel.
    {
        int okCalls = 0;
        OkCancelDialog dialog("Save", "Name", [&](CorvaneDialog*) { return ++okCalls, true; });
        dialog.AddNameInput("name", "Name", "a/b");
        RunInsideLoop({[&] { dialog.GetButton(OkCancelDialog::kOkButton).triggerClick(); },
                       [&]
                       {
                           EXPECT_TRUE(dialog.GetWindow()->isCurrentlyModal()) << "still open";
                           EXPECT_EQ(dialog.GetDescription().getText(),
                                     "Please use alphanumeric characters or any of ' _-.&(){}[]'");
                           dialog.GetInput(0).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
                       }});
        EXPECT_EQ(dialog.ShowInTempWindow(), OkCancelDialog::kCancelButton);
        EXPECT_EQ(okCalls, 0);
        EXPECT_EQ(dialog.GetAttributeValue("name"), "a/b") << "collected when the window closes";
    }
    // Return in a filled input presses OK.
    {
        std::string seen;
        OkCancelDialog dialog("Save", "Name",
                              [&](CorvaneDialog* d) { return seen = d->GetAttributeValue("name"), true; });
        dialog.AddNameInput("name", "Name", "");
        RunInsideLoop({[&] { dialog.GetInput(0).keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); },
                       [&]
                       {
                           EXPECT_TRUE(dialog.GetWindow()->isCurrentlyModal()) << "Return in an empty input";
                           dialog.GetInput(0).setText("Studio A", true);
                           dialog.GetInput(0).keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                       }});
        EXPECT_EQ(dialog.ShowInTempWindow(), OkCancelDialog::kOkButton);
        EXPECT_EQ(seen, "Studio A");
    }
    // The title bar's close button.
    {
        OkCancelDialog dialog("Reboot", "Reboot now?", [](CorvaneDialog*) { return true; });
        DeclarativeUI::Testing::SignalLog signals;
        signals.Watch(dialog, "ButtonClosePressed");
        RunInsideLoop({[&]
                       {
                           ASSERT_NE(dialog.GetWindow()->getCloseButton(), nullptr);
                           dialog.GetWindow()->getCloseButton()->triggerClick();
                       }});
        EXPECT_EQ(dialog.ShowInTempWindow(), -1);
        EXPECT_EQ(signals.lines, (std::vector<std::string>{"ButtonClosePressed()"}));
    }
}

TEST(DialogWindow, ANonModalWindowIsDeletedAfterItWasHidden)
{
    CorvaneDialog dialog("Tutorial editor", 300, 120, nullptr, false);
    dialog.SetModal(false);
    dialog.AddTextInput(
        "step", "Step", "intro", 25, 64, [](CorvaneDialog*) { return true; }, false);
    DeclarativeUI::Testing::SignalLog signals;
    signals.WatchAll(dialog, {"IsNotVisible", "ButtonClosePressed"});
    dialog.OpenComponent();
    juce::DialogWindow* window = dialog.GetWindow();
    ASSERT_NE(window, nullptr) << "OpenComponent returns at once";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isCurrentlyModal());
    EXPECT_EQ(window->getBackgroundColour(), CSingleton<CvColour>::getInstance()->GetColour("window-bg"));
    dialog.GetInput(0).setText("outro", false);
    signals.lines.clear();
    window->getCloseButton()->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_EQ(signals.lines.front(), "ButtonClosePressed()");
    EXPECT_EQ(signals.lines.back(), "IsNotVisible()");
    EXPECT_EQ(dialog.GetAttributeValue("step"), "outro");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
