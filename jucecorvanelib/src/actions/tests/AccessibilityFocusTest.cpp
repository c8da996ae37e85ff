// Keyboard navigation on a display of its own: Tab, Shift+Tab and a shortcut move the real focus
// through layers built from a layout, a layer that keeps the focus wraps around, and deleting the
// focused component passes the focus on first.

#include "jucecorvanelib/src/actions/AccessibilityLayer.h"
#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;

bool PumpUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return condition();
}

// Components a … f in a row of a window, and the given actions.
struct Shown
{
    explicit Shown(const std::string& actions)
    {
        std::string components;
        int x = 0;
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
        {
            components += std::string(R"(<component title=")") + name + R"(" x=")" + std::to_string(x) +
                          R"(" y="10" w="40" h="30"/>)";
            x += 50;
        }
        built = DeclarativeUI::Testing::BuildLayout(
            R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">)" + components +
            "</components><actions>" + actions + "</actions></gui>");
        if (!built.ok)
            return;
        built.root->setOpaque(true);
        built.root->addToDesktop(0);
        built.root->setVisible(true);
        PumpUntil([this] { return built.root->isShowing() && built.root->getPeer() != nullptr; });
    }
    ~Shown()
    {
        if (built.root)
            built.root->removeFromDesktop();
    }
    bool Focus(const char* name)
    {
        SmartComponent& c = built.Get(name);
        c.grabKeyboardFocus();
        return PumpUntil([&c] { return c.hasKeyboardFocus(false); });
    }
    bool Press(const char* name, const juce::KeyPress& key) { return built.Get(name).keyPressed(key); }
    std::string Focused() const
    {
        auto* c = dynamic_cast<SmartComponent*>(juce::Component::getCurrentlyFocusedComponent());
        return c != nullptr ? c->GetTitle() : "none";
    }

    DeclarativeUI::Testing::BuiltLayout built;
};

const juce::KeyPress kTab(juce::KeyPress::tabKey);
const juce::KeyPress kShiftTab(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);

TEST(AccessibilityFocus, TabShiftTabAndShortcutsMoveTheFocus)
{
    Shown shown(R"(
        <accessibilitylayer title="Main Layer">
          <smartcomponent title="a"/>
          <smartcomponent title="b"/>
          <smartcomponent title="c" shortcut="Ctrl+S"/>
          <accessibilitylayer title="Panel" keep-focus="1"><smartcomponent title="d"/><smartcomponent title="e"/>
          </accessibilitylayer>
        </accessibilitylayer>)");
    ASSERT_TRUE(shown.built.ok) << shown.built.builder->GetLastError();

    ASSERT_TRUE(shown.Focus("a"));
    EXPECT_TRUE(shown.Press("a", kTab));
    EXPECT_EQ(shown.Focused(), "b");
    ASSERT_TRUE(shown.Focus("a"));
    EXPECT_TRUE(shown.Press("a", kShiftTab));
    EXPECT_EQ(shown.Focused(), "c") << "Shift+Tab from the first: the root's last own component";

    // The layer that keeps the focus wraps around.
    ASSERT_TRUE(shown.Focus("e"));
    EXPECT_TRUE(shown.Press("e", kTab));
    EXPECT_EQ(shown.Focused(), "d");

    // Ctrl+S is registered as "Ctrl+s" and found for Ctrl and S.
    EXPECT_TRUE(shown.Press("d", juce::KeyPress('S', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ(shown.Focused(), "c");
}

TEST(AccessibilityFocus, DeletingTheFocusedComponentMovesTheFocusOnFirst)
{
    Shown shown(
        R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/><smartcomponent title="b"/>
        <smartcomponent title="c"/></accessibilitylayer>)");
    ASSERT_TRUE(shown.built.ok) << shown.built.builder->GetLastError();
    AccessibilityLayer& layer = *shown.built.builder->GetAccessibilityLayersManager().GetRoot();
    SmartComponent& c = shown.built.Get("c");
    ASSERT_TRUE(shown.Focus("b"));
    shown.built.root->DeleteSmartChild(&shown.built.Get("b"));
    EXPECT_TRUE(c.hasKeyboardFocus(false));
    ASSERT_EQ(layer.GetComponents().size(), 2u);
    EXPECT_EQ(layer.GetCurrentComponent(), 1) << "on c, now second";
    EXPECT_TRUE(c.keyPressed(kTab));
    EXPECT_EQ(shown.Focused(), "a") << "past the end: the root's first";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
