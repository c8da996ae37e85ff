// Shared texts and the preview layout.

#include "jucecorvanelib/src/DeclarativeUI/UIConstants.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

TEST(UIConstants, ComposedNamesEqualTheirParts)
{
    EXPECT_EQ(UIConstants::DropShadowAllowApproximation(), "drop-shadow-allow-approximation");
    EXPECT_EQ(UIConstants::InnerShadowOverChildren(), "inner-shadow-over-children");
    EXPECT_EQ(UIConstants::DualInnerShadowAllowApproximation(), "dual-inner-shadow-allow-approximation");
    EXPECT_EQ(UIConstants::DualInnerShadowAllowApproximation().size(), 37u);
    EXPECT_EQ(UIConstants::RizoviNoiseTexture(), "rizovi-noise-texture");
    // One instance for the whole program.
    EXPECT_EQ(&UIConstants::DropShadow(), &UIConstants::DropShadow());
    EXPECT_EQ(UIConstants::NoteNames().size(), 12u);
    EXPECT_EQ(UIConstants::FunctionEditorAttributes().size(), 13u);
}

struct Element
{
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// The children of the single "components" element of a layout text.
std::vector<Element> ComponentsChildren(std::string layout)
{
    rapidxml::xml_document<> document;
    document.parse<0>(layout.data());
    const auto* root = document.first_node();
    EXPECT_NE(root, nullptr);
    EXPECT_EQ(root->next_sibling(), nullptr);
    EXPECT_EQ(std::string(root->name()), "components");
    std::vector<Element> children;
    for (auto* child = root->first_node(); child; child = child->next_sibling())
    {
        Element element{child->name(), {}};
        for (auto* a = child->first_attribute(); a; a = a->next_attribute())
            element.attributes.emplace_back(a->name(), a->value());
        children.push_back(element);
    }
    return children;
}

std::string Attribute(const Element& element, const std::string& name)
{
    for (const auto& [key, value] : element.attributes)
        if (key == name)
            return value;
    return "<absent>";
}

TEST(UIConstants, EmptyPreviewShowsACentredMessage)
{
    const auto children = ComponentsChildren(UIConstants::PreviewLayout(""));
    ASSERT_EQ(children.size(), 2u);
    const Element& message = children[0];
    EXPECT_EQ(message.tag, "smartcomponent");
    EXPECT_EQ(Attribute(message, "title"), "message");
    EXPECT_EQ(Attribute(message, "text"), UIConstants::NoWidgetMessage());
    // Centred through the attributes the placement reader knows.
    EXPECT_EQ(Attribute(message, "rizovi-x"), "PW/2");
    EXPECT_EQ(Attribute(message, "rizovi-y"), "PH/2");
    EXPECT_EQ(Attribute(message, "w"), "FILL");
    EXPECT_EQ(Attribute(children[1], "title"), "Toolbar_bottom_BG");
    EXPECT_EQ(Attribute(children[1], "hide"), "1");
}

TEST(UIConstants, PreviewWrapsTheWidget)
{
    const std::string widget = R"(<knob title="k" x="1" y="2" w="30" h="30"/>)";
    const std::string layout = UIConstants::PreviewLayout(widget);
    EXPECT_EQ(layout,
              std::string(R"(<components title="GUI" x="0" y="0" w="PW" h="PH">)") + widget +
                  R"(<smartcomponent title="Toolbar_bottom_BG" x="0" y="0" w="PW" h="PH" hide="1" /> )"
                  R"(</components>)");
    const auto children = ComponentsChildren(layout);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].tag, "knob");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
