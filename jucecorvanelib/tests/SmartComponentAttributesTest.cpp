// The attribute table "smartcomponent": what its getters read and its setters change.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::GetAttribute;
using Testing::SetAttribute;

TEST(SmartComponentAttributes, HoverColourSwitchesTheRepaintOnMouseActivity)
{
    SmartComponent component("c");
    EXPECT_FALSE(GetAttribute(component, "juceRepaintOnMouseActivity").AsBool());
    SetAttribute(component, "hover-color", ArgbColour(0xFF112233u));
    EXPECT_EQ(component.GetHoverDrawable().GetBackground().GetColour().getARGB(), 0xFF112233u);
    EXPECT_TRUE(GetAttribute(component, "juceRepaintOnMouseActivity").AsBool());

    // No colour: the hover skin falls back to the skin's background again.
    component.GetBackground().SetColour(juce::Colour(0xFF0000FFu));
    SetAttribute(component, "hover-color", ArgbColour(0x00FFFFFFu));
    EXPECT_FALSE(GetAttribute(component, "juceRepaintOnMouseActivity").AsBool());
    EXPECT_EQ(GetAttribute(component, "hover-color").AsColour().getARGB(), 0xFF0000FFu);
}

TEST(SmartComponentAttributes, DisableReadsTheAncestorsToo)
{
    SmartComponent parent("p");
    SmartComponent* child = parent.AddSmartChild(std::make_unique<SmartComponent>("c"));
    parent.addChildComponent(child);
    SetAttribute(parent, "disable", true);
    EXPECT_TRUE(GetAttribute(*child, "disable").AsBool());
    SetAttribute(*child, "disable", false);
    EXPECT_TRUE(child->IsItselfEnabled());
    EXPECT_TRUE(GetAttribute(*child, "disable").AsBool());
    EXPECT_EQ(&child->GetCurrentDrawable(), &child->GetDisabledDrawable());
    SetAttribute(parent, "disable", false);
    EXPECT_FALSE(GetAttribute(*child, "disable").AsBool());
}

TEST(SmartComponentAttributes, HideReadsOnlyTheOwnFlag)
{
    SmartComponent parent("p");
    SmartComponent* child = parent.AddSmartChild(std::make_unique<SmartComponent>("c"));
    parent.addChildComponent(child);
    child->juce::Component::setVisible(true);
    EXPECT_FALSE(GetAttribute(*child, "hide").AsBool());
    SetAttribute(*child, "hide", true);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(GetAttribute(*child, "hide").AsBool());
}

TEST(SmartComponentAttributes, ExclusiveFlags)
{
    SmartComponent component("c");
    const auto modeFlags = [&component]
    {
        return std::vector<bool>{GetAttribute(component, "is-resizing").AsBool(),
                                 GetAttribute(component, "using-scale").AsBool(),
                                 GetAttribute(component, "using-desktop-scale").AsBool()};
    };
    EXPECT_EQ(modeFlags(), (std::vector<bool>{true, false, false}));
    SetAttribute(component, "using-desktop-scale", true);
    SetAttribute(component, "using-scale", false);
    EXPECT_EQ(modeFlags(), (std::vector<bool>{true, false, true}));
    SetAttribute(component, "using-scale", true);
    EXPECT_EQ(modeFlags(), (std::vector<bool>{true, true, false}));
    SetAttribute(component, "is-resizing", false);
    EXPECT_EQ(modeFlags(), (std::vector<bool>{false, false, false}));

    SetAttribute(component, "fit-height-to-text", true);
    SetAttribute(component, "fit-width-to-text", true);
    EXPECT_FALSE(GetAttribute(component, "fit-height-to-text").AsBool());
    EXPECT_TRUE(GetAttribute(component, "fit-width-to-text").AsBool());

    SetAttribute(component, "allow-click-on-children", true);
    SetAttribute(component, "intercept-mouse", false);
    EXPECT_FALSE(GetAttribute(component, "intercept-mouse").AsBool());
    EXPECT_TRUE(GetAttribute(component, "allow-click-on-children").AsBool());
}

TEST(SmartComponentAttributes, PositionAndSizeKeepTheRest)
{
    SmartComponent component("c");
    component.setBounds(1, 2, 30, 40);
    const struct
    {
        const char* name;
        int value;
        juce::Rectangle<int> bounds;
    } steps[] = {
        {"x", 5, {5, 2, 30, 40}}, {"y", 6, {5, 6, 30, 40}}, {"w", 7, {5, 6, 7, 40}}, {"h", 8, {5, 6, 7, 8}}};
    for (const auto& step : steps)
    {
        SetAttribute(component, step.name, step.value);
        EXPECT_EQ(component.getBounds(), step.bounds) << step.name;
        EXPECT_EQ(GetAttribute(component, step.name).AsInt(), step.value);
    }
    try
    {
        SetAttribute(component, "w", std::int64_t(3000000000));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        const std::string message = e.what();
        const std::string end = "' doesn't fit in an int.";
        EXPECT_EQ(message.substr(message.size() - end.size()), end);
    }
    EXPECT_EQ(component.getWidth(), 7);
    EXPECT_THROW(SetAttribute(component, "x", "left"), std::invalid_argument);
}

TEST(SmartComponentAttributes, CopyTakesEverythingButTheTitle)
{
    SmartComponent source("source");
    SmartComponent target("target");
    SetAttribute(source, "tooltip", "hint");
    SetAttribute(source, "url", "https://example.org");
    SetAttribute(source, "tooltip-delay-ms", 900);
    SetAttribute(source, "hover-bg-color", ArgbColour(0xFF445566u));
    SetAttribute(source, "title", "renamed");
    EXPECT_EQ(source.getName(), "renamed");
    EXPECT_EQ(HasFlag(source.GetAttributesMap().GetAttributeDef("title").flags, AttributeFlags::NotCopied),
              true);

    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.GetTitle(), "target");
    EXPECT_EQ(target.tooltip, "hint");
    EXPECT_EQ(target.GetURL(), "https://example.org");
    EXPECT_EQ(target.tooltipDelayMs, 900);
    EXPECT_EQ(target.GetHoverDrawable().GetBackground().GetColour().getARGB(), 0xFF445566u);
}

TEST(SmartComponentAttributes, ImageAttributesAndDefaults)
{
    SmartComponent component("c");
    const auto& map = component.GetAttributesMap();
    EXPECT_EQ(map.GetClassKey(), "smartcomponent");
    for (const char* name : {"bg-image", "bg-image-hover", "disable-bg-image"})
        EXPECT_TRUE(HasFlag(map.GetAttributeDef(name).flags, AttributeFlags::Image)) << name;
    EXPECT_EQ(GetAttribute(component, "bg-image").AsString(), "");
    SetAttribute(component, "bg-image", "NO_IMAGE");
    EXPECT_EQ(GetAttribute(component, "bg-image").AsString(), "NO_IMAGE");
    EXPECT_FALSE(component.GetImage("bg-image").isValid());

    const struct
    {
        const char* name;
        AttributeValue value;
    } defaults[] = {
        {"tooltip-delay-ms", 350},
        {"check-bounds", true},
        {"should-save-bounds", true},
        {"alpha-hit-test", true},
        {"intercept-mouse", true},
        {"flex", -1},
        {"max-width", -1},
        {"force-scale-resize", true},
        {"align-self", 0},
        {"alpha-hit-test-threshold", 64.0f / 255.0f},
    };
    for (const auto& d : defaults)
    {
        EXPECT_EQ(GetAttribute(component, d.name), d.value) << d.name;
        EXPECT_EQ(map.GetAttributeDef(d.name).defaultValue, d.value) << d.name;
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
