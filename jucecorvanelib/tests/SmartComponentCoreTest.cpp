// Smart components without a display: owned children, listeners, visibility, transparency,
// drawable copies.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentAH.h"
#include "jucecorvanelib/src/graphics/DrawableImage.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"
#include "jucecorvanelib/src/graphics/FilledDrawable.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include "basictools/CException.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::CallSlot;
using Testing::RecordingListener;
using Testing::SignalLog;

std::unique_ptr<SmartComponent> Make(const std::string& name, juce::Rectangle<int> bounds = {})
{
    auto component = std::make_unique<SmartComponent>(name);
    component->setBounds(bounds);
    return component;
}

TEST(SmartComponentChildren, LookupsTakeTheFirstOfTwoNamesakes)
{
    SmartComponent parent("p");
    SmartComponent* first = parent.AddSmartChild(Make("twin"));
    SmartComponent* second = parent.AddSmartChild(Make("twin"));
    SmartComponent* other = parent.AddSmartChild(Make("other"));
    SmartComponent* deep = other->AddSmartChild(Make("deep"));
    EXPECT_EQ(parent.GetLastChildName(), "other");

    EXPECT_EQ(parent.FindChild("twin", false), first);
    EXPECT_EQ(parent.FindChild("deep", false), nullptr);
    EXPECT_EQ(parent.FindChild("deep", true), deep);

    auto released = parent.ReleaseSmartChild("twin");
    EXPECT_EQ(released.get(), first);
    EXPECT_EQ(parent.FindChild("twin", false), second);
    EXPECT_EQ(parent.ReleaseSmartChild("missing"), nullptr);
    EXPECT_EQ(parent.ReleaseSmartChild(first), nullptr); // no longer held

    parent.DeleteSmartChild(second);
    parent.DeleteSmartChild(second); // absent: nothing
    EXPECT_EQ(parent.GetSmartChildren().size(), 1u);
}

TEST(SmartComponentChildren, RequiredChildThrowsTheGivenMessage)
{
    SmartComponent parent("p");
    const struct
    {
        std::string message;
        std::string expected;
    } cases[] = {
        {"", "[SmartComponent] Mandatory child knob not found"},
        {"the knob is missing", "the knob is missing"},
    };
    for (const auto& c : cases)
    {
        try
        {
            parent.GetRequiredChild("knob", true, c.message);
            ADD_FAILURE() << "no exception";
        }
        catch (const CException& e)
        {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected + "(GetRequiredChild:", 0), 0u) << e.what();
        }
    }
}

TEST(SmartComponentChildren, TakingOutOfTheTreeLeavesTheJuceParent)
{
    SmartComponent parent("p");
    SmartComponent* holder = parent.AddSmartChild(Make("holder"));
    parent.addChildComponent(holder);
    SmartComponent* item = holder->AddSmartChild(Make("item"));
    holder->addChildComponent(item);

    EXPECT_EQ(parent.TakeChildOutOfTree("item", false), nullptr);
    auto taken = parent.TakeChildOutOfTree("item", true);
    EXPECT_EQ(taken.get(), item);
    EXPECT_EQ(item->getParentComponent(), nullptr);
    EXPECT_EQ(holder->FindChild("item", false), nullptr);
}

TEST(SmartComponentListeners, DestructionTellsEachListenerOnceLastChildFirst)
{
    std::vector<std::string> log;
    RecordingListener listener(log);
    {
        SmartComponent parent("p");
        for (const char* name : {"a", "b", "c"})
        {
            SmartComponent* child = parent.AddSmartChild(Make(name));
            child->AddListener(&listener);
        }
        parent.AddListener(&listener);
        parent.AddListener(&listener); // not twice
        EXPECT_EQ(listener.GetWatchedCount(), 4u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Deleted p", "Deleted c", "Deleted b", "Deleted a"}));
    EXPECT_EQ(listener.GetWatchedCount(), 0u);

    // A listener that goes first leaves nothing behind in the component.
    SmartComponent component("q");
    {
        std::vector<std::string> other;
        RecordingListener shortLived(other);
        component.AddListener(&shortLived);
    }
    EXPECT_EQ(component.GetListenerCount(), 0u);
}

TEST(SmartComponentVisibility, SignalsFollowTheRequestEvenWhenVetoed)
{
    const struct
    {
        bool visibleBefore;
        bool allow;
        bool request;
        bool visibleAfter;
        std::vector<std::string> signals;
    } cases[] = {
        // IsShown comes with the change itself, before the request's own signals.
        {true, true, true, true, {"IsShown(0)", "VisibilityChanged(1)", "IsVisible()"}},
        {false, true, true, true, {"IsShown(0)", "VisibilityChanged(1)", "IsVisible()", "SwitchToVisible()"}},
        {true,
         true,
         false,
         false,
         {"IsShown(0)", "VisibilityChanged(0)", "IsNotVisible()", "SwitchToNotVisible()"}},
        {false, false, true, false, {"VisibilityChanged(1)", "IsVisible()", "SwitchToVisible()"}},
        {true, false, false, true, {"VisibilityChanged(0)", "IsNotVisible()", "SwitchToNotVisible()"}},
    };
    for (const auto& c : cases)
    {
        SmartComponent component("c");
        component.juce::Component::setVisible(c.visibleBefore);
        std::vector<std::string> log;
        RecordingListener listener(log);
        listener.allowVisibility = c.allow;
        component.AddListener(&listener);
        SignalLog signals;
        signals.WatchAll(component, {"VisibilityChanged", "IsVisible", "IsNotVisible", "SwitchToVisible",
                                     "SwitchToNotVisible", "IsShown"});
        component.setVisible(c.request);
        EXPECT_EQ(component.isVisible(), c.visibleAfter);
        EXPECT_EQ(component.wantedVisible, c.request);
        EXPECT_EQ(signals.lines, c.signals) << c.visibleBefore << c.allow << c.request;
    }
}

TEST(SmartComponentVisibility, ValueSettersAndToggleSlot)
{
    SmartComponent component("c");
    component.juce::Component::setVisible(true);
    const struct
    {
        void (SmartComponent::*setter)(int);
        int value;
        bool visible;
    } cases[] = {
        {&SmartComponent::SetVisibleFromValue, 0, false}, {&SmartComponent::SetVisibleFromValue, 2, true},
        {&SmartComponent::SetHiddenFromValue, 1, false},  {&SmartComponent::SetHiddenFromValue, 0, true},
        {&SmartComponent::SetHiddenFromValue, -3, true},
    };
    for (const auto& c : cases)
    {
        (component.*c.setter)(c.value);
        EXPECT_EQ(component.isVisible(), c.visible) << c.value;
    }
    CallSlot<void()>(component, "OpenOrCloseVoid");
    EXPECT_FALSE(component.isVisible());
    CallSlot<void()>(component, "OpenOrCloseVoid");
    EXPECT_TRUE(component.isVisible());
}

TEST(SmartComponentVisibility, ShowingStateReachesVisibleChildrenOnly)
{
    SmartComponent parent("p");
    SmartComponent* shown = parent.AddSmartChild(Make("shown"));
    SmartComponent* hidden = parent.AddSmartChild(Make("hidden"));
    shown->juce::Component::setVisible(true);
    std::vector<std::string> log;
    RecordingListener listener(log);
    shown->AddListener(&listener);
    hidden->AddListener(&listener);
    parent.UpdateShowingState(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Showing shown 1"}));
}

TEST(SmartComponentAlpha, OpacityIsRoundedAndClamped)
{
    const struct
    {
        int slotValue;
        float alpha;
    } cases[] = {{128, 128.0f / 255.0f}, {255, 1.0f}, {300, 1.0f}, {-5, 0.0f}, {0, 0.0f}, {1, 1.0f / 255.0f}};
    for (const auto& c : cases)
    {
        SmartComponent component("c");
        component.AddSmartChild(Make("child"));
        CallSlot<void(int)>(component, "SetAlpha", c.slotValue);
        EXPECT_FLOAT_EQ(component.getAlpha(), c.alpha) << c.slotValue;
        EXPECT_FLOAT_EQ(component.GetSmartChildren()[0].child->getAlpha(), 1.0f); // not recursive
    }
    SmartComponent root("root");
    SmartComponent* child = root.AddSmartChild(Make("child"));
    SmartComponent* grandChild = child->AddSmartChild(Make("grand"));
    grandChild->setAlpha(0.25f);
    root.SetAlphaRecursive(true, 1.5f);
    EXPECT_FLOAT_EQ(grandChild->getAlpha(), 1.0f);
    root.SetAlphaRecursive(true, 0.5f);
    EXPECT_NEAR(grandChild->getAlpha(), 128.0f / 255.0f, 1e-6);
}

TEST(SmartComponentAccessibility, TextsAndHandler)
{
    SmartComponent component("c");
    component.SetAccessibilityTexts("Volume", "Output volume", "Shortcut: Ctrl+v . Turn to change", true);
    EXPECT_EQ(component.getTitle(), "Volume");
    EXPECT_EQ(component.getDescription(), "Output volume");
    EXPECT_EQ(component.getHelpText(), "Shortcut: Ctrl+v . Turn to change");
    const auto handler = component.createAccessibilityHandler();
    ASSERT_NE(dynamic_cast<SmartComponentAH*>(handler.get()), nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::unspecified);
    EXPECT_EQ(&handler->getComponent(), &component);
}

TEST(SmartComponentDrawables, CopiesKeepTheDynamicType)
{
    DrawableImage image("image");
    image.SetImagePath("/skin/knob.png");
    CvDrawable skin("skin");
    skin.SetBorderEnabled(true);
    DrawableLine line("line");
    line.SetLine(1.0f, 2.0f, 3.0f, 4.0f);

    auto imageCopy = CopyDrawable(&image);
    ASSERT_NE(dynamic_cast<DrawableImage*>(imageCopy.get()), nullptr);
    EXPECT_EQ(static_cast<DrawableImage&>(*imageCopy).GetImagePath(), "/skin/knob.png");
    auto skinCopy = CopyDrawable(&skin);
    EXPECT_EQ(dynamic_cast<DrawableImage*>(skinCopy.get()), nullptr);
    ASSERT_NE(dynamic_cast<CvDrawable*>(skinCopy.get()), nullptr);
    EXPECT_TRUE(static_cast<CvDrawable&>(*skinCopy).IsBorderEnabled());
    auto lineCopy = CopyDrawable(&line);
    ASSERT_NE(dynamic_cast<DrawableLine*>(lineCopy.get()), nullptr);
    EXPECT_EQ(static_cast<DrawableLine&>(*lineCopy).GetLine(), line.GetLine());
    EXPECT_EQ(CopyDrawable(nullptr), nullptr);

    FilledDrawable fill;
    fill.SetTitle("fill");
    try
    {
        CopyDrawable(&fill);
        ADD_FAILURE() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Can't copy drawable fill: Unknown drawable type.", 0), 0u);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
