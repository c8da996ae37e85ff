// The flex-box container: its attribute reader and errors, the layout of grown and fixed
// children, the adapted length and its eased animation, and the reactions to its children.

#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/MultiColumnBrowser/Easing.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Direction = juce::FlexBox::Direction;

// A container with fixed-size children, placed in a parent and built.
struct FlexFixture
{
    explicit FlexFixture(int width = 100, int height = 40)
    {
        parent.setBounds(0, 0, 1000, 1000);
        auto made = std::make_unique<Flex>("Row");
        made->setBounds(0, 0, width, height);
        flex = made.get();
        parent.addAndMakeVisible(flex);
        parent.AddSmartChild(std::move(made));
    }

    SmartComponent& AddChild(const std::string& name, int width, int height)
    {
        auto child = std::make_unique<SmartComponent>(name);
        child->setBounds(0, 0, width, height);
        flex->addAndMakeVisible(child.get());
        return *flex->AddSmartChild(std::move(child));
    }

    void Build(SmartComponent* root = nullptr)
    {
        shared.rootComponent = root;
        flex->InitAfterAllGUILoaded(shared);
    }

    SmartComponent parent{"parent"};
    Flex* flex = nullptr;
    SShared shared;
};

TEST(Flex, ReaderDefaultsAndValues)
{
    JuceCorvaneLib::Testing::WidgetBuild build;
    auto vertical = build.Make<Flex>("<flex-vertical/>");
    EXPECT_EQ(vertical->flexBox.flexDirection, Direction::column);
    EXPECT_EQ(vertical->flexBox.justifyContent, juce::FlexBox::JustifyContent::flexStart);
    EXPECT_EQ(vertical->flexBox.alignContent, juce::FlexBox::AlignContent::flexStart);
    EXPECT_EQ(vertical->flexBox.alignItems, juce::FlexBox::AlignItems::stretch);
    EXPECT_EQ(vertical->flexBox.flexWrap, juce::FlexBox::Wrap::noWrap);
    EXPECT_EQ(vertical->animationDuration, 200);
    EXPECT_EQ(vertical->easingType, OutCubic);
    EXPECT_EQ(vertical->framesPerSecond, 1000);
    EXPECT_FALSE(vertical->adaptToChildrenLength);
    EXPECT_TRUE(vertical->forceChildScaleResize);
    EXPECT_TRUE(vertical->AdaptsHeight());

    auto row = build.Make<Flex>(R"(<flex-horizontal reverse="1" wrap="wrapReverse" vertical-align="rizovi" )"
                                R"(horizontal-align="space-between" align-items="flex-end" )"
                                R"(align-content="space-around" adapt-to-children-length="2-2" )"
                                R"(animate-resize="true" animation-duration="500" easing-type="InQuad" )"
                                R"(animation-frames-per-second="60" ignore-visible-state="1"/>)");
    EXPECT_EQ(row->flexBox.flexDirection, Direction::rowReverse);
    EXPECT_EQ(row->flexBox.flexWrap, juce::FlexBox::Wrap::wrapReverse);
    EXPECT_EQ(row->flexBox.justifyContent, juce::FlexBox::JustifyContent::spaceBetween)
        << "vertical-align counts only on a column";
    EXPECT_EQ(row->flexBox.alignItems, juce::FlexBox::AlignItems::flexEnd);
    EXPECT_EQ(row->flexBox.alignContent, juce::FlexBox::AlignContent::spaceAround);
    EXPECT_FALSE(row->adaptToChildrenLength);
    EXPECT_TRUE(row->animateResize);
    EXPECT_EQ(row->animationDuration, 500);
    EXPECT_EQ(row->easingType, InQuad);
    EXPECT_EQ(row->framesPerSecond, 60);
    EXPECT_TRUE(row->ignoreVisibleState);
    EXPECT_TRUE(
        build.Make<Flex>(R"(<flex-horizontal adapt-to-children-length="1"/>)")->adaptToChildrenLength);
}

TEST(Flex, UnknownEnumeratedValuesAreRejected)
{
    JuceCorvaneLib::Testing::WidgetBuild build;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(<flex-horizontal wrap="wrap-reverse"/>)", "wrap: 'wrap-reverse' doesn't exist."},
        {R"(<flex-horizontal wrap=""/>)", "wrap: '' doesn't exist."},
        {R"(<flex-horizontal horizontal-align="center"/>)", "horizontal-align: 'center' doesn't exist."},
        {R"(<flex-vertical vertical-align="Flex-Start"/>)", "vertical-align: 'Flex-Start' doesn't exist."},
        {R"(<flex-vertical align-items="space-between"/>)", "align-items: 'space-between' doesn't exist."},
        {R"(<flex-vertical align-content="space-evenly"/>)", "align-content: 'space-evenly' doesn't exist."},
    };
    for (const auto& [layout, message] : cases)
        EXPECT_EQ(build.ErrorOf(layout), message) << layout;
}

TEST(Flex, GrownChildrenShareTheFreeWidthAndFixedOnesKeepTheirs)
{
    auto built = Testing::BuildLayout(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
        <flex-horizontal title="Row" x="0" y="10" w="400" h="50">
            <label title="One" x="0" y="0" w="10" h="50" flex="1"/>
            <label title="Two" x="0" y="0" w="10" h="50" flex="2"/>
            <label title="Fixed" x="0" y="0" w="100" h="30"/>
        </flex-horizontal></components></gui>)");
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    EXPECT_EQ(built.Get("One").getBounds(), juce::Rectangle<int>(0, 0, 100, 50));
    EXPECT_EQ(built.Get("Two").getBounds(), juce::Rectangle<int>(100, 0, 200, 50));
    EXPECT_EQ(built.Get("Fixed").getBounds(), juce::Rectangle<int>(300, 0, 100, 30));

    // Hiding a child gives its share to the others at once.
    built.Get("Fixed").setVisible(false);
    EXPECT_EQ(built.Get("One").getWidth(), 133);
    EXPECT_EQ(built.Get("Two").getWidth(), 267);
}

TEST(Flex, AdaptedLengthFollowsTheFarItemOrTheWidestLine)
{
    {
        FlexFixture f;
        f.flex->adaptToChildrenLength = true;
        f.AddChild("hidden", 30, 10).setVisible(false);
        f.Build();
        EXPECT_EQ(f.flex->getWidth(), 1) << "no visible child";
    }
    {
        FlexFixture f;
        f.flex->adaptToChildrenLength = true;
        f.AddChild("a", 30, 10);
        f.AddChild("b", 40, 10).flexMarginRight = 7;
        f.Build();
        EXPECT_EQ(f.flex->getWidth(), 30 + 40 + 7 + 1);
        EXPECT_EQ(f.flex->getHeight(), 40);
        const SmartComponent::ChildEntry* entry = f.parent.FindEntry(f.flex);
        ASSERT_NE(entry, nullptr);
        EXPECT_DOUBLE_EQ(entry->relW, 78 / 1000.0) << "the parent keeps the new length";
        EXPECT_DOUBLE_EQ(entry->unscaledW, 78.0);
    }
    {
        // A wrapping row adapts its height, not its width.
        FlexFixture f(100, 10);
        f.flex->adaptToChildrenLength = true;
        f.flex->flexBox.flexWrap = juce::FlexBox::Wrap::wrap;
        f.flex->flexBox.alignContent = juce::FlexBox::AlignContent::flexStart;
        for (const char* name : {"a", "b", "c"})
            f.AddChild(name, 60, 20);
        f.Build();
        EXPECT_EQ(f.flex->getWidth(), 100);
        EXPECT_EQ(f.flex->getHeight(), 61);
    }
}

TEST(Flex, DirectionSetThroughTheAttributeMapMovesTheAdaptedAxis)
{
    Flex flex("Row");
    EXPECT_FALSE(flex.AdaptsHeight());
    flex.GetAttributesMap().GetAttributeDef("direction").setter(flex, AttributeValue(2));
    EXPECT_EQ(flex.flexBox.flexDirection, Direction::column);
    EXPECT_TRUE(flex.AdaptsHeight());
    flex.GetAttributesMap().GetAttributeDef("wrap").setter(flex, AttributeValue(1));
    EXPECT_FALSE(flex.AdaptsHeight()) << "a wrapping column adapts its width";
}

TEST(Flex, AnimatedGrowthEndsExactlyAtTheTargetAndStopsTheTimer)
{
    ViewComp view("view");
    FlexFixture f;
    f.flex->adaptToChildrenLength = true;
    f.flex->animateResize = true;
    f.flex->animationDuration = 500;
    f.flex->easingType = OutQuad;
    std::int64_t now = 1000;
    f.flex->clock = [&now] { return now; };
    f.AddChild("a", 299, 10);
    f.Build(&view);

    ASSERT_TRUE(f.flex->IsAnimating());
    EXPECT_TRUE(f.flex->isTimerRunning());
    EXPECT_EQ(f.flex->getWidth(), 100);

    now += 250;
    f.flex->AnimationTick();
    EXPECT_EQ(f.flex->getWidth(), 100 + 150) << "OutQuad at half time";
    // A layout request during the animation changes nothing.
    f.flex->UpdateLayout();
    EXPECT_EQ(f.flex->getWidth(), 250);
    EXPECT_TRUE(f.flex->IsAnimating());

    now += 300;
    f.flex->AnimationTick();
    EXPECT_EQ(f.flex->getWidth(), 300);
    EXPECT_FALSE(f.flex->IsAnimating());
    EXPECT_FALSE(f.flex->isTimerRunning());
}

TEST(Flex, WithoutAFrameRateOrAnOwningViewTheLengthChangesAtOnce)
{
    ViewComp view("view");
    for (SmartComponent* root : {static_cast<SmartComponent*>(&view), static_cast<SmartComponent*>(nullptr)})
    {
        FlexFixture f;
        f.flex->adaptToChildrenLength = true;
        f.flex->animateResize = true;
        f.flex->framesPerSecond = root != nullptr ? 0 : 1000;
        f.AddChild("a", 299, 10);
        f.Build(root);
        EXPECT_EQ(f.flex->getWidth(), 300);
        EXPECT_FALSE(f.flex->IsAnimating());
        EXPECT_FALSE(f.flex->isTimerRunning());

        // Still listening: a child resized to a new recorded size lays out again.
        SmartComponent* child = f.flex->GetSmartChildren().front().child.get();
        f.flex->FindEntry(child)->unscaledW = 199;
        child->setSize(199, 10);
        EXPECT_EQ(f.flex->getWidth(), 200);
    }
}

TEST(Flex, HiddenChildrenAndAHiddenContainerFollowTheirSettings)
{
    FlexFixture f(300, 40);
    SmartComponent& a = f.AddChild("a", 50, 10);
    SmartComponent& b = f.AddChild("b", 50, 10);
    f.Build();
    EXPECT_EQ(b.getX(), 50);

    f.flex->ignoreVisibleState = true;
    a.setVisible(false);
    EXPECT_EQ(b.getX(), 50) << "laid out as if visible";
    f.flex->ignoreVisibleState = false;
    f.flex->UpdateLayout();
    EXPECT_EQ(b.getX(), 0);

    f.flex->setVisible(false);
    a.setVisible(true);
    f.flex->UpdateLayout();
    EXPECT_EQ(b.getX(), 0) << "a hidden container does not lay out";
    f.flex->ignoreOwnVisibleState = true;
    f.flex->UpdateLayout();
    EXPECT_EQ(b.getX(), 50);
}

TEST(Flex, ReleasedAndDeletedChildrenLeaveTheContainer)
{
    FlexFixture f(300, 40);
    SmartComponent& a = f.AddChild("a", 50, 10);
    SmartComponent& b = f.AddChild("b", 50, 10);
    f.Build();
    EXPECT_TRUE(a.HasListener(f.flex));
    std::unique_ptr<SmartComponent> released = f.flex->ReleaseSmartChild(&a);
    ASSERT_TRUE(released);
    EXPECT_FALSE(released->HasListener(f.flex));
    f.flex->DeleteSmartChild(&b);
    EXPECT_TRUE(f.flex->GetSmartChildren().empty());
    // The released child may outlive the container and be resized without reaching it.
    f.parent.DeleteAllSmartChildren();
    released->setSize(10, 10);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
