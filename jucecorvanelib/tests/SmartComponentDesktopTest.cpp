// Smart components in a window on the test display: keyboard focus and Tab order through an
// accessibility layer, shortcuts, hover groups folded over one message-loop turn, and the real
// pointer warp.

#include "jucecorvanelib/src/DeclarativeUI/DesktopPointerWarp.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayersManager.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::SignalLog;

// Runs the message loop until the condition holds (or a generous bound passes).
bool PumpUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return condition();
}

// Runs the message loop until everything posted so far has been handled.
void FlushMessages()
{
    auto handled = std::make_shared<bool>(false);
    juce::MessageManager::callAsync([handled] { *handled = true; });
    PumpUntil([handled] { return *handled; });
}

// A flat keyboard-navigation layer: its components in order, the current one following the focus.
class TestLayer : public IAccessibilityLayer, public ISmartComponentListener
{
public:
    TestLayer() : ISmartComponentListener("test layer") {}

    void Add(SmartComponent* component)
    {
        components.push_back(component);
        component->accessibilityLayer = this;
        component->AddListener(this);
        component->setWantsKeyboardFocus(true);
    }

    SmartComponent* FindNextComponent(bool forward) override
    {
        const int next = current + (forward ? 1 : -1);
        return next >= 0 && next < static_cast<int>(components.size()) ? components[static_cast<size_t>(next)]
                                                                       : nullptr;
    }
    SmartComponent* GetFirstOrLastComponent(bool forward) override
    {
        if (components.empty())
            return nullptr;
        return forward ? components.front() : components.back();
    }
    void MakeCurrent(SmartComponent* component) override
    {
        const auto it = std::find(components.begin(), components.end(), component);
        if (it != components.end())
            current = static_cast<int>(it - components.begin());
    }
    IAccessibilityLayersManager* GetManager() const override { return manager; }
    void onSmartComponentFocusGained(SmartComponent* component) override { MakeCurrent(component); }

    IAccessibilityLayersManager* manager = nullptr;
    std::vector<SmartComponent*> components;
    int current = 0;
};

class TestManager : public IAccessibilityLayersManager
{
public:
    std::string ShortcutToString(int flags, int keyCode) const override
    {
        if (keyCode <= 0)
            return {};
        std::string text;
        if (flags & kCtrl)
            text += "Ctrl+";
        if (flags & kShift)
            text += "Shift+";
        if (flags & kAlt)
            text += "Alt+";
        text += static_cast<char>(std::tolower(keyCode & 0xFF));
        return text;
    }
    SmartComponent* FindShortcutComponent(const std::string& shortcut) const override
    {
        const auto it = shortcuts.find(shortcut);
        return it == shortcuts.end() ? nullptr : it->second;
    }
    IAccessibilityLayer* GetRootLayer() const override { return root; }

    std::map<std::string, SmartComponent*> shortcuts;
    IAccessibilityLayer* root = nullptr;
};

// A window with a row of smart components named a, b, c, ...
class Window
{
public:
    explicit Window(std::initializer_list<const char*> names) : root("root")
    {
        root.setBounds(0, 0, 400, 100);
        int x = 0;
        for (const char* name : names)
        {
            auto* child = root.AddSmartChild(std::make_unique<SmartComponent>(name));
            root.addAndMakeVisible(child);
            child->setBounds(x, 10, 60, 40);
            x += 80;
        }
        root.setOpaque(true);
        root.addToDesktop(0);
        root.setVisible(true);
        PumpUntil([this] { return root.isShowing() && root.getPeer() != nullptr; });
    }
    ~Window() { root.removeFromDesktop(); }
    SmartComponent* operator[](const char* name) { return root.FindChild(name, false); }

    SmartComponent root;
};

bool Focus(SmartComponent* component)
{
    component->grabKeyboardFocus();
    return PumpUntil([component] { return component->hasKeyboardFocus(false); });
}

TEST(SmartComponentDesktop, TabFollowsTheLayerAndSkipsWhatCannotTakeTheFocus)
{
    Window window{"a", "b", "c", "d"};
    TestManager manager;
    TestLayer layer;
    layer.manager = &manager;
    manager.root = &layer;
    for (const char* name : {"a", "b", "c", "d"})
        layer.Add(window[name]);
    std::vector<std::string> log;
    Testing::RecordingListener listener(log);
    window["c"]->AddListener(&listener);

    ASSERT_TRUE(Focus(window["b"]));
    EXPECT_EQ(layer.current, 1);
    EXPECT_TRUE(window["b"]->keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    EXPECT_TRUE(PumpUntil([&] { return window["c"]->hasKeyboardFocus(false); }));
    EXPECT_EQ(log, (std::vector<std::string>{"FocusGained c"}));

    // Shift+Tab goes back; a hidden component is passed over.
    window["b"]->setVisible(false);
    const juce::KeyPress shiftTab(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE(window["c"]->keyPressed(shiftTab));
    EXPECT_TRUE(PumpUntil([&] { return window["a"]->hasKeyboardFocus(false); }));
    window["b"]->setVisible(true);

    // Past the end of the layer the root's first component takes the focus.
    ASSERT_TRUE(Focus(window["d"]));
    EXPECT_TRUE(window["d"]->keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    EXPECT_TRUE(PumpUntil([&] { return window["a"]->hasKeyboardFocus(false); }));
}

TEST(SmartComponentDesktop, ADisabledGroupIsPassedOverUnlessTheComponentReacts)
{
    for (const bool reacts : {false, true})
    {
        Window window{"a", "group", "c"};
        auto* inner = window["group"]->AddSmartChild(std::make_unique<SmartComponent>("inner"));
        window["group"]->addAndMakeVisible(inner);
        inner->setBounds(0, 0, 20, 20);
        inner->reactToMouseWhenDisabled = reacts;
        window["group"]->setEnabled(false);
        TestManager manager;
        TestLayer layer;
        layer.manager = &manager;
        manager.root = &layer;
        for (SmartComponent* c : {window["a"], inner, window["c"]})
            layer.Add(c);

        ASSERT_TRUE(Focus(window["a"]));
        EXPECT_EQ(SmartComponent::FindNextTabTarget(window["a"], true), reacts ? inner : window["c"]);
    }
}

TEST(SmartComponentDesktop, NoQualifyingComponentEndsTheSearch)
{
    Window window{"a", "b"};
    // A layer that hands out its two hidden components round and round.
    class Circular : public TestLayer
    {
    public:
        SmartComponent* FindNextComponent(bool) override
        {
            current = (current + 1) % static_cast<int>(components.size());
            return components[static_cast<size_t>(current)];
        }
    } layer;
    for (const char* name : {"a", "b"})
    {
        layer.Add(window[name]);
        window[name]->setVisible(false);
    }
    EXPECT_EQ(SmartComponent::FindNextTabTarget(window["a"], true), nullptr);
}

TEST(SmartComponentDesktop, ShortcutsGiveTheFocusToTheirComponent)
{
    Window window{"a", "b", "save"};
    TestManager manager;
    TestLayer layer;
    layer.manager = &manager;
    for (const char* name : {"a", "b", "save"})
        layer.Add(window[name]);
    manager.shortcuts["Ctrl+Shift+s"] = window["save"];
    ASSERT_TRUE(Focus(window["a"]));

    EXPECT_FALSE(window["a"]->keyPressed(juce::KeyPress('s', juce::ModifierKeys::ctrlModifier, 0)));
    const juce::KeyPress ctrlShiftS('S', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier,
                                    0);
    EXPECT_TRUE(window["a"]->keyPressed(ctrlShiftS));
    EXPECT_TRUE(PumpUntil([&] { return window["save"]->hasKeyboardFocus(false); }));
}

TEST(SmartComponentDesktop, MovingBetweenChildrenOfAMouseGroupIsNoExitOrEnter)
{
    SmartComponentMouseGroup group("group");
    group.setBounds(0, 0, 300, 100);
    for (const char* name : {"left", "right"})
    {
        auto* child = group.AddSmartChild(std::make_unique<SmartComponent>(name));
        group.addAndMakeVisible(child);
    }
    group.FindChild("left", false)->setBounds(0, 0, 150, 100);
    group.FindChild("right", false)->setBounds(150, 0, 150, 100);
    group.addToDesktop(0);
    group.setVisible(true);
    ASSERT_TRUE(PumpUntil([&] { return group.getPeer() != nullptr && group.isShowing(); }));
    juce::ComponentPeer* peer = group.getPeer();
    SignalLog signals;
    signals.WatchAll(group, {"MouseEnterVoid", "MouseExitVoid", "MouseIsOverGroup"});
    const auto move = [peer](float x, float y)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {x, y}, juce::ModifierKeys(),
                               0.0f, 0.0f, juce::Time::currentTimeMillis());
    };

    move(50.0f, 50.0f);
    EXPECT_TRUE(PumpUntil([&] { return group.IsReportedInside(); }));
    move(200.0f, 50.0f); // from the left child to the right one
    FlushMessages();
    move(500.0f, 50.0f);
    EXPECT_TRUE(PumpUntil([&] { return !group.IsReportedInside(); }));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseEnterVoid()", "MouseIsOverGroup(1)",
                                                       "MouseExitVoid()", "MouseIsOverGroup(0)"}));

    Testing::CallSlot<void(int)>(group, "DisableMouseEvents", 1);
    signals.lines.clear();
    move(50.0f, 50.0f);
    EXPECT_TRUE(PumpUntil([&] { return group.IsReportedInside(); }));
    EXPECT_TRUE(signals.lines.empty());
    Testing::CallSlot<void(int)>(group, "DisableMouseEvents", 0);
    move(500.0f, 50.0f);
    EXPECT_TRUE(PumpUntil([&] { return !group.IsReportedInside(); }));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseExitVoid()", "MouseIsOverGroup(0)"}));
    group.removeFromDesktop();
}

TEST(SmartComponentDesktop, AFrozenComponentShowsTheImageRenderedWhenItWasFrozen)
{
    Window window{"panel"};
    SmartComponent* panel = window["panel"];
    const auto centreColour = [&window, panel]
    {
        const juce::Image image =
            window.root.createComponentSnapshot(window.root.getLocalBounds(), true, 1.0f);
        return image.getPixelAt(panel->getBounds().getCentreX(), panel->getBounds().getCentreY()).getARGB();
    };
    const auto freeze = [&window, panel]
    {
        panel->frozenInImage = true;
        panel->bufferedImageDirty = true;
        window.root.UpdateBeforePaint(); // walks down to the panel
        EXPECT_FALSE(panel->bufferedImageDirty);
    };
    panel->GetBackground().SetColour(juce::Colour(0xFF30A040u));
    freeze();
    panel->GetBackground().SetColour(juce::Colour(0xFFC03030u));
    EXPECT_EQ(centreColour(), 0xFF30A040u);
    panel->frozenInImage = false; // the image stays due
    EXPECT_EQ(centreColour(), 0xFFC03030u);
    freeze();
    panel->GetBackground().SetColour(juce::Colour(0xFF2050C0u));
    EXPECT_EQ(centreColour(), 0xFFC03030u);
}

TEST(SmartComponentDesktop, TheDesktopWarpMovesThePointer)
{
    DesktopPointerWarp warp;
    warp.Associate(false);
    warp.Warp(123.0f, 45.0f);
    warp.Associate(true);
    EXPECT_TRUE(PumpUntil([] { return juce::Desktop::getMousePosition() == juce::Point<int>(123, 45); }))
        << juce::Desktop::getMousePosition().toString();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
