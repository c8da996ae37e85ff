// Reading a smart component from its layout element: placement in the parent, the generic
// attributes and their errors, the flex-item values under a Flex and the "graphics" drawables.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::ErrorOf;
using Testing::Parse;

// A parent 300 × 200 and a build context as the UI builder leaves it before each component.
class SmartComponentReading : public ::testing::Test
{
protected:
    SmartComponentReading() { parent.setBounds(0, 0, 300, 200); }

    // Reads the attributes into a new child "c" of the parent (or of `into`).
    SmartComponent& Read(const std::string& attributes, SmartComponent* into = nullptr)
    {
        SmartComponent& owner = into != nullptr ? *into : parent;
        auto child = std::make_unique<SmartComponent>("c");
        owner.addChildComponent(child.get());
        // Attributes that end with "</w" carry child elements.
        const bool withChildren =
            attributes.size() >= 3 && attributes.compare(attributes.size() - 3, 3, "</w") == 0;
        documents.push_back(Parse("<w " + attributes + (withChildren ? ">" : "/>")));
        SmartComponent::GetSmartComponentAttribute(documents.back()->root, *child, shared);
        children.push_back(std::move(child));
        return *children.back();
    }

    std::string ErrorReading(const std::string& attributes, SmartComponent* into = nullptr)
    {
        return ErrorOf([&] { Read(attributes, into); });
    }

    // Adds a smart child at the given bounds, as the builder does after reading one.
    SmartComponent* AddSibling(const std::string& name, juce::Rectangle<int> bounds)
    {
        SmartComponent* sibling = parent.AddSmartChild(std::make_unique<SmartComponent>(name));
        parent.addChildComponent(sibling);
        sibling->setBounds(bounds);
        return sibling;
    }

    std::string ImageOf(int width, int height)
    {
        const std::string path =
            folder / ("image-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::File file(path);
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat().writeImageToStream(image, stream);
        return path;
    }

    SShared shared;
    SmartComponent parent{"parent"};
    JuceCorvaneLib::Testing::TempFolder folder{"reading"};
    std::vector<std::unique_ptr<XmlDocument>> documents;
    std::vector<std::unique_ptr<SmartComponent>> children;
};

juce::Rectangle<int> BoundsOf(const SmartComponent& c)
{
    return c.getBounds();
}

TEST_F(SmartComponentReading, PlacesFromPositionsCentresFillAndOffsets)
{
    struct Case
    {
        const char* attributes;
        juce::Rectangle<int> bounds;
    };
    AddSibling("sibling", {5, 10, 50, 20});
    const Case cases[] = {
        {R"(x="PW/2" y="0" w="10" h="10")", {150, 0, 10, 10}},
        {R"(rizovi-x="PW/2" w="100" y="0" h="10")", {100, 0, 100, 10}},
        {R"(x="20" y="0" w="FILL" h="FILL")", {20, 0, 280, 200}},
        {R"(rizovi-x="100" w="FILL" rizovi-y="150" h="FILL")", {0, 100, 200, 100}},
        {R"(x="10.9" y="0" w="99.9" h="5")", {10, 0, 99, 5}},
        // Offsets from the sibling at (5, 10, 50 × 20): its size is the default.
        {R"(offset-x="10")", {65, 10, 50, 20}},
        {R"(offset-y="4")", {5, 34, 50, 20}},
        {R"(x="PXC" y="PYC" w="PXE-PXB" h="PYE")", {30, 20, 50, 30}},
        // An absolute x wins over an offset.
        {R"(offset-x="10" x="1")", {1, 10, 50, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundsOf(Read(c.attributes)), c.bounds) << c.attributes;
    EXPECT_EQ(Read(R"(x="1" y="2" w="3" h="4")").layoutBounds, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(SmartComponentReading, PlacementErrors)
{
    struct Case
    {
        const char* attributes;
        const char* message;
    };
    const Case cases[] = {
        {R"(y="0" w="5" h="5")", "c: Attribute (x) required not defined"},
        {R"(x="0" w="5" h="5")", "c: Attribute (y) required not defined"},
        {R"(x="-1" y="0" w="5" h="5")", "Position X is negative for component c (x=-1.000000)"},
        {R"(x="0" y="-3" w="5" h="5")", "Position Y is negative for component c (y=-3.000000)"},
        // The height is checked before the width.
        {R"(x="0" y="0" w="0" h="0")", "Height is negative or null for component c (h=0.000000)"},
        {R"(x="0" y="0" w="0" h="5")", "Width is negative or null for component c (w=0.000000)"},
        {R"(x="0" y="0" w="5" h="scale")",
         "c: 'scale' is available only when using an image to deduce the size."},
        {R"(x="0" y="0" w="1" h="1" excluded-region="0,0,10")",
         "Excluded region must explicit x, y, w & h coordinates for component c"},
        {R"(x="0" y="0" w="1" h="1" extend-painting-bounds-by="5")",
         "Extended painting bounds must explicit l, t, r & b offsets for component c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorReading(c.attributes), c.message) << c.attributes;
    // A centre without "x" stands for it.
    EXPECT_EQ(BoundsOf(Read(R"(rizovi-x="10" y="0" w="4" h="4")")).getX(), 8);
}

TEST_F(SmartComponentReading, BoundsAgainstTheParent)
{
    // Touching the right edge passes; one pixel more fails with the parent's name and size.
    EXPECT_EQ(BoundsOf(Read(R"(x="250" y="0" w="50" h="10")")).getRight(), 300);
    const std::string horizontal = ErrorReading(R"(x="251" y="0" w="50" h="10")");
    EXPECT_EQ(horizontal.rfind("Horizontal Bounds Failure: c (x:", 0), 0u) << horizontal;
    EXPECT_NE(horizontal.find("right:301.000000) Parent : parent (w:300)\n"), std::string::npos)
        << horizontal;
    EXPECT_EQ(horizontal.back(), '\n');
    const std::string vertical = ErrorReading(R"(x="0" y="195" w="5" h="10")");
    EXPECT_EQ(vertical,
              "Vertical Bounds Failure: c (y:195.000000,h:10.000000,bot:205.000000) Parent : parent "
              "(h:200)\n");
    // A failed check leaves the component where it was.
    SmartComponent& c = Read(R"(x="1" y="1" w="5" h="5")");
    documents.push_back(Parse(R"(<w x="299" y="0" w="5" h="5"/>)"));
    EXPECT_THROW(SmartComponent::GetSmartComponentAttribute(documents.back()->root, c, shared), CException);
    EXPECT_EQ(BoundsOf(c), juce::Rectangle<int>(1, 1, 5, 5));

    EXPECT_EQ(BoundsOf(Read(R"(x="251" y="0" w="50" h="10" check-bounds="0")")).getX(), 251);
    shared.checkBounds = false;
    EXPECT_EQ(BoundsOf(Read(R"(x="-4" y="0" w="50" h="10")")).getX(), -4);
}

TEST_F(SmartComponentReading, ScaleFollowsTheBackgroundImage)
{
    const std::string image = ImageOf(200, 100);
    EXPECT_EQ(BoundsOf(Read(R"(x="0" y="0" w="50" h="scale" bg-image=")" + image + "\"")).getHeight(), 25);
    EXPECT_EQ(BoundsOf(Read(R"(x="0" y="0" h="30" w="scale" bg-image=")" + image + "\"")).getWidth(), 60);
    // Without "w" and "h" the image gives the size.
    EXPECT_EQ(BoundsOf(Read(R"(x="0" y="0" bg-image=")" + image + "\"")),
              juce::Rectangle<int>(0, 0, 200, 100));
    EXPECT_EQ(ErrorReading(R"(x="0" y="0" w="scale" h="scale" bg-image=")" + image + "\""),
              "c: can't use 'scale' for both w and h.");
    EXPECT_EQ(ErrorReading(R"(x="0" y="0" bg-image="/nowhere/missing.png")"),
              "Can't find background image /nowhere/missing.png for component c");

    // The hover and disabled looks take the same file unless told otherwise.
    SmartComponent& c = Read(R"(x="0" y="0" bg-image=")" + image + R"(" disable-bg-image="NO_IMAGE")");
    EXPECT_EQ(c.GetImagePath("bg-image-hover"), c.GetImagePath("bg-image"));
    EXPECT_EQ(c.GetImagePath("disable-bg-image"), "NO_IMAGE");
}

TEST_F(SmartComponentReading, RegionsKeptRelativeToTheSize)
{
    SmartComponent& c = Read(R"(x="0" y="0" w="100" h="40" excluded-region="c,c,50,20" )"
                             R"(extend-painting-bounds-by="10,0,10,0")");
    EXPECT_EQ(c.excludedRegion, (std::array<float, 4>{0.25f, 0.25f, 0.5f, 0.5f}));
    const std::array<double, 4> expected{-0.1, 0.0, 1.2, 1.0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(c.paintingArea[i], expected[i]) << i;
}

TEST_F(SmartComponentReading, ThisSizeIsReadableAfterPlacementOnly)
{
    SmartComponent& c =
        Read(R"(x="0" y="0" w="120" h="10" tooltip-offset-x="THIS_W/2" tooltip-offset-y="THIS_H")");
    EXPECT_EQ(c.tooltipOffsetX, 60);
    EXPECT_EQ(c.tooltipOffsetY, 10);
    EXPECT_FALSE(shared.numericConstants.contains("THIS_W"));
    EXPECT_FALSE(shared.numericConstants.contains("THIS_H"));
    // Inside "graphics" the name is gone: the drawable's expression fails on it.
    const std::string error = ErrorReading(
        R"(x="0" y="0" w="10" h="10"><graphics><drawable title="d" x="0" y="0" w="THIS_W" h="1"/></graphics></w)");
    EXPECT_NE(error.find("THIS_W"), std::string::npos) << error;
}

TEST_F(SmartComponentReading, PreviousSiblingIsTheChildAddedLast)
{
    // Two children of one name: the second, added last, is the previous sibling.
    AddSibling("twin", {0, 0, 10, 10});
    AddSibling("twin", {100, 50, 20, 30});
    EXPECT_EQ(BoundsOf(Read(R"(offset-x="0")")), juce::Rectangle<int>(120, 50, 20, 30));
    // A released last child leaves no sibling behind it to measure from.
    parent.ReleaseSmartChild(parent.GetLastSmartChild()).reset();
    EXPECT_EQ(ErrorReading(R"(offset-x="0")"), "Error when getting previous component of component c");
}

TEST_F(SmartComponentReading, GenericAttributesAndTheirErrors)
{
    struct Case
    {
        const char* attributes;
        const char* message;
    };
    const Case cases[] = {
        {R"(popup-position="10, 20")", "x and y position for popup must be integers for component c"},
        {R"(popup-position="a,b")", "x and y position for popup must be integers for component c"},
        {R"(popup-position="10")", "Poupup position must be defined as a string \"x,y\" for component c"},
        {R"(popup-position="10,20,30")",
         "Poupup position must be defined as a string \"x,y\" for component c"},
        {R"(fit-height-to-text="1" fit-width-to-text="1")",
         "c: fit-height-to-text and fit-width-to-text are incompatible"},
        {R"(clip-children="1" excluded-region="0,0,1,1")",
         "c: excluded-region and clip-children are incompatible"},
        {R"(using-scale="1" using-desktop-scale="1")",
         "c: Can't use both 'using-scale' and 'using-desktop-scale'"},
        {R"(tooltip-container="nowhere")", "The tooltip container nowhere has not been found."},
        {R"(bg-noise="1")", "Attribute (bg-noise-texture) required not defined"},
        {R"(check-bounds="yes")", "Invalid argument for attribute check-bounds in node w: required one of 0, "
                                  "false, 1, true instead of : yes"},
        {R"(><graphics><drawable x="0"/></graphics></w)", "Attribute (title) required not defined"},
        {R"(><graphics><circle title="o"/></graphics></w)", "Unknown drawable type : circle for drawable o"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorReading(std::string(R"(x="0" y="0" w="10" h="10" )") + c.attributes), c.message)
            << c.attributes;

    SmartComponent& c = Read(R"(x="0" y="0" w="10" h="10" popup-position="10,-20" hide="PW" tooltip="tip" )"
                             R"(alpha-hit-test-threshold="0.5" intercept-mouse="0" clip-children="1")");
    EXPECT_EQ(c.popupPosition, (std::array<int, 2>{10, -20}));
    EXPECT_FALSE(c.wantedVisible);
    EXPECT_EQ(c.tooltip, "tip");
    EXPECT_FLOAT_EQ(c.alphaHitTestThreshold, 0.5f);
    bool self = true, children = true;
    c.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
    EXPECT_TRUE(c.clipChildren);
}

TEST_F(SmartComponentReading, AbsentAttributesWriteTheirDefaults)
{
    SmartComponent& c = Read(R"(x="0" y="0" w="10" h="10")");
    c.tooltipDelayMs = 10;
    c.clipChildren = true;
    c.SetRotation(30.0f);
    documents.push_back(Parse(R"(<w x="0" y="0" w="10" h="10"/>)"));
    SmartComponent::GetSmartComponentAttribute(documents.back()->root, c, shared);
    EXPECT_EQ(c.tooltipDelayMs, 350);
    EXPECT_FALSE(c.clipChildren);
    EXPECT_FALSE(c.isTransformed());
    EXPECT_EQ(c.tooltipOffsetX, 1);
}

TEST_F(SmartComponentReading, HostedAttributesApplyOnlyWhenHosted)
{
    EXPECT_TRUE(Read(R"(x="0" y="0" w="1" h="1" hide-if-hosted="1")").wantedVisible);
    shared.hosted = true;
    EXPECT_FALSE(Read(R"(x="0" y="0" w="1" h="1" hide-if-hosted="1")").wantedVisible);
    EXPECT_FALSE(Read(R"(x="0" y="0" w="1" h="1" disable-if-hosted="1")").IsItselfEnabled());
}

TEST_F(SmartComponentReading, CustomStatesAndStateSkins)
{
    SmartComponent& c = Read(R"(x="0" y="0" w="10" h="10" custom-states="on, off,,on" on-bg-color="#FF0000" )"
                             R"(hover-on-bg-color="#00FF00" hover-bg-color="#0000FF")");
    std::vector<std::string> names;
    for (const auto& [name, state] : c.GetCustomStates())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{" off", "on"}));
    const CustomState& on = c.GetCustomStates().at("on");
    EXPECT_EQ(on.normal.GetBackground().GetColour().getARGB(), 0xFFFF0000u);
    EXPECT_EQ(on.hover.GetBackground().GetColour().getARGB(), 0xFF00FF00u);
    EXPECT_EQ(c.GetHoverDrawable().GetBackground().GetColour().getARGB(), 0xFF0000FFu);
    EXPECT_TRUE(c.RepaintsOnMouseActivity());
    // The off state inherits the component's skin.
    EXPECT_FALSE(c.GetCustomStates().at(" off").normal.GetBackground().HasColour());
}

TEST_F(SmartComponentReading, StyleElementSuppliesWhatTheNodeLacks)
{
    documents.push_back(
        Parse(R"(<style w="40" h="10" tooltip="from style" bg-color="#FF112233">)"
              R"(<lookandfeel><constants name="combo-roundedcorner" value="7"/></lookandfeel></style>)"));
    shared.predefinedStyles["s"].node = documents.back()->root;
    SmartComponent& styled = Read(R"(x="1" y="2" tooltip="own" predefined-style="s")");
    EXPECT_EQ(BoundsOf(styled), juce::Rectangle<int>(1, 2, 40, 10));
    EXPECT_EQ(styled.tooltip, "own");
    EXPECT_EQ(styled.GetBackground().GetColour().getARGB(), 0xFF112233u);
    ASSERT_NE(styled.ownLookAndFeel, nullptr);
    EXPECT_EQ(&styled.getLookAndFeel(), styled.ownLookAndFeel.get());
    EXPECT_EQ(styled.ownLookAndFeel->GetNumericSetting("combo-roundedcorner"), 7.0f);

    // The node's own element wins over the style's.
    SmartComponent& own = Read(R"(x="1" y="2" predefined-style="s"><lookandfeel>)"
                               R"(<constants name="combo-roundedcorner" value="9"/></lookandfeel></w)");
    EXPECT_EQ(own.ownLookAndFeel->GetNumericSetting("combo-roundedcorner"), 9.0f);
    EXPECT_EQ(ErrorReading(R"(x="1" y="2" w="1" h="1" predefined-style="none")"), "Style none not existing");
}

TEST_F(SmartComponentReading, FlexItemValuesOnlyUnderAFlex)
{
    // Outside a Flex the values are not read.
    SmartComponent& outside = Read(R"(x="0" y="0" w="10" h="10" flex="3")");
    EXPECT_EQ(outside.flexGrow, -1);

    Flex flex("flex");
    flex.setBounds(0, 0, 100, 100);
    SmartComponent& c = Read(R"(x="0" y="0" w="10" h="10" flex="3" flex-order="2" max-width="40" )"
                             R"(flex-margin-top="5" force-scale-resize="0" align-self="rizovi")",
                             &flex);
    const auto values = [](const SmartComponent& s)
    {
        return std::vector<int>{s.flexOrder,
                                s.flexGrow,
                                s.minWidth,
                                s.maxWidth,
                                s.minHeight,
                                s.maxHeight,
                                s.flexMarginLeft,
                                s.flexMarginRight,
                                s.flexMarginTop,
                                s.flexMarginBottom,
                                s.forceScaleResize ? 1 : 0,
                                s.flexAlignSelf};
    };
    EXPECT_EQ(values(c), (std::vector<int>{2, 3, 0, 40, 0, -1, 0, 0, 5, 0, 0, 3}));

    // An unknown "align-self" changes none of the twelve.
    documents.push_back(Parse(R"(<w x="0" y="0" w="10" h="10" flex="7" align-self="centre"/>)"));
    const std::string error =
        ErrorOf([&] { SmartComponent::GetSmartComponentAttribute(documents.back()->root, c, shared); });
    EXPECT_NE(error.find("'centre' doesn't exist."), std::string::npos) << error;
    EXPECT_EQ(values(c), (std::vector<int>{2, 3, 0, 40, 0, -1, 0, 0, 5, 0, 0, 3}));
}

TEST_F(SmartComponentReading, GraphicsDrawablesSeeTheComponentSize)
{
    shared.numericConstants["PXB"] = 7;
    SmartComponent& c = Read(R"(x="0" y="0" w="80" h="40"><graphics>)"
                             R"(<drawable title="half" x="0" y="0" w="PW/2" h="PH"/>)"
                             R"(<line title="l" x="0" y="0" w="PW" h="1"/></graphics></w)");
    ASSERT_EQ(c.GetExtraDrawables().size(), 2u);
    EXPECT_EQ(c.GetExtraDrawables()[0]->GetTitle(), "half");
    EXPECT_FALSE(shared.numericConstants.contains("PXB"));
    EXPECT_EQ(shared.numericConstants.at("PW"), 80.0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
