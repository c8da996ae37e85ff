// The undo panel against an undo system of the test's own, the list look shared by the lists,
// and the confirmation button with the layout's message popup.

#include "jucecorvanelib/src/dialogs/MessagePopup.h"
#include "jucecorvanelib/src/widgets/ConfirmationButton.h"
#include "jucecorvanelib/src/widgets/HeaderAttribute.h"
#include "jucecorvanelib/src/widgets/UndoSystemDisplay.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using Testing::WidgetBuild;

// A history of named changes: entries 0 to last, `current` the one that undo reverts (-1: none).
class FakeUndoSystem : public IUndoSystem, public IUndoHistory
{
public:
    void AddListener(Listener* listener) override { listeners.insert(listener); }
    void RemoveListener(Listener* listener) override { listeners.erase(listener); }
    IUndoHistory& GetHistory() override { return *this; }

    std::int32_t GetCurrentIndex() const override { return current; }
    std::int32_t GetLastIndex() const override { return static_cast<std::int32_t>(entries.size()) - 1; }
    std::string GetDescription(std::int32_t index) const override
    {
        return index >= 0 && index < static_cast<std::int32_t>(entries.size()) ? entries[index] : "";
    }
    void Undo() override { Move(current - 1); }
    void Redo() override { Move(current + 1); }
    bool CanUndo() const override { return current >= 0; }
    bool CanRedo() const override { return current + 1 < static_cast<std::int32_t>(entries.size()); }
    void GoTo(std::int32_t index) override { Move(index); }

    void Change(const std::string& description)
    {
        entries.resize(static_cast<std::size_t>(current + 1));
        entries.push_back(description);
        Move(current + 1);
    }
    void Move(std::int32_t index)
    {
        current = index;
        for (Listener* listener : std::set<Listener*>(listeners))
            listener->UndoSystemChanged();
    }

    std::vector<std::string> entries;
    std::int32_t current = -1;
    std::set<Listener*> listeners;
};

juce::MouseEvent MouseOn(juce::Component& component)
{
    const juce::Point<float> at(2.0f, 2.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, false);
}

void Click(SmartComponent& component)
{
    component.mouseDown(MouseOn(component));
    component.mouseUp(MouseOn(component));
}

// The panel with its three buttons, loaded as the builder loads it.
struct Panel
{
    explicit Panel(FakeUndoSystem* system, int maximumLength = 150)
        : display(std::make_unique<UndoSystemDisplay>("Undo Panel", system))
    {
        display->SetMaximumLength(maximumLength);
        for (const char* name : {"Undo", "Redo", "ShowHistory"})
        {
            auto button = std::make_unique<Button>(name, false);
            button->setBounds(0, 0, 40, 20);
            button->forcedHover = true; // the pointer is over it when clicked
            display->addAndMakeVisible(button.get());
            buttons.push_back(static_cast<Button*>(display->AddSmartChild(std::move(button))));
        }
        display->UpdateAfterChildrenLoading();
    }
    std::unique_ptr<UndoSystemDisplay> display;
    std::vector<Button*> buttons;
};

TEST(UndoSystemDisplay, ButtonsFollowTheHistoryAndNameTheChange)
{
    FakeUndoSystem system;
    Panel panel(&system);
    Button& undo = *panel.buttons[0];
    Button& redo = *panel.buttons[1];
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(undo.tooltip, "Undo");
    EXPECT_EQ(redo.tooltip, "Redo");

    system.Change("Gain");
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_EQ(undo.tooltip, "Undo \"Gain\"");
    EXPECT_FALSE(redo.isEnabled());

    undo.SetToggleState(true);
    Click(undo);
    EXPECT_EQ(system.current, -1);
    EXPECT_FALSE(undo.GetToggleState());
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(redo.tooltip, "Redo \"Gain\"");
    Click(redo);
    EXPECT_EQ(system.current, 0);
    Click(*panel.buttons[2]);
    EXPECT_EQ(system.current, 0) << "the history button is the layout's business";

    undo.tooltipDisplayOnlyParamName = true;
    panel.display->Refresh();
    EXPECT_EQ(undo.tooltip, "Undo");

    panel.display.reset();
    EXPECT_TRUE(system.listeners.empty());
}

TEST(UndoSystemDisplay, LongTooltipsAreCut)
{
    FakeUndoSystem system;
    Panel panel(&system, 10);
    system.Change("Gains"); // a tooltip of 12 characters
    EXPECT_EQ(panel.buttons[0]->tooltip, "Undo \"G...");
    system.Change("Cu"); // 9: kept
    EXPECT_EQ(panel.buttons[0]->tooltip, "Undo \"Cu\"");
    system.Change("Cut"); // exactly 10: cut as well
    EXPECT_EQ(panel.buttons[0]->tooltip, "Undo \"C...");

    WidgetBuild build;
    const std::tuple<const char*, std::size_t, std::size_t> lengths[] = {
        {"<undosystemdisplay/>", 150, 147},
        {R"(<undosystemdisplay tooltip-max-length="2*5"/>)", 10, 7},
        {R"(<undosystemdisplay tooltip-max-length="5"/>)", 5, 3},
        {R"(<undosystemdisplay tooltip-max-length="-4"/>)", 0, 3},
    };
    for (const auto& [layout, maximum, cut] : lengths)
    {
        auto display = build.Make<UndoSystemDisplay>(layout);
        EXPECT_EQ(display->GetMaximumLength(), maximum) << layout;
        EXPECT_EQ(display->GetCutLength(), cut) << layout;
        display->UpdateAfterChildrenLoading(); // without an undo system: nothing to do
    }
}

TEST(HeaderAttribute, RequiredLookAndItsDefaults)
{
    WidgetBuild build;
    const std::string complete =
        R"(title-color="#FF0000" header-color="#00FF00" bar-color="#0000FF" font="Inter" fontsize-title="14" )"
        R"(fontsize="12" scrollbar-width="8" row-height="20+2" bg-hover-color="#111111" )"
        R"(bg-active-color="#222222" text-hover-color="#333333" text-active-color="#444444" )"
        R"(text-color-grey="#555555")";
    auto document = DeclarativeUI::Testing::Parse("<list " + complete + "/>");
    HeaderAttribute look = GetHeaderAttribute(*document->root, "Results", build.shared);
    EXPECT_EQ(look.titleFont, "Inter") << "the font when no title font is given";
    EXPECT_EQ(look.rowHeight, 22.0f);
    EXPECT_EQ(look.paddingX, 0.0f);
    EXPECT_EQ(look.barColour, 0xFF0000FFu);
    EXPECT_TRUE(look.displayTitle);
    EXPECT_EQ(look.nonClickableIcon, "");

    auto other = DeclarativeUI::Testing::Parse("<list " + complete +
                                               R"( font-title="Bold" padding-x="3" display-title="0"/>)");
    look = GetHeaderAttribute(*other->root, "Results", build.shared);
    EXPECT_EQ(look.titleFont, "Bold");
    EXPECT_EQ(look.paddingX, 3.0f);
    EXPECT_FALSE(look.displayTitle);

    for (const char* attribute : {"bar-color", "font", "row-height", "text-color-grey"})
    {
        std::string partial = complete;
        const auto at = partial.find(std::string(attribute) + "=");
        partial.erase(at, partial.find('"', partial.find('"', at) + 1) + 1 - at);
        auto missing = DeclarativeUI::Testing::Parse("<list " + partial + "/>");
        try
        {
            GetHeaderAttribute(*missing->root, "Results", build.shared);
            ADD_FAILURE() << attribute << " is required";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(DeclarativeUI::Testing::MessageOf(error),
                      std::string("Results: Attribute (") + attribute + ") required not defined");
        }
    }
}

std::string ConfirmationLayout(const std::string& button)
{
    const std::string name = "MessagePopup";
    return R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">)" + button +
           R"(<message-popup title="MessagePopup" x="100" y="75" w="300" h="150" bg-color="#FF303038">
        <component title="MessagePopup Title Icon" x="10" y="8" w="22" h="22"/>
        <component title="MessagePopup Title" x="38" y="8" w="250" h="22"/>
        <component title="MessagePopup Separator" x="10" y="34" w="280" h="1"/>
        <component title="MessagePopup Message" x="10" y="44" w="280" h="40" text-multiline="1"/>
        <ibutton title="MessagePopup Buttons 1" x="120" y="118" w="80" h="22"/>
        <ibutton title="MessagePopup Buttons 2" x="210" y="118" w="80" h="22"/>
      </message-popup></components></gui>)";
}

TEST(ConfirmationButton, OnlyOkLetsThePressThrough)
{
    Testing::UseTreeResources();
    auto built = DeclarativeUI::Testing::PrepareLayout(
        ConfirmationLayout(R"(<confirmationbutton title="Reset" x="10" y="10" w="60" h="20" param="1" )"
                           R"(info-text="Reset all settings?"/>)"),
        {}, 500, 300);
    ASSERT_TRUE(DeclarativeUI::Testing::Run(built)) << built.builder->GetLastError();
    auto* button = dynamic_cast<ConfirmationButton*>(&built.Get("Reset"));
    ASSERT_NE(button, nullptr);
    auto* popup = dynamic_cast<MessagePopup*>(&built.Get("MessagePopup"));
    ASSERT_NE(popup, nullptr);
    DeclarativeUI::Testing::FakeParameter& value = built.builder->parameters.Parameter(1);

    Click(*button);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetMessageComponent()->GetText(), "Reset all settings?");
    EXPECT_EQ(value.value, 0.0f) << "the press waits for the answer";
    popup->OnButtonClicked(popup->GetButton(1));
    EXPECT_EQ(value.value, 0.0f) << "cancelled";
    EXPECT_FALSE(button->GetToggleState());

    Click(*button);
    popup->OnButtonClicked(popup->GetButton(0));
    EXPECT_EQ(value.value, 1.0f) << "confirmed once";
    EXPECT_TRUE(button->GetToggleState());

    button->setEnabled(false);
    popup->setVisible(false);
    Click(*button);
    EXPECT_FALSE(popup->isVisible()) << "a disabled button asks nothing";
}

TEST(ConfirmationButton, ALayoutWithoutTheMessagePopupFails)
{
    auto built = DeclarativeUI::Testing::BuildLayout(
        R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
           <confirmationbutton title="Reset" x="10" y="10" w="60" h="20" param="1"/></components></gui>)");
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.builder->GetLastError().find("MessagePopup"), std::string::npos)
        << built.builder->GetLastError();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
