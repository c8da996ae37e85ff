// A tree of smart components read from a layout file through their generic attributes, the way
// the UI builder reads a layout, painted into an image without a display (left in the artefact
// folder as smartcomponent-tree.png).

#include "basictools/xml/XmlDocument.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using JuceCorvaneLib::Testing::ExpectPixels;
using JuceCorvaneLib::Testing::SaveImage;

std::string ReadFixture(const std::string& name)
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/jucecorvanelib/tests/layouts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the "component" elements under a parent as the builder does: added to the parent,
// layout constants cleared, generic attributes read, then owned by the parent.
void BuildChildren(const xml_tools::Node* element, SmartComponent& parent, SShared& shared)
{
    for (const xml_tools::Node* child = element->first_node("component"); child != nullptr;
         child = child->next_sibling("component"))
    {
        const xml_tools::Attribute* title = child->first_attribute("title");
        auto component = std::make_unique<SmartComponent>(std::string(title->value(), title->value_size()));
        parent.addChildComponent(component.get());
        for (const char* name : {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"})
            shared.numericConstants[name] = 0.0;
        SmartComponent::GetSmartComponentAttribute(child, *component, shared);
        SmartComponent* added = parent.AddSmartChild(std::move(component));
        added->setVisible(added->wantedVisible);
        shared.namedComponents[added->GetTitle()] = added;
        BuildChildren(child, *added, shared);
    }
}

TEST(SmartComponentTreePainting, ALayoutFileReadIntoATreeAndPainted)
{
    JuceCorvaneLib::Testing::TempFolder folder("tree");
    const std::string imagePath = folder / "logo.png";
    {
        juce::Image logo(juce::Image::ARGB, 200, 100, true);
        juce::Graphics g(logo);
        g.setGradientFill(
            juce::ColourGradient(juce::Colour(0xFFE04040u), 0, 0, juce::Colour(0xFF4040E0u), 200, 0, false));
        g.fillRect(0, 0, 200, 100);
        juce::FileOutputStream out{juce::File(imagePath)};
        juce::PNGImageFormat().writeImageToStream(logo, out);
    }

    SShared shared;
    shared.SetSyntaxVersion(2);
    XMLUtils::AddStringConstant(shared, "IMAGE", imagePath, false);
    XmlDocument document(ReadFixture("smart-tree.xml"), false, "smart-tree.xml");
    SmartComponent root("root");
    root.setBounds(0, 0, 320, 240);
    BuildChildren(&document.document, root, shared);

    const auto bounds = [&shared](const char* name) { return shared.namedComponents.at(name)->getBounds(); };
    EXPECT_EQ(bounds("header"), juce::Rectangle<int>(10, 10, 300, 30));
    EXPECT_EQ(bounds("logo"), juce::Rectangle<int>(10, 50, 100, 50));
    EXPECT_EQ(bounds("centred"), juce::Rectangle<int>(180, 50, 80, 50));
    EXPECT_EQ(bounds("stateful"), juce::Rectangle<int>(10, 115, 90, 40));
    EXPECT_EQ(bounds("hovered"), juce::Rectangle<int>(110, 115, 90, 40));
    EXPECT_EQ(bounds("disabled"), juce::Rectangle<int>(210, 115, 90, 40));
    EXPECT_EQ(bounds("drawings"), juce::Rectangle<int>(10, 165, 140, 40));
    EXPECT_EQ(shared.namedComponents.at("drawings")->GetExtraDrawables().size(), 4u);
    EXPECT_TRUE(shared.namedComponents.at("rotated")->isTransformed());

    shared.namedComponents.at("stateful")->SetCurrentCustomState("on");
    shared.namedComponents.at("hovered")->forcedHover = true;
    const juce::Image image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
    SaveImage(image, "smartcomponent-tree");

    ExpectPixels(image, {
                            {300, 20, 0xFF3A4A5Au},  // the header, right of its text
                            {220, 75, 0xFF406080u},  // the centred box
                            {15, 120, 0xFF20A040u},  // the custom state's skin
                            {115, 120, 0xFFC08020u}, // the hover skin
                            {80, 180, 0xFFE0E000u},  // the "graphics" dot
                            {24, 185, 0xFF40C0C0u},  // the first bar of the loop
                            {5, 230, 0xFF202830u},   // the panel
                        });
    // The shadow darkens the panel right of and below the centred box.
    EXPECT_LT(image.getPixelAt(263, 103).getBrightness(), juce::Colour(0xFF202830u).getBrightness());
    // The disabled box shows its disabled skin.
    EXPECT_EQ(image.getPixelAt(215, 120).getARGB(), 0xFF404850u);
    // The picture, scaled to half its size: red at its left edge, blue at its right.
    const juce::Colour left = image.getPixelAt(12, 75);
    const juce::Colour right = image.getPixelAt(107, 75);
    EXPECT_GT(left.getRed(), 200);
    EXPECT_LT(left.getBlue(), 100);
    EXPECT_GT(right.getBlue(), 200);
    EXPECT_LT(right.getRed(), 100);
    // The rotated box covers its centre, not the corner it left.
    EXPECT_EQ(image.getPixelAt(250, 185).getARGB(), 0xFFC04080u);
    EXPECT_NE(image.getPixelAt(221, 176).getARGB(), 0xFFC04080u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
