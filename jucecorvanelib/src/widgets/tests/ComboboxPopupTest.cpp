// The combo box's popup menu, opened on screen and answered by a script in the user's place: its
// header, items, ticks and disabled items, submenus and the toggle item of a second parameter,
// renamed items, a dropped choice, a combo box deleted while its menu is open, and the custom
// items of a combo box that draws them itself.

#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/ComboboxIconItem.h"
#include "jucecorvanelib/src/widgets/MenuRunner.h"
#include "jucecorvanelib/src/widgets/tests/TextAndListTestSupport.h"
#include "jucecorvanelib/src/widgets/tests/WidgetParameters.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SShared;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::Make;
using DeclarativeUI::Testing::NotifyingGenerator;
using DeclarativeUI::Testing::PressOn;
using DeclarativeUI::Testing::SignalLog;
using DeclarativeUI::Testing::TextListener;

// Each item as "<id> <text>" ("<id> custom" for a custom item) with " ticked" / " disabled"; headers as
// "[text]", submenus as "<text> {".
std::vector<std::string> Describe(const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.isSectionHeader)
            lines.push_back("[" + item.text.toStdString() + "]");
        else if (item.isSeparator)
            lines.push_back("---");
        else if (item.subMenu != nullptr)
        {
            lines.push_back(item.text.toStdString() + " {");
            for (const std::string& inner : Describe(*item.subMenu))
                lines.push_back("  " + inner);
        }
        else
            lines.push_back(
                std::to_string(item.itemID) +
                (item.customComponent != nullptr ? std::string(" custom") : " " + item.text.toStdString()) +
                (item.isTicked ? " ticked" : "") + (item.isEnabled ? "" : " disabled"));
    }
    return lines;
}

class ComboboxPopupTest : public ::testing::Test
{
protected:
    ComboboxPopupTest()
    {
        Testing::UseTreeResources();
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        { return static_cast<std::uint32_t>(std::stoul(name)); };
        generator.Discrete(1, {"Off", "Low", "High"});
        generator.Discrete(2, {"A", "B", "C", "D"});
        generator.Discrete(3, {"no", "yes"});
    }

    std::unique_ptr<Combobox> OnScreen(const std::string& element)
    {
        auto box = Make<Combobox>(&Combobox::Create, element, shared);
        box->setBounds(100, 100, 120, 24);
        box->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        box->setVisible(true);
        return box;
    }

    // Opens the popup with a press; the script sees the menu and picks `choice`.
    int Choose(Combobox& box, int choice)
    {
        MenuRunner::ScopedScript script(
            [&](const juce::PopupMenu& menu, const juce::PopupMenu::Options&)
            {
                seen = Describe(menu);
                return choice;
            });
        box.mouseDown(PressOn(box));
        return script.MenusShown();
    }

    NotifyingGenerator generator;
    SShared shared;
    std::vector<std::string> seen;
};

TEST_F(ComboboxPopupTest, ItemsUnderASectionHeaderAndTheChoiceWritten)
{
    const auto box = OnScreen(R"(<combobox param="1"/>)");
    SignalLog signals;
    signals.WatchAll(*box, {"ClickOnItem", "ClickOnItemString"});
    std::vector<std::string> notices;
    TextListener listener(notices);
    box->AddListener(&listener);

    EXPECT_EQ(Choose(*box, 3), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"[P1]", "1 Off ticked", "2 Low", "3 High"}));
    EXPECT_EQ(generator.Parameter(1).value, 1.0f);
    EXPECT_EQ(box->GetText(), "High");
    EXPECT_EQ(notices, (std::vector<std::string>{"Clicked box"}));
    ASSERT_EQ(signals.lines.size(), 2u);
    EXPECT_EQ(signals.lines[0], "ClickOnItem(2)");
    EXPECT_EQ(signals.lines[1], "ClickOnItemString(High)");

    Choose(*box, 2);
    EXPECT_EQ(generator.Parameter(1).value, 0.5f);
    // Dismissed: nothing written.
    generator.writes.clear();
    Choose(*box, 0);
    EXPECT_EQ(generator.writes, std::vector<std::string>{});
    box->RemoveListener(&listener);

    generator.Discrete(4, {"only"}, 0.0f);
    const auto single = OnScreen(R"(<combobox param="4"/>)");
    generator.writes.clear();
    Choose(*single, 1);
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 4", "end 4"}));
    single->forceNotify = true;
    generator.writes.clear();
    Choose(*single, 1);
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 4", "set 4 0 notify", "end 4"}));
}

TEST_F(ComboboxPopupTest, OrdersSubmenusRenamesAndDisabledItems)
{
    const auto nested = OnScreen(
        R"(<combobox param="2" header-name="Mode" display-order="0_1"><submenu title="More" display-order="2_3"/></combobox>)");
    Choose(*nested, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"[Mode]", "1 A ticked", "2 B", "More {", "  3 C", "  4 D"}));
    EXPECT_EQ(generator.Parameter(2).value, 1.0f);
    Choose(*nested, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"[Mode]", "1 A", "2 B", "More {", "  3 C", "  4 D ticked"}));

    const auto renamed = OnScreen(
        R"(<combobox param="1" header="0" renamed-elements="Off,Mute;Low,Quiet" renamed-elements-policy="dropdown" disable-elements="Off,High"/>)");
    Choose(*renamed, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 Mute ticked", "2 Quiet", "3 High disabled"}));
    EXPECT_EQ(renamed->GetText(), "Off");
    CallSlot<void(int, int)>(*renamed, "SetItemDisabled", 1, 1);
    CallSlot<void(int, int)>(*renamed, "SetItemDisabled", 9, 1);
    Choose(*renamed, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 Mute ticked", "2 Quiet disabled", "3 High disabled"}));
}

TEST_F(ComboboxPopupTest, ToggleItemOfASecondParameter)
{
    const auto box = OnScreen(
        R"(<combobox param="1"><multiple_params title="main-param" param="1"/><multiple_params title="additional-param" param="3"/></combobox>)");
    ASSERT_TRUE(box->HasAdditionalParam());
    SignalLog signals;
    signals.Watch(*box, "ClickOnItem");
    Choose(*box, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"[P1]", "1 Off ticked", "2 Low", "3 High", "---", "4 P3"}));
    EXPECT_EQ(generator.Parameter(3).value, 1.0f);
    EXPECT_EQ(generator.Parameter(1).value, 0.0f);
    Choose(*box, 4);
    EXPECT_EQ(seen.back(), "4 P3 ticked");
    EXPECT_EQ(generator.Parameter(3).value, 0.0f);
    EXPECT_TRUE(signals.lines.empty());
}

TEST_F(ComboboxPopupTest, ChoicesDroppedOrOutlivedAreNotApplied)
{
    auto box = OnScreen(R"(<combobox param="1"/>)");
    {
        MenuRunner::ScopedScript script(
            [&](const juce::PopupMenu&, const juce::PopupMenu::Options&)
            {
                box->ignorePopupResult.exchange(true);
                return 3;
            });
        EXPECT_EQ(box->ShowPopup(), 3);
    }
    EXPECT_EQ(generator.Parameter(1).value, 0.0f);
    EXPECT_EQ(box->GetText(), "Off");

    // The list owner deletes the combo box while its menu is open (a device left).
    MenuRunner::ScopedScript script(
        [&](const juce::PopupMenu&, const juce::PopupMenu::Options&)
        {
            box.reset();
            return 2;
        });
    CallSlot<void()>(*box, "OpenDropDown");
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(generator.Parameter(1).value, 0.0f);
}

TEST_F(ComboboxPopupTest, IconItemsAreDrawnByTheComboBox)
{
    generator.Parameter(1).value = 0.5f;
    const auto box =
        OnScreen(R"(<combobox param="1" uses-icon="1" bg-active-color="#2040ff" item-height="20"/>)");
    box->UpdateAfterChildrenLoading();
    std::vector<juce::uint32> fills;
    MenuRunner::ScopedScript script(
        [&](const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
        {
            seen = Describe(menu);
            EXPECT_EQ(options.getStandardItemHeight(), 20);
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                if (auto* wrapper = it.getItem().customComponent.get();
                    wrapper != nullptr && wrapper->getNumChildComponents() == 1)
                    if (auto* item = dynamic_cast<ComboboxIconItem*>(wrapper->getChildComponent(0)))
                        fills.push_back(item->GetFillColour().getARGB());
            return 0;
        });
    box->ShowPopup();
    EXPECT_EQ(seen, (std::vector<std::string>{"[P1]", "1 custom", "2 custom", "3 custom"}));
    // The current item keeps the active background.
    EXPECT_EQ(fills, (std::vector<juce::uint32>{0u, 0xff2040ffu, 0u}));
}

TEST(MenuRunner, TheInnermostScriptAnswers)
{
    juce::Component target;
    target.setBounds(50, 50, 80, 20);
    target.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    target.setVisible(true);
    juce::PopupMenu menu;
    menu.addItem(1, "one");
    menu.addItem(2, "two");
    const auto options = juce::PopupMenu::Options().withTargetComponent(&target);

    MenuRunner::ScopedScript outer([](const juce::PopupMenu&, const juce::PopupMenu::Options&) { return 1; });
    EXPECT_EQ(MenuRunner::Show(menu, options), 1);
    {
        MenuRunner::ScopedScript inner([](const juce::PopupMenu&, const juce::PopupMenu::Options&)
                                       { return 2; });
        EXPECT_EQ(MenuRunner::Show(menu, options), 2);
        EXPECT_EQ(inner.MenusShown(), 1);
    }
    EXPECT_EQ(MenuRunner::Show(menu, options), 1);
    EXPECT_EQ(outer.MenusShown(), 2);
    // The menu is closed again once the answer is given.
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
