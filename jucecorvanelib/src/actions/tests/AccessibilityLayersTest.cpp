// Keyboard-navigation layers built from layouts: the tree of declarations, shortcuts and
// accessibility texts, layout errors, the search order of Tab and Shift+Tab, and components that
// go away (no display needed: the focus is reported to the layers as the key handling does).

#include "jucecorvanelib/src/actions/AccessibilityLayer.h"
#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"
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

using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::BuildLayout;
using DeclarativeUI::Testing::BuiltLayout;

// Components a … h in a row, and the given "actions".
BuiltLayout Build(const std::string& actions)
{
    std::string components;
    int x = 0;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
    {
        components += std::string(R"(<component title=")") + name + R"(" x=")" + std::to_string(x) +
                      R"(" y="0" w="40" h="20"/>)";
        x += 45;
    }
    return BuildLayout(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">)" + components +
                       "</components><actions>" + actions + "</actions></gui>");
}

AccessibilityLayersManager& Manager(BuiltLayout& built)
{
    return built.builder->GetAccessibilityLayersManager();
}

AccessibilityLayer& Layer(BuiltLayout& built, const std::string& name)
{
    return *Manager(built).GetLayers().at(name);
}

std::string Names(const std::vector<SmartComponent*>& components)
{
    std::string names;
    for (const SmartComponent* c : components)
        names += c->GetTitle();
    return names;
}

std::string NameOf(const SmartComponent* component)
{
    return component != nullptr ? component->GetTitle() : "none";
}

TEST(AccessibilityLayers, DeclarationsMakeOneTreeRootedAtTheMainLayer)
{
    // "Panel" is declared with its content at top level after being attached inside the main layer;
    // "Loose" is never attached and makes no layer.
    BuiltLayout built = Build(R"(
        <accessibilitylayer title="Main Layer">
          <smartcomponent title="a"/>
          <accessibilitylayer title="X"><smartcomponent title="b"/></accessibilitylayer>
          <accessibilitylayer title="Panel"/>
          <accessibilitylayer title="Z"><smartcomponent title="c"/></accessibilitylayer>
        </accessibilitylayer>
        <accessibilitylayer title="Panel" keep-focus="1"><smartcomponent title="d"/><smartcomponent title="e"/>
        </accessibilitylayer>
        <accessibilitylayer title="Loose"><smartcomponent title="f" help="Mix" shortcut="Alt+m"/></accessibilitylayer>)");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    AccessibilityLayersManager& manager = Manager(built);
    ASSERT_NE(manager.GetRoot(), nullptr);
    EXPECT_EQ(manager.GetRoot()->GetListenerName(), "Main Layer");
    EXPECT_EQ(manager.GetLayers().count("Loose"), 0u);
    EXPECT_EQ(built.Get("f").accessibilityLayer, nullptr) << "no layer, though its texts and shortcut apply";
    EXPECT_EQ(built.Get("f").getHelpText(), "Shortcut: Alt+m . Mix");
    EXPECT_EQ(manager.FindShortcutComponent("Alt+m"), &built.Get("f"));

    const auto& nested = manager.GetRoot()->GetNestedLayers();
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0]->GetListenerName(), "X");
    EXPECT_EQ(nested[1]->GetListenerName(), "Panel");
    EXPECT_EQ(nested[2]->GetListenerName(), "Z");
    AccessibilityLayer& panel = Layer(built, "Panel");
    EXPECT_EQ(Names(panel.GetComponents()), "de") << "the content of the top-level declaration";
    EXPECT_EQ(panel.GetParent(), manager.GetRoot());
    EXPECT_EQ(panel.GetIndexInParent(), 1);
    EXPECT_TRUE(panel.KeepsFocus());
    EXPECT_EQ(built.Get("d").accessibilityLayer, &panel);
    EXPECT_TRUE(built.Get("d").getWantsKeyboardFocus());
    EXPECT_EQ(panel.GetCurrentComponent(), 2) << "just past the components it was filled with";
    EXPECT_EQ(built.builder->GetSharedState().componentListeners.count("Panel"), 1u) << "owned by the build";

    // Either order of the two declarations gives the same layer.
    BuiltLayout reversed = Build(R"(
        <accessibilitylayer title="Panel"><smartcomponent title="d"/></accessibilitylayer>
        <accessibilitylayer title="Main Layer"><accessibilitylayer title="Panel"/></accessibilitylayer>)");
    ASSERT_TRUE(reversed.ok) << reversed.builder->GetLastError();
    EXPECT_EQ(Names(Layer(reversed, "Panel").GetComponents()), "d");
    EXPECT_EQ(Layer(reversed, "Panel").GetParent(), Manager(reversed).GetRoot());
}

TEST(AccessibilityLayers, ShortcutsTextsAndTheirForms)
{
    Corvane::Testing::LogCapture log;
    BuiltLayout built = Build(R"(
        <accessibilitylayer title="Main Layer">
          <smartcomponent title="a" name="Save" description="Saves the set" help="Keeps it" shortcut="Ctrl+S"/>
          <smartcomponent title="b" shortcut="Shift+Ctrl+S"/>
          <smartcomponent title="c" shortcut="ctrl+x"/>
          <smartcomponent title="d" shortcut="Ctrl+Shift+Alt+Q"/>
        </accessibilitylayer>)");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    AccessibilityLayersManager& manager = Manager(built);
    EXPECT_EQ(built.Get("a").getTitle(), "Save");
    EXPECT_EQ(built.Get("a").getDescription(), "Saves the set");
    EXPECT_EQ(built.Get("a").getHelpText(), "Shortcut: Ctrl+S . Keeps it");
    EXPECT_EQ(built.Get("b").getHelpText(), "Shortcut: Shift+Ctrl+S . ");

    const auto& entry = manager.GetShortcuts().at("Ctrl+s");
    EXPECT_EQ(entry.text, "Ctrl+S");
    EXPECT_EQ(entry.modifiers, AccessibilityLayersManager::kCtrl);
    EXPECT_EQ(entry.key, 's');
    EXPECT_TRUE(log.Contains("ctrl : invalid token while parsing ctrl+x as a shorcut string"));
    EXPECT_EQ(manager.GetShortcuts().at("ctrl+x").modifiers, 0) << "registered all the same";

    struct Case
    {
        int modifiers;
        int key;
        const char* text;
        const char* component;
    };
    const Case cases[] = {
        {2, 'S', "Ctrl+s", "a"},
        {2, 's', "Ctrl+s", "a"},
        {3, 's', "Ctrl+Shift+s", "none"}, // "Shift+Ctrl+S" is never produced
        {7, 'q', "Ctrl+Shift+Alt+q", "d"},
        {2 | AccessibilityLayersManager::kCmd, 's', "Ctrl+s", "a"}, // Cmd is never written
        {0, 0, "", "none"},
    };
    for (const Case& c : cases)
    {
        const std::string text = manager.ShortcutToString(c.modifiers, c.key);
        EXPECT_EQ(text, c.text) << c.modifiers << " " << c.key;
        EXPECT_EQ(NameOf(manager.FindShortcutComponent(text)), c.component) << text;
    }
    EXPECT_TRUE(log.Contains("0 : Invalid key code, cannot create a shortcut string"));
}

TEST(AccessibilityLayers, LayoutErrors)
{
    struct Case
    {
        const char* actions;
        const char* error;
    };
    const Case cases[] = {
        {R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a" shortcut="Ctrl+S"/>
            <smartcomponent title="b" shortcut="Ctrl+S"/></accessibilitylayer>)",
         "[AccessibilityLayersManager] The shortcut Ctrl+S is already used "},
        {R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a" shortcut="Ctrl+S"/>
            <smartcomponent title="b" shortcut="Ctrl+s"/></accessibilitylayer>)",
         "[AccessibilityLayersManager] The shortcut Ctrl+s is already used "},
        {R"(<accessibilitylayer title="Main Layer"><button title="a"/></accessibilitylayer>)",
         "[AccessibilityLayersManager] Unknown node button "},
        {R"(<accessibilitylayer title="Main Layer"><smartcomponent title="nothing"/></accessibilitylayer>)",
         "[AccessibilityLayer] The component nothing, child of the accessibility layer Main Layer has not "
         "been found."},
        {R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/><smartcomponent title="a"/>
            </accessibilitylayer>)",
         "[AccessibilityLayer] The component a is already a child of Main Layer"},
        {R"(<accessibilitylayer title="Main Layer"><smartcomponent/></accessibilitylayer>)", "title"},
        {R"(<accessibilitylayer title="Main Layer" keep-focus="maybe"/>)", "keep-focus"},
        // A layer that could not be registered would be owned by nobody.
        {R"(<component-flasher title="Main Layer"/>
            <accessibilitylayer title="Main Layer"><smartcomponent title="a"/></accessibilitylayer>)",
         "ComponentListener Main Layer already found."},
    };
    for (const Case& c : cases)
    {
        BuiltLayout built = Build(c.actions);
        EXPECT_FALSE(built.ok) << c.actions;
        EXPECT_NE(built.builder->GetLastError().find(c.error), std::string::npos)
            << built.builder->GetLastError();
    }
}

// Reports the focus on a component to its layer, as the component's key handling does.
AccessibilityLayer& Focus(BuiltLayout& built, const char* name)
{
    SmartComponent& component = built.Get(name);
    auto* layer = dynamic_cast<AccessibilityLayer*>(component.accessibilityLayer);
    layer->onSmartComponentFocusGained(&component);
    return *layer;
}

struct SearchCase
{
    const char* focused;
    bool forward;
    const char* next;
};

void ExpectSearches(BuiltLayout& built, std::initializer_list<SearchCase> cases)
{
    for (const SearchCase& c : cases)
        EXPECT_EQ(NameOf(Focus(built, c.focused).FindNextComponent(c.forward)), c.next)
            << c.focused << (c.forward ? " Tab" : " Shift+Tab");
}

TEST(AccessibilityLayer, TabAndShiftTabFollowTheTree)
{
    BuiltLayout built = Build(R"(
        <accessibilitylayer title="Main Layer">
          <smartcomponent title="a"/>
          <accessibilitylayer title="First"><smartcomponent title="b"/></accessibilitylayer>
          <accessibilitylayer title="Inner"><smartcomponent title="c"/><smartcomponent title="d"/>
            <smartcomponent title="e"/></accessibilitylayer>
          <accessibilitylayer title="Empty"/>
          <accessibilitylayer title="Last"><smartcomponent title="f"/></accessibilitylayer>
          <accessibilitylayer title="Solo"/>
        </accessibilitylayer>
        <accessibilitylayer title="Solo"><smartcomponent title="g"/><smartcomponent title="h"/></accessibilitylayer>)");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    ExpectSearches(built, {
                              {"c", true, "d"},  // inside a layer
                              {"d", true, "e"},  // A, B, C with the focus on B: C
                              {"e", true, "f"},  // past the end: the parent's next layer, over the empty one
                              {"d", false, "c"}, //
                              {"c", false, "a"}, // back in the parent: its own components come first
                              {"f", true, "g"},  // the layer attached by name
                              {"h", true, "a"},  // past everything: the root's first component
                          });
    AccessibilityLayer& root = *Manager(built).GetRoot();
    EXPECT_EQ(NameOf(root.GetFirstOrLastComponent(true)), "a") << "own components before nested layers";
    EXPECT_EQ(NameOf(AccessibilityLayer::GetFirstOrLastComponent(&Layer(built, "Empty"), true)), "none");
    EXPECT_EQ(NameOf(AccessibilityLayer::GetFirstOrLastComponent(nullptr, false)), "none");

    // Top-level layers: the root itself, and one whose parent was never built.
    BuiltLayout flat = Build(R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/>
        <smartcomponent title="b"/><smartcomponent title="c"/></accessibilitylayer>)");
    ASSERT_TRUE(flat.ok) << flat.builder->GetLastError();
    ExpectSearches(flat, {{"a", false, "c"}, {"c", true, "a"}, {"b", true, "c"}});
    BuiltLayout nested = Build(R"(
        <accessibilitylayer title="Main Layer">
          <accessibilitylayer title="P"><smartcomponent title="a"/><smartcomponent title="b"/></accessibilitylayer>
          <accessibilitylayer title="Q"><smartcomponent title="c"/><smartcomponent title="d"/></accessibilitylayer>
        </accessibilitylayer>
        <accessibilitylayer title="Nowhere">
          <accessibilitylayer title="Detached"><smartcomponent title="e"/><smartcomponent title="f"/>
          </accessibilitylayer>
        </accessibilitylayer>)");
    ASSERT_TRUE(nested.ok) << nested.builder->GetLastError();
    EXPECT_EQ(Layer(nested, "Detached").GetParent(), nullptr);
    ExpectSearches(nested, {
                               {"e", false, "d"}, // the root's last, inside its last layer
                               {"f", true, "a"},
                               {"b", true, "c"},
                               {"c", false, "b"}, // back into the previous layer, at its end
                           });
}

TEST(AccessibilityLayer, AddingAtAnIndex)
{
    BuiltLayout built = Build("");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    AccessibilityLayer layer("L", nullptr, false, 0, "", {});
    EXPECT_FALSE(layer.AddComponent(nullptr, 0));
    EXPECT_FALSE(layer.AddComponent(&built.Get("a"), -1));
    EXPECT_FALSE(layer.AddComponent(&built.Get("a"), 1)) << "beyond the end";
    EXPECT_TRUE(layer.AddComponent(&built.Get("a"), 0));
    EXPECT_TRUE(layer.AddComponent(&built.Get("c"), 1)) << "at the end: appended";
    EXPECT_TRUE(layer.AddComponent(&built.Get("b"), 1));
    EXPECT_EQ(Names(layer.GetComponents()), "abc");
    EXPECT_THROW(layer.AddComponent(&built.Get("b"), 0), std::exception);
    EXPECT_EQ(Names(layer.GetComponents()), "abc");
}

TEST(AccessibilityLayer, ComponentsThatGoAwayLeaveNoStalePosition)
{
    BuiltLayout built = Build(R"(
        <accessibilitylayer title="Main Layer"><smartcomponent title="a"/><smartcomponent title="b"/>
          <smartcomponent title="c"/><smartcomponent title="d"/></accessibilitylayer>)");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    AccessibilityLayer& layer = *Manager(built).GetRoot();
    layer.onSmartComponentFocusGained(&built.Get("c"));
    built.root->DeleteSmartChild(&built.Get("b"));
    EXPECT_EQ(Names(layer.GetComponents()), "acd");
    EXPECT_EQ(layer.GetCurrentComponent(), 1) << "still on c";
    EXPECT_EQ(NameOf(layer.FindNextComponent(true)), "d");

    layer.onSmartComponentFocusGained(&built.Get("d"));
    built.root->DeleteSmartChild(&built.Get("d"));
    built.root->DeleteSmartChild(&built.Get("c"));
    EXPECT_EQ(Names(layer.GetComponents()), "a");
    EXPECT_EQ(NameOf(layer.FindNextComponent(false)), "a") << "the position is kept within the list";
    built.root->DeleteSmartChild(&built.Get("a"));
    EXPECT_EQ(NameOf(layer.FindNextComponent(true)), "none");

    // A shortcut's component that goes away is no longer found.
    BuiltLayout shortcuts =
        Build(R"(<accessibilitylayer title="Loose"><smartcomponent title="a" shortcut="Alt+a"/>
        </accessibilitylayer>)");
    ASSERT_TRUE(shortcuts.ok) << shortcuts.builder->GetLastError();
    shortcuts.root->DeleteSmartChild(&shortcuts.Get("a"));
    EXPECT_EQ(Manager(shortcuts).FindShortcutComponent("Alt+a"), nullptr);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
