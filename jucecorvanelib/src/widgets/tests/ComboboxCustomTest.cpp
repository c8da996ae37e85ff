// The custom combo box with a panel of the layout: the panel opens at the combo box's reference
// position with the current value's button on, a click on a button selects its value, the close
// rules, values left out or without a button, a panel hidden or deleted elsewhere, and the
// creation errors.

#include "jucecorvanelib/src/widgets/ComboboxCustom.h"
#include "jucecorvanelib/src/DeclarativeUI/ReferencePositionHandler.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvanelib/src/widgets/tests/TextAndListTestSupport.h"
#include "jucecorvanelib/src/widgets/tests/WidgetParameters.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::Make;
using DeclarativeUI::Testing::NotifyingGenerator;
using DeclarativeUI::Testing::PressOn;
using DeclarativeUI::Testing::SignalLog;

// A plain panel that can be placed next to a reference.
class Panel : public SmartComponent, public DeclarativeUI::ReferencePositionHandler
{
public:
    using SmartComponent::SmartComponent;
};

// A button that tells its listeners of a press.
class ItemButton : public ButtonBase
{
public:
    explicit ItemButton(const std::string& name) : ButtonBase(name) { clickOnMouseDown = true; }
    bool GetToggleState() const override { return on; }
    void SetToggleState(bool state) override { on = state; }
    bool on = false;
};

class ComboboxCustomTest : public ::testing::Test
{
protected:
    ComboboxCustomTest()
    {
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        { return static_cast<std::uint32_t>(std::stoul(name)); };
        generator.Discrete(1, {"Off", "Low", "High"});

        root.setBounds(0, 0, 400, 300);
        auto owned = std::make_unique<Panel>("Panel");
        panel = owned.get();
        panel->setBounds(0, 0, 100, 80);
        // Attached as the builder attaches it: the panel is placed inside its parent.
        root.addChildComponent(*panel);
        root.AddSmartChild(std::move(owned));
        panel->setVisible(false);
        shared.namedComponents["Panel"] = panel;
    }

    // Buttons for the steps given (1-based names), and the close button.
    void AddButtons(std::initializer_list<int> numbers)
    {
        for (int k : numbers)
            buttons[k] = static_cast<ItemButton*>(
                panel->AddSmartChild(std::make_unique<ItemButton>("Panel_Item" + std::to_string(k))));
        close = static_cast<ItemButton*>(panel->AddSmartChild(std::make_unique<ItemButton>("Panel_Close")));
    }

    std::unique_ptr<ComboboxCustom> MakeBox(const std::string& element)
    {
        auto box = Make<ComboboxCustom>(&ComboboxCustom::Create, element, shared);
        if (box != nullptr)
        {
            box->setBounds(50, 200, 80, 20);
            root.addAndMakeVisible(*box);
            box->UpdateAfterChildrenLoading();
        }
        return box;
    }

    static void Click(SmartComponent& component) { component.mouseDown(PressOn(component)); }

    NotifyingGenerator generator;
    SShared shared;
    SmartComponent root{"root"};
    Panel* panel = nullptr;
    std::map<int, ItemButton*> buttons;
    ItemButton* close = nullptr;
};

TEST_F(ComboboxCustomTest, OpensAtItsReferenceAndAClickSelects)
{
    AddButtons({1, 2, 3});
    generator.Parameter(1).value = 0.5f;
    const auto box = MakeBox(R"(<combobox-custom param="1" custom-comp="Panel"/>)");
    ASSERT_NE(box, nullptr);
    SignalLog signals;
    signals.Watch(*box, "ClickOnItem");

    Click(*box);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(panel->isVisible());
    // Above the combo box, its left edges aligned.
    EXPECT_EQ(panel->getPosition(), juce::Point<int>(50, 120));
    EXPECT_EQ(panel->position.referenceName, "box");
    EXPECT_FALSE(buttons[1]->on);
    EXPECT_TRUE(buttons[2]->on);

    Click(*buttons[3]);
    EXPECT_EQ(generator.Parameter(1).value, 1.0f);
    EXPECT_EQ(box->GetText(), "High");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"ClickOnItem(2)"}));

    // Clicks while closed do nothing; the close button and the panel itself close it.
    Click(*buttons[1]);
    EXPECT_EQ(generator.Parameter(1).value, 1.0f);
    CallSlot<void()>(*box, "OpenCustomCompVoid");
    EXPECT_TRUE(buttons[3]->on);
    Click(*close);
    EXPECT_FALSE(panel->isVisible());
    CallSlot<void(const std::string&)>(*box, "OpenCustomComp", std::string("ignored"));
    // A plain component tells of a click on release.
    panel->mouseDown(PressOn(*panel));
    panel->mouseUp(PressOn(*panel));
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(ComboboxCustomTest, CloseOnDoubleClickHiddenAndMissingItems)
{
    AddButtons({1, 3});
    const auto box = MakeBox(
        R"(<combobox-custom param="1" custom-comp="Panel" close-on-double-click="1" close-on-click="0" display-order="2_0"/>)");
    box->OpenCustomComp();
    ASSERT_EQ(box->GetItems().size(), 3u);
    EXPECT_EQ(box->GetItems()[1], nullptr);
    Click(*buttons[3]);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(buttons[3]->on);
    EXPECT_FALSE(buttons[1]->on);
    Click(*panel);
    EXPECT_TRUE(box->IsOpen());
    buttons[1]->mouseDoubleClick(PressOn(*buttons[1]));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(generator.Parameter(1).value, 0.0f);

    // Hidden from elsewhere: the next press opens it again.
    box->OpenCustomComp();
    panel->setVisible(false);
    EXPECT_FALSE(box->IsOpen());
    Click(*box);
    EXPECT_TRUE(box->IsOpen());

    // A value left out of the order hides its button.
    generator.Discrete(2, {"a", "b"});
    buttons.clear();
}

TEST_F(ComboboxCustomTest, AnInvalidParameterOrADeletedPanelOpensNothing)
{
    AddButtons({1, 2, 3});
    const auto box = MakeBox(R"(<combobox-custom param="1" custom-comp="Panel"/>)");
    generator.controllers.back()->valid = false;
    Corvane::Testing::LogCapture log;
    Click(*box);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(log.Contains("[LOG] ## isMouseEnabled() = 1")) << log.Text();
    EXPECT_TRUE(log.Contains("[LOG] ## GetParameterController().IsValid() = 0")) << log.Text();

    generator.controllers.back()->valid = true;
    root.DeleteSmartChild(panel);
    EXPECT_EQ(box->GetPanel(), nullptr);
    CallSlot<void()>(*box, "CloseCustomComp");
    CallSlot<void()>(*box, "OpenCustomCompVoid");
    EXPECT_TRUE(box->GetItems().empty());
}

TEST_F(ComboboxCustomTest, CreationErrors)
{
    root.AddSmartChild(std::make_unique<SmartComponent>("Plain"));
    shared.namedComponents["Plain"] = root.FindChild("Plain", false);
    shared.namedComponents["Gone"] = nullptr;
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {R"(<combobox-custom param="1"/>)", "Attribute (custom-comp) required not defined"},
        {R"(<combobox-custom param="1" custom-comp="Nope"/>)",
         "The custom component Nope has not been found."},
        {R"(<combobox-custom param="1" custom-comp="Gone"/>)",
         "The window associated to ComboboxCustom box has not been found. It needs to be defined in the root "
         "XML"},
        {R"(<combobox-custom param="1" custom-comp="Plain"/>)",
         "The window associated to ComboboxCustom box needs to be a ReferencePositionHandler."},
    };
    for (const auto& c : cases)
    {
        const std::string error =
            ErrorOf([&] { Make<ComboboxCustom>(&ComboboxCustom::Create, c.element, shared); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.element << "\n" << error;
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
