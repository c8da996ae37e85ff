// The generic signals and slots of smart components: creation on demand, colour texts, slots named
// after attributes and custom states, simulated input, the registration listener.

#include "jucecorvanelib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/IRegisterSignalSlotListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "platform/url/tests/FakeUrlOpener.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Corvane::Testing::LogCapture;
using Testing::CallSlot;
using Testing::GetAttribute;
using Testing::RecordingListener;
using Testing::SignalLog;
using Testing::SlotKind;

// A widget class with attributes of its own, as widget classes extend the generic table.
class Widget : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    std::string id;

    const AttributesMap& GetAttributesMap() const override
    {
        static const AttributesMap map = [base = &SmartComponent::GetAttributesMap()]
        {
            AttributesMap m("widget", *base);
            m.DefReadWrite<Widget, std::string, const char*>("id", &Widget::id, "")
                .DefConstant("type", AttributeValue("knob"));
            return m;
        }();
        return map;
    }
};

// Offers to register everything it is asked for under a prefix, and writes down the names.
class RegistrationListener : public IRegisterSignalSlotListener
{
public:
    std::vector<std::string> asked;
    bool onSmartComponentSignalRegistered(SmartComponent*, const std::string& name) override
    {
        asked.push_back("signal " + name);
        return false;
    }
    bool onSmartComponentSlotRegistered(SmartComponent* component, const std::string& name) override
    {
        asked.push_back("slot " + name);
        if (name.rfind("Param", 0) != 0)
            return false;
        component->RegisterSlot<void(int)>(name, e_void_int, [](int) {});
        return true;
    }
};

TEST(SmartComponentSlots, ColourTextsAreBase16Numbers)
{
    const struct
    {
        const char* text;
        juce::uint32 argb;
    } cases[] = {
        {"FFFF0000", 0xFFFF0000u}, {"0xFFFF0000", 0xFFFF0000u}, {"FF0000", 0x00FF0000u},
        {"red", 0x00FFFFFFu},      {"", 0x00FFFFFFu},           {"12zz", 0x00000012u},
        {"  1A", 0x0000001Au},     {"1FFFFFFFF", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        SmartComponent component("c");
        CallSlot<void(const std::string&)>(component, "SetBackgroundColor", std::string(c.text));
        CallSlot<void(const std::string&)>(component, "SetBorderColor", std::string(c.text));
        CallSlot<void(const std::string&)>(component, "SetTextDisableColor", std::string(c.text));
        EXPECT_EQ(component.GetBackground().GetColour().getARGB(), c.argb) << c.text;
        EXPECT_EQ(component.GetBorder().GetColour().getARGB(), c.argb) << c.text;
        EXPECT_EQ(component.GetDisabledDrawable().GetTextColour().getARGB(), c.argb) << c.text;
    }
}

TEST(SmartComponentSlots, NamesAreServedInOrderFixedEffectsListenerAttributes)
{
    Widget widget("c");
    RegistrationListener listener;
    widget.SetRegistrationListener(&listener);
    const struct
    {
        const char* name;
        int kind; // -1: not served
    } cases[] = {
        {"SetText", e_void_string},
        {"settext", -1},
        {"SimulateMouseClick", e_void_void},
        {"TooltipDisplayOnlyParamName", e_void_int},
        {"ActivateComponentFX_1", -1}, // no effects
        {"ParamValue", e_void_int},    // the listener's
        {"SetBgImageHover", e_void_string},
        {"SetBGColor", e_void_string},
        {"SetID", e_void_string},
        {"SetX", e_void_int},
        {"SetBgImageMarginX", e_void_double},
        {"SetHoverColorRGB", e_void_string},
        {"SetTitleRGB", e_void_string}, // not a colour: the attribute's own kind
        {"SetType", -1},                // read only
        {"Set", -1},
        {"SetRGB", -1},
        {"SetAttributeInt", e_void_string_int},
        {"SetAttributeColor", e_void_string_string},
        {"SetCustomStateAttributeDouble", e_void_string_string_double},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(SlotKind(widget, c.name)), c.kind) << c.name;

    // Fixed names never reach the listener, and it is asked before any attribute name.
    EXPECT_EQ(listener.asked,
              (std::vector<std::string>{"slot settext", "slot ActivateComponentFX_1", "slot ParamValue",
                                        "slot SetBgImageHover", "slot SetBGColor", "slot SetID", "slot SetX",
                                        "slot SetBgImageMarginX", "slot SetHoverColorRGB", "slot SetTitleRGB",
                                        "slot SetType", "slot Set", "slot SetRGB", "slot SetAttributeInt",
                                        "slot SetAttributeColor", "slot SetCustomStateAttributeDouble"}));
    SignalInfo info;
    EXPECT_TRUE(widget.GetSignal("MouseClick", info));
    EXPECT_FALSE(widget.GetSignal("mouseclick", info));
    EXPECT_EQ(listener.asked.back(), "signal mouseclick");
    widget.SetRegistrationListener(nullptr);
}

TEST(SmartComponentSlots, AttributeSlotsSetThroughTheTable)
{
    LogCapture log;
    Widget widget("c");
    widget.setBounds(1, 2, 30, 40);
    CallSlot<void(int)>(widget, "SetX", 10);
    EXPECT_EQ(widget.getBounds(), juce::Rectangle<int>(10, 2, 30, 40));
    CallSlot<void(const std::string&, int)>(widget, "SetAttributeInt", std::string("y"), 7);
    EXPECT_EQ(widget.getBounds(), juce::Rectangle<int>(10, 7, 30, 40));
    CallSlot<void(const std::string&)>(widget, "SetID", std::string("knob-1"));
    EXPECT_EQ(widget.id, "knob-1");
    CallSlot<void(const std::string&)>(widget, "SetBGColor", std::string("FF00FF00"));
    EXPECT_EQ(widget.GetBackground().GetColour().getARGB(), 0xFF00FF00u);
    CallSlot<void(const std::string&)>(widget, "SetBgImageHover", std::string("NO_IMAGE"));
    EXPECT_EQ(widget.GetImagePath("bg-image-hover"), "NO_IMAGE");
    EXPECT_EQ(widget.GetImagePath("bg-image"), "");

    // RGB form: the alpha of the colour in effect stays.
    CallSlot<void(const std::string&)>(widget, "SetHoverColor", std::string("80FF0000"));
    CallSlot<void(const std::string&)>(widget, "SetHoverColorRGB", std::string("00FF00"));
    EXPECT_EQ(GetAttribute(widget, "hover-color").AsColour().getARGB(), 0x8000FF00u);

    log.Clear();
    CallSlot<void(const std::string&, int)>(widget, "SetAttributeInt", std::string("no-such"), 3);
    CallSlot<void(const std::string&, const std::string&)>(widget, "SetAttributeStr", std::string("type"),
                                                           std::string("x"));
    EXPECT_EQ(log.Count("Slot SetAttributeStr: attribute 'type' is read only in component c"), 1);
    EXPECT_EQ(log.Count("Slot SetAttributeInt"), 0);
    SlotKind(widget, "SetType");
    EXPECT_EQ(log.Count("Slot SetType: attribute 'type' is read only in component 'c'"), 1);
}

TEST(SmartComponentSlots, ConversionErrorsStopAtTheSlot)
{
    LogCapture log;
    Widget widget("c");
    widget.tooltip = "kept";
    widget.setBounds(0, 0, 10, 10);
    EXPECT_NO_THROW(
        (CallSlot<void(const std::string&, int)>(widget, "SetAttributeInt", std::string("tooltip"), 3)));
    EXPECT_NO_THROW((CallSlot<void(const std::string&, const std::string&)>(
        widget, "SetAttributeStr", std::string("w"), std::string("wide"))));
    EXPECT_NO_THROW((CallSlot<void(double)>(widget, "SetBgImageMarginX", 1e300)));
    EXPECT_EQ(widget.tooltip, "kept");
    EXPECT_EQ(widget.getWidth(), 10);
    EXPECT_EQ(widget.bgImageMarginX, 0.0f);
    EXPECT_EQ(log.Count("Slot SetAttributeInt: "), 1);
    EXPECT_EQ(log.Count("Slot SetBgImageMarginX: Attribute value '"), 1);
}

TEST(SmartComponentSlots, CustomStateSlots)
{
    LogCapture log;
    SmartComponent component("c");
    component.AddCustomState("active");
    CallSlot<void(const std::string&, const std::string&, int)>(component, "SetCustomStateAttributeInt",
                                                                std::string("zz"), std::string("border"), 1);
    EXPECT_EQ(log.Count("Slot SetCustomStateAttributeInt: state 'zz' not found in component c"), 1);

    CallSlot<void(const std::string&, const std::string&, const std::string&)>(
        component, "SetCustomStateAttributeColor", std::string("active"), std::string("hover-bg-color"),
        std::string("FFFF0000"));
    CustomState& active = *component.FindCustomState("active");
    EXPECT_EQ(active.hover.GetBackground().GetColour().getARGB(), 0xFFFF0000u);
    EXPECT_FALSE(active.normal.GetBackground().HasColour());

    // A state looks like the skin until it sets something itself.
    component.GetBackground().SetColour(juce::Colour(0xFF0000FFu));
    EXPECT_EQ(active.disable.GetBackground().GetColour().getARGB(), 0xFF0000FFu);

    CallSlot<void(const std::string&, const std::string&, const std::string&)>(
        component, "SetCustomStateAttributeStr", std::string("active"), std::string("hover-"),
        std::string("x"));
    CallSlot<void(const std::string&, const std::string&, double)>(component, "SetCustomStateAttributeDouble",
                                                                   std::string("active"),
                                                                   std::string("disable-bg-color"), 2.0);
    EXPECT_EQ(log.Count("Slot SetCustomStateAttributeDouble: "), 1); // a number is no colour: logged
}

TEST(SmartComponentInput, SimulatedClickOnADisabledComponent)
{
    for (const bool reacts : {false, true})
    {
        LogCapture log;
        SmartComponent parent("p");
        parent.setBounds(0, 0, 200, 100);
        SmartComponent* component = parent.AddSmartChild(std::make_unique<SmartComponent>("c"));
        parent.addChildComponent(component);
        component->setBounds(0, 0, 100, 40);
        component->reactToMouseWhenDisabled = reacts;
        parent.setEnabled(false);
        std::vector<std::string> calls;
        RecordingListener listener(calls);
        component->AddListener(&listener);
        SignalLog signals;
        signals.WatchAll(*component, {"MouseDown", "MouseDownVoid", "MouseUpVoid", "MouseClick"});

        Testing::CallSlot<void()>(*component, "SimulateMouseClick");
        EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseDown(c)", "MouseDownVoid()", "MouseClick(1)",
                                                           "MouseUpVoid()", "MouseClick(0)"}));
        const std::vector<std::string> told{"Down c on itself", "Clicked c", "Up c"};
        EXPECT_EQ(calls, reacts ? told : std::vector<std::string>());
        EXPECT_EQ(log.Count("Down Component c (x:0,y:0)(w:100,h:40) Parent p (w:200,h:100) on component c"),
                  1);
        EXPECT_FALSE(component->forcedHover);
    }
}

TEST(SmartComponentInput, ReturnSimulatesAClickOrTellsTheListeners)
{
    for (const bool simulates : {true, false})
    {
        SmartComponent component("c");
        component.SetReturnSimulatesClick(simulates);
        std::vector<std::string> calls;
        RecordingListener listener(calls);
        component.AddListener(&listener);
        SignalLog signals;
        signals.Watch(component, "MouseClick");
        const bool used = component.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        EXPECT_EQ(used, simulates);
        if (simulates)
        {
            EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseClick(1)", "MouseClick(0)"}));
            EXPECT_EQ(calls, (std::vector<std::string>{"Down c on itself", "Clicked c", "Up c"}));
        }
        else
        {
            EXPECT_TRUE(signals.lines.empty());
            EXPECT_EQ(calls, (std::vector<std::string>{"Return c"}));
        }
    }
}

TEST(SmartComponentInput, ArrowAndEscapeKeysAreUsedWhenAListenerSaysSo)
{
    SmartComponent component("c");
    std::vector<std::string> calls;
    RecordingListener listener(calls);
    component.AddListener(&listener);
    EXPECT_FALSE(component.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    listener.useArrows = true;
    listener.useEscape = true;
    EXPECT_TRUE(component.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_TRUE(component.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(component.keyPressed(juce::KeyPress('a')));
    EXPECT_EQ(calls, (std::vector<std::string>{"ArrowUp c", "ArrowDown c", "Escape c"}));
}

TEST(SmartComponentInput, HoverSlotForcesTheHoverState)
{
    SmartComponent component("c");
    SignalLog signals;
    signals.Watch(component, "MouseHover");
    CallSlot<void(int)>(component, "SimulateMouseHover", 1);
    EXPECT_TRUE(component.IsHovered());
    EXPECT_EQ(&component.GetCurrentDrawable(), &component.GetHoverDrawable());
    CallSlot<void()>(component, "SimulateMouseClick");
    EXPECT_FALSE(component.IsHovered()); // the click clears it whatever it was
    CallSlot<void(int)>(component, "SimulateMouseHover", 0);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseHover(1)", "MouseHover(0)"}));
}

TEST(SmartComponentInput, DragSignalsEvenWhenDisabled)
{
    SmartComponent component("c");
    component.setEnabled(false);
    std::vector<std::string> calls;
    RecordingListener listener(calls);
    component.AddListener(&listener);
    SignalLog signals;
    signals.Watch(component, "ComponentDraggedY");
    const juce::Point<float> at(3.0f, 17.0f);
    const juce::MouseEvent drag(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f,
                                0.0f, 0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, true);
    component.mouseDrag(drag);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"ComponentDraggedY(17)"}));
    EXPECT_TRUE(calls.empty());
}

TEST(SmartComponentInput, OnlyWebAndMailAddressesAreOpenedOnMouseDown)
{
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/help", true},
                 {"mailto:help@example.org", true},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"", false}};
    for (const auto& c : cases)
    {
        Corvane::Testing::FakeUrlOpener opener;
        SmartComponent component("c");
        Testing::SetAttribute(component, "url", std::string(c.url));
        CallSlot<void()>(component, "SimulateMouseDown");
        EXPECT_EQ(opener.Calls().size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened)
        {
            EXPECT_EQ(opener.Calls()[0], (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
}

TEST(SmartComponentGroups, ADragExitAwayFromTheOriginIsIgnored)
{
    DropComponentMouseGroup group("drop");
    SignalLog signals;
    signals.WatchAll(group, {"ItemDragEnterVoid", "ItemDragExitVoid", "ItemDragIsOverGroup"});
    const juce::DragAndDropTarget::SourceDetails away(juce::var(), nullptr, {5, 3});
    const juce::DragAndDropTarget::SourceDetails origin(juce::var(), nullptr, {});
    group.itemDragEnter(away);
    group.itemDragEnter(away); // already over
    group.itemDragExit(away);  // not an exit
    EXPECT_TRUE(group.IsDragOver());
    group.itemDragExit(origin);
    group.itemDragExit(origin); // not over any more
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"ItemDragEnterVoid()", "ItemDragIsOverGroup(1)",
                                                       "ItemDragExitVoid()", "ItemDragIsOverGroup(0)"}));
    EXPECT_TRUE(group.isInterestedInDragSource(away));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
