// The cable manager with its cable ends: layout errors, the menus of an input and an output
// through a scripted menu runner, dragging a cable from an output onto an input, a patched cable
// hanging between its ends until it rests, and the stackable ends.

#include "jucecorvanelib/src/widgets/CableManager.h"
#include "jucecorvanelib/src/widgets/StackableCableInput.h"
#include "jucecorvanelib/src/widgets/StackableCableOutput.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::FakeParameter;

const char* kManager = R"(<cablemanager nb-inputs="2" nb-outputs="3" none-index="0" gravity="500">
    <multiple_params param="Send 1"/><multiple_params param="Send 2"/>
    <output-submenu title="Outputs" display-order="1_2"/>
    <input-submenu title="Inputs" display-order="1_0"/></cablemanager>)";

juce::MouseEvent EventOn(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(),
                            1, false);
}

// One menu entry as the scripted runner saw it.
struct Entry
{
    int id;
    std::string text;
    bool enabled;
    bool ticked;
};

class CablePanel : public ::testing::Test
{
protected:
    CablePanel()
        : send1(build.Parameter("Send 1", 1, {"None", "Out A", "Out B"})),
          send2(build.Parameter("Send 2", 2, {"None", "Out A", "Out B"}))
    {
        manager = build.Make<CableManager>(kManager, "P");
        manager->setBounds(0, 0, 300, 200);
        manager->GetBackground().SetColour(juce::Colour(0xFF262626u));
        manager->setVisible(true);
        AddEnd(R"(<cableinput param="Send 1" bypass-index="2"/>)", "P In 1", {20, 20, 20, 20});
        AddEnd(R"(<cableinput param="Send 2" none-index="0"/>)", "P In 2", {20, 120, 20, 20});
        AddEnd(R"(<cableoutput out-target="None"/>)", "P Out 1", {250, 10, 20, 20});
        AddEnd(R"(<cableoutput out-target="Out A" cable-color="#E04020"/>)", "P Out 2", {250, 70, 20, 20});
        AddEnd(R"(<cableoutput out-target="Out B" cable-color="#20A0E0"/>)", "P Out 3", {250, 150, 20, 20});
        manager->SetClock([this] { return now; });
        manager->SetPointerReader([] { return CableManager::Pointer{{-100.0f, -100.0f}, false}; });
        manager->SetMenuRunner(
            [this](juce::PopupMenu& menu, juce::Component&)
            {
                shown.clear();
                Collect(menu);
                return choice;
            });
        manager->UpdateAfterChildrenLoading();
    }

    SmartComponent* AddEnd(const std::string& layout, const std::string& name, juce::Rectangle<int> bounds)
    {
        // Placed before it is added: the manager's layout keeps the place it records then.
        std::unique_ptr<SmartComponent> made = build.Make(layout, name);
        made->setBounds(bounds);
        made->GetBackground().SetColour(juce::Colour(0xFF909090u));
        made->SetRoundedCornersSize(10.0f);
        made->SetRoundedCorners(CvDrawable::kAllSides);
        SmartComponent* end = manager->AddSmartChild(std::move(made));
        manager->addAndMakeVisible(end);
        return end;
    }
    SmartComponent& End(const std::string& name) { return *manager->FindChild("P " + name, true); }

    void Collect(const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        {
            const juce::PopupMenu::Item& item = it.getItem();
            if (item.isSeparator || item.subMenu != nullptr)
                continue;
            shown.push_back({item.itemID, item.text.toStdString(), item.isEnabled, item.isTicked});
        }
    }
    std::vector<std::string> ShownTexts() const
    {
        std::vector<std::string> texts;
        for (const Entry& entry : shown)
            texts.push_back(entry.text);
        return texts;
    }
    void RightClick(const std::string& name)
    {
        SmartComponent& end = End(name);
        manager->onSmartComponentClicked(&end, EventOn(end, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    }
    void Tell(FakeParameter& parameter, std::uint32_t id, float value)
    {
        parameter.value = value;
        manager->UpdateViewFromModel(id);
    }

    Testing::WidgetBuild build;
    FakeParameter& send1;
    FakeParameter& send2;
    std::unique_ptr<CableManager> manager;
    std::int64_t now = 1000;
    std::vector<Entry> shown;
    int choice = 0;
};

TEST_F(CablePanel, LayoutErrorsNameWhatIsMissing)
{
    const struct
    {
        std::string layout;
        std::string message;
    } cases[] = {
        {R"(<cablemanager nb-inputs="3" nb-outputs="3" none-index="0"><multiple_params param="Send 1"/></cablemanager>)",
         "Cable Manager - The number of cable inputs does not match the number of parameters"},
        {R"(<cablemanager nb-outputs="3" none-index="0" param="Send 1"/>)",
         "Attribute (nb-inputs) required not defined"},
        {R"(<cablemanager nb-inputs="1" nb-outputs="3" none-index="0" param="Send 1">)"
         R"(<output-submenu title="o" display-order="0_1_2_0"/></cablemanager>)",
         "display-order 0_1_2_0 attribute on component W not well formed (idxVstX_idxVstY_...)"},
        {R"(<cablemanager nb-inputs="1" nb-outputs="3" none-index="0" param="Send 1">)"
         R"(<output-submenu title="o" display-order="-1"/></cablemanager>)",
         "display-order -1 attribute on component W out of order for indexParam -1"},
        {R"(<cablemanager nb-inputs="1" nb-outputs="3" none-index="0" param="Send 1">)"
         R"(<input-submenu title="i" display-order="1"/></cablemanager>)",
         "display-order 1 attribute on component W out of order for indexParam 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build.ErrorOf(c.layout), c.message) << c.layout;
    EXPECT_THROW(
        build.Make(R"(<cablemanager nb-inputs="1" nb-outputs="3" none-index="0" param="Send 1" mass="x"/>)"),
        std::invalid_argument);
    EXPECT_EQ(build.ErrorOf(R"(<cableoutput cable-color="#FF0000"/>)"),
              "Attribute (out-target) required not defined");

    auto lonely = build.Make<CableManager>(
        R"(<cablemanager nb-inputs="1" nb-outputs="1" none-index="0" param="Send 1"/>)", "L");
    lonely->AddSmartChild(build.Make(R"(<cableinput param="Send 1"/>)", "L In 1"));
    lonely->AddSmartChild(build.Make(R"(<cableoutput out-target="Elsewhere"/>)", "L Out 1"));
    try
    {
        lonely->UpdateAfterChildrenLoading();
        ADD_FAILURE() << "an output whose target is not a value of the parameter";
    }
    catch (const CException& error)
    {
        EXPECT_EQ(
            DeclarativeUI::Testing::MessageOf(error),
            "Cable Manager - Target : Elsewhere, for cable ouput: L Out 1 not found in the cable manager out "
            "target list");
    }
}

TEST_F(CablePanel, AnInputsMenuConnectsRemovesAndBypasses)
{
    // Unplugged, with a bypass index: bypass offered, nothing to remove (its own none index is
    // unset, so "Remove Connection" is offered whenever the value differs from -1).
    RightClick("In 1");
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Send 1", "Out A", "Out B", "Remove Connection",
                                                      "Bypass Default Connection"}));
    choice = 1;
    RightClick("In 1");
    EXPECT_FLOAT_EQ(send1.value, 1.0f) << "bypassed to the output at index 2";

    // Plugged input with its own none index: no bypass, remove writes its none index.
    send2.value = 0.5f;
    choice = 0;
    RightClick("In 2");
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Send 2", "Out A", "Out B", "Remove Connection"}));
    EXPECT_TRUE(shown[1].ticked);
    choice = 2;
    RightClick("In 2");
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
    choice = 12;
    RightClick("In 2");
    EXPECT_FLOAT_EQ(send2.value, 1.0f);

    // A disabled item stays listed but disabled.
    DeclarativeUI::Testing::CallSlot<void(int, int)>(*manager, "SetOutputMenuItemEnabled", 1, 0);
    DeclarativeUI::Testing::CallSlot<void(int, int)>(*manager, "SetOutputMenuItemEnabled", 2,
                                                     0); // past the end
    choice = 0;
    RightClick("In 2");
    EXPECT_TRUE(shown[1].enabled);
    EXPECT_FALSE(shown[2].enabled);

    // An output's menu lists inputs in display order and removes what is plugged into it.
    RightClick("Out 3");
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Out B", "Send 2", "Send 1", "Remove Connections"}));
    choice = 2;
    RightClick("Out 3");
    EXPECT_FLOAT_EQ(send1.value, 0.0f);
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
}

TEST_F(CablePanel, AManagerDeletedWhileItsMenuIsOpenIsNotTouchedAfterwards)
{
    manager->SetMenuRunner(
        [this](juce::PopupMenu&, juce::Component&)
        {
            manager.reset();
            return 12;
        });
    SmartComponent* input = manager->FindChild("P In 1", true);
    auto owned = manager->ReleaseSmartChild(input); // kept alive beyond the manager
    manager->onSmartComponentClicked(input, EventOn(*input, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(manager, nullptr);
    EXPECT_FLOAT_EQ(send1.value, 0.0f);
}

TEST_F(CablePanel, DraggingFromAnOutputPlugsTheInputItIsDroppedOn)
{
    SmartComponent& output = End("Out 2");
    SmartComponent& input = End("In 2");
    manager->onSmartComponentDragged(&output, EventOn(output, {5, 5}, {}));
    EXPECT_EQ(manager->GetDragState(), CableManager::DragFromOutput);
    EXPECT_TRUE(manager->GetDraggedCable().GetStyle().isVisible());
    // Carried to the input, then released over it.
    manager->onSmartComponentDragged(&output, EventOn(output, {-220, 55}, {}));
    EXPECT_NEAR(manager->GetDraggedCable().GetPoints().back().x, 30.0, 1e-9);
    manager->onSmartComponentMouseUp(&output, EventOn(output, {-220, 55}, {}));
    EXPECT_EQ(manager->GetDragState(), CableManager::NoDrag);
    EXPECT_FLOAT_EQ(send2.value, 0.5f) << "plugged into Out A";
    EXPECT_FALSE(manager->GetDraggedCable().GetStyle().isVisible());

    // Pulled out of the input and dropped on empty space: it stays unplugged.
    manager->onSmartComponentDragged(&input, EventOn(input, {5, 5}, {}));
    EXPECT_EQ(manager->GetDragState(), CableManager::DragFromPluggedInput);
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
    manager->onSmartComponentMouseUp(&input, EventOn(input, {100, -50}, {}));
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
    EXPECT_EQ(manager->GetDragState(), CableManager::NoDrag);

    // A right-button drag moves nothing.
    manager->onSmartComponentDragged(&input, EventOn(input, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(manager->GetDragState(), CableManager::NoDrag);
}

TEST_F(CablePanel, APatchedCableHangsBetweenItsEndsAndComesToRest)
{
    Cable& cable = manager->GetCable(0);
    EXPECT_FALSE(cable.GetStyle().isVisible());
    Tell(send1, 1, 1.0f);
    ASSERT_TRUE(cable.GetStyle().isVisible());
    const std::vector<CablePoint>& points = cable.GetPoints();
    EXPECT_NEAR(points.front().x, 30.0, 1e-9);
    EXPECT_NEAR(points.front().y, 30.0, 1e-9);
    EXPECT_NEAR(points.back().x, 260.0, 1e-9);
    EXPECT_NEAR(points.back().y, 160.0, 1e-9);

    for (int tick = 0; tick < 600; ++tick)
    {
        now += CableManager::kTimerMs;
        manager->timerCallback();
    }
    double fastest = 0.0;
    for (const CablePoint& point : points)
        fastest = std::max(fastest, std::hypot(point.vx, point.vy));
    EXPECT_LT(fastest, 1.0) << "at rest, in pixels per second";
    // The middle hangs below the straight line between the ends.
    const CablePoint& middle = points[20];
    const double lineY = 30.0 + (middle.x - 30.0) * (130.0 / 230.0);
    EXPECT_GT(middle.y, lineY + 5.0);
    EXPECT_EQ(points.front().x, 30.0);
    EXPECT_EQ(points.back().y, 160.0);

    manager->GetCable(0).GetStyle().setVisible(true);
    const juce::Image image = manager->createComponentSnapshot(manager->getLocalBounds(), true, 1.0f);
    Testing::SaveImage(image, "cablemanager-patched");
    const juce::Point<int> hanging(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(image.getPixelAt(hanging.x, hanging.y).getAlpha(), 0) << "the cable is drawn where it hangs";

    Tell(send1, 1, 0.0f);
    EXPECT_FALSE(cable.GetStyle().isVisible()) << "unplugged at the none index";
}

TEST_F(CablePanel, HidingAnEndUnplugsItButHidingThePanelDoesNot)
{
    Tell(send1, 1, 0.5f);
    Tell(send2, 2, 0.5f);
    manager->setVisible(false);
    EXPECT_FLOAT_EQ(send1.value, 0.5f);
    manager->setVisible(true);
    End("Out 2").setVisible(false);
    EXPECT_FLOAT_EQ(send1.value, 0.0f);
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
    Tell(send2, 2, 1.0f);
    End("In 2").setVisible(false);
    EXPECT_FLOAT_EQ(send2.value, 0.0f);
    End("Out 2").setVisible(true);
    EXPECT_FLOAT_EQ(send1.value, 0.0f) << "showing an end again plugs nothing";
}

TEST(StackableCableEnds, StacksRingsAndHighlightColours)
{
    Testing::WidgetBuild build;
    build.Parameter("Send 1", 1, {"None", "A"});
    auto output =
        build.Make<StackableCableOutput>(R"(<stackable_cableoutput out-target="A" stack-max="2"/>)");
    EXPECT_TRUE(output->CanConnect());
    EXPECT_EQ(output->Connect(), 0);
    EXPECT_TRUE(output->CanConnect());
    EXPECT_EQ(output->Connect(), 1);
    EXPECT_FALSE(output->CanConnect());
    output->Disconnect();
    EXPECT_TRUE(output->CanConnect());
    EXPECT_EQ(output->GetConnectionCount(), 1);

    auto input = build.Make<StackableCableInput>(R"(<stackable_cableinput param="Send 1" none-index="0"/>)");
    EXPECT_EQ(input->GetParamId(), 1u);
    EXPECT_EQ(input->Connect(), 0);
    EXPECT_EQ(input->GetConnectionCount(), 1);
    EXPECT_FALSE(input->CanConnect());
    input->Disconnect();
    EXPECT_TRUE(input->CanConnect());

    struct Case
    {
        const char* text;
        juce::uint32 colour;
    };
    for (const Case& c : {Case{"FF00FF00", 0xFF00FF00u}, Case{"0x8000FF00", 0x8000FF00u},
                          Case{"green", 0x00FFFFFFu}, Case{"", 0x00FFFFFFu}, Case{"12FF00FF00", 0xFF00FF00u}})
    {
        DeclarativeUI::Testing::CallSlot<void(const std::string&)>(*input, "SetHighlightColor",
                                                                   std::string(c.text));
        EXPECT_EQ(input->GetHighlightColour().getARGB(), c.colour) << c.text;
    }

    // A highlighted end of 30 x 60: a ring of diameter 20 centred at (15, 30).
    for (const bool emphasised : {false, true})
    {
        DeclarativeUI::Testing::CallSlot<void(const std::string&)>(*output, "SetHighlightColor",
                                                                   std::string("FF0000FF"));
        output->setSize(30, 60);
        output->highlighted = true;
        output->emphasised = emphasised;
        const juce::Image image = output->createComponentSnapshot(output->getLocalBounds(), true, 1.0f);
        Testing::SaveImage(image, emphasised ? "cable-end-ring-emphasised" : "cable-end-ring");
        EXPECT_GT(image.getPixelAt(15, 20).getAlpha(), 200) << "top of the ring";
        EXPECT_GT(image.getPixelAt(25, 30).getAlpha(), 200) << "right of the ring";
        EXPECT_EQ(image.getPixelAt(15, 30).getAlpha(), 0) << "its centre";
        EXPECT_EQ(image.getPixelAt(15, 15).getAlpha(), 0) << "outside";
        // Emphasised, the ring is thicker and lighter.
        EXPECT_EQ(image.getPixelAt(15, 21).getAlpha() > 128, emphasised);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
