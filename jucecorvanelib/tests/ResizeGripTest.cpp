// The corner grips that scale or resize their parent and the window resizer buttons that grow the
// root view, built from layouts: drag limits, the resolution picked on release, the snapshot
// painting while dragging, the corner placement, and the view's size following the buttons.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/widgets/ResizableCornerComponent.h"
#include "jucecorvanelib/src/widgets/ScaleCornerComponent.h"
#include "jucecorvanelib/src/widgets/WindowResizerButton.h"
#include "jucecorvanelib/src/widgets/WindowResizerButtonControlled.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::ViewComp;
namespace Testing = DeclarativeUI::Testing;

// A press on the component at (5, 5) and a drag or release moved by (dx, dy) from there.
juce::MouseEvent MouseAt(juce::Component& component, int dx = 0, int dy = 0)
{
    const juce::Point<float> down(5.0f, 5.0f);
    const juce::Point<float> at = down + juce::Point<float>(static_cast<float>(dx), static_cast<float>(dy));
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), down, juce::Time(), 1,
                            dx != 0 || dy != 0);
}

std::string Layout(const std::string& components, const std::string& head = "")
{
    return R"(<gui syntax_version="2">)" + head + R"(<components x="0" y="0" w="PW" h="PH">)" + components +
           "</components></gui>";
}

const std::string kResolutions = R"(<resolutions><r name="80%" w="800" h="480"/>
    <r name="100%" w="1000" h="600"/><r name="120%" w="1200" h="720"/></resolutions>)";

TEST(ScaleCorner, DragsWithinItsScaleRangeAndTheScreenThenPicksTheNearestResolution)
{
    Testing::BuiltLayout built = Testing::PrepareLayout(
        Layout(R"(<scalecornercomponent title="Grip" x="980" y="580" w="20" h="20" min-scale="0.5"
                      resizers="Nope,Label"/><label title="Label" x="0" y="0" w="50" h="20"/>)",
               kResolutions),
        {}, 1000, 600);
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    auto& grip = dynamic_cast<ScaleCornerComponent&>(built.Get("Grip"));
    SmartComponent& root = *built.root;
    EXPECT_EQ(grip.GetDesignWidth(), 1000.0f);
    int bottom = 100000;
    grip.usableBottom = [&bottom] { return bottom; };

    struct Case
    {
        int dx, dy;
        juce::Rectangle<int> bounds;
    };
    const Case drags[] = {
        {-70, -42, {0, 0, 930, 558}},
        {-900, -500, {0, 0, 500, 300}}, // "min-scale" 0.5
        {300, 200, {0, 0, 1000, 600}},  // never past the design size
    };
    grip.mouseDown(MouseAt(grip));
    EXPECT_TRUE(root.frozenInImage.load()) << "the parent paints its snapshot while dragging";
    for (const Case& c : drags)
    {
        grip.mouseDrag(MouseAt(grip, c.dx, c.dy));
        EXPECT_EQ(root.getBounds(), c.bounds) << c.dx;
    }
    grip.mouseDrag(MouseAt(grip, -70, -42));
    grip.mouseUp(MouseAt(grip, -70, -42));
    EXPECT_FALSE(root.frozenInImage.load());
    EXPECT_EQ(built.builder->GetSharedState().currentResolution, "100%") << "930 is nearest 1000";
    EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 1000, 600));

    struct Pick
    {
        int width, index;
    };
    for (const Pick& p : {Pick{899, 0}, Pick{930, 1}, Pick{1101, 2}, Pick{5000, 2}, Pick{10, 0}})
        EXPECT_EQ(grip.PickResolution(p.width), p.index) << p.width;

    // The screen's usable area ends 450 pixels below the parent's top.
    bottom = root.localPointToGlobal(juce::Point<int>()).y + 450;
    grip.mouseDown(MouseAt(grip));
    grip.mouseDrag(MouseAt(grip, 100, 100));
    EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 750, 450));
    grip.mouseUp(MouseAt(grip, 100, 100));
}

TEST(ScaleCorner, WithoutResolutionsTheReleaseOnlyNudgesTheParent)
{
    Testing::BuiltLayout built = Testing::PrepareLayout(
        Layout(R"(<scalecornercomponent title="Grip" x="380" y="280" w="20" h="20"/>)"), {}, 400, 300);
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    auto& grip = dynamic_cast<ScaleCornerComponent&>(built.Get("Grip"));
    grip.usableBottom = [] { return std::optional<int>(); };
    grip.mouseDown(MouseAt(grip));
    grip.mouseDrag(MouseAt(grip, -100, -75));
    EXPECT_EQ(built.root->getBounds(), juce::Rectangle<int>(0, 0, 300, 225));
    grip.mouseUp(MouseAt(grip, -100, -75));
    EXPECT_EQ(built.root->getHeight(), 235) << "10 more, the width kept in proportion";
    EXPECT_EQ(built.root->getWidth(), 313);
    EXPECT_EQ(grip.getBounds().getBottomRight(), built.root->getLocalBounds().getBottomRight())
        << "the grip follows the corner";
    EXPECT_TRUE(built.builder->GetSharedState().currentResolution.empty());
}

TEST(ResizableCorner, ModesLimitsAndCursors)
{
    struct Case
    {
        const char* attributes;
        int dx, dy;
        juce::Rectangle<int> bounds;
        juce::MouseCursor::StandardCursorType cursor;
    };
    const Case cases[] = {
        {"", 50, 30, {20, 10, 250, 130}, juce::MouseCursor::NormalCursor},
        {R"(mode="uniform")", 100, 0, {20, 10, 300, 150}, juce::MouseCursor::NormalCursor},
        {R"(mode="vertical")", 50, 30, {20, 10, 200, 130}, juce::MouseCursor::BottomEdgeResizeCursor},
        {R"(mode="horizontal")", 50, 30, {20, 10, 250, 100}, juce::MouseCursor::RightEdgeResizeCursor},
        {R"(resize-min-width="150" resize-min-height="90")",
         -100,
         -100,
         {20, 10, 150, 90},
         juce::MouseCursor::NormalCursor},
        {R"(resize-max-height="MAXH")", 0, 500, {20, 10, 200, 160}, juce::MouseCursor::NormalCursor},
        {R"(resize-max-height="1000")", 0, 500, {20, 10, 200, 240}, juce::MouseCursor::NormalCursor},
    };
    for (const Case& c : cases)
    {
        Testing::BuiltLayout built =
            Testing::PrepareLayout(Layout(R"(<smartcomponent title="Panel" x="20" y="10" w="200" h="100">
                          <resizablecornercomponent title="Grip" x="184" y="84" w="16" h="16" )" +
                                              std::string(c.attributes) + "/></smartcomponent>",
                                          R"(<constants><double name="MAXH" value="160"/></constants>)"),
                                   {}, 600, 400);
        ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
        auto& grip = dynamic_cast<ResizableCornerComponent&>(built.Get("Grip"));
        SmartComponent& panel = built.Get("Panel");
        // 250 pixels of screen below the panel's top.
        grip.usableBottom = [&panel] { return panel.localPointToGlobal(juce::Point<int>()).y + 240; };
        grip.mouseDown(MouseAt(grip));
        grip.mouseDrag(MouseAt(grip, c.dx, c.dy));
        grip.mouseUp(MouseAt(grip, c.dx, c.dy));
        EXPECT_EQ(panel.getBounds(), c.bounds) << c.attributes;
        EXPECT_EQ(grip.getMouseCursor(), juce::MouseCursor(c.cursor)) << c.attributes;
        EXPECT_EQ(grip.getBounds().getBottomRight(), panel.getLocalBounds().getBottomRight())
            << "the grip stays in the corner";
    }
}

// A layout built into a root view, as the application's builder does.
struct ViewLayout
{
    explicit ViewLayout(const std::string& components, const std::string& head = "")
        : built(Testing::PrepareLayout(Layout(components, head), {}, 400, 300))
    {
        view = std::make_unique<ViewComp>("View");
        view->setSize(400, 300);
        built.builder = std::make_unique<Testing::TestUIBuilder>(view.get());
    }
    bool Build()
    {
        built.ok = built.builder->BuildUI(built.folder->Path("layout.xml"));
        return built.ok;
    }

    Testing::BuiltLayout built;
    std::unique_ptr<ViewComp> view;
};

TEST(WindowResizer, TheViewGrowsByTheScaledAmountsWhileTheButtonIsOn)
{
    ViewLayout layout(R"(<windowresizerbutton title="More" x="0" y="0" w="40" h="20" height-resize="200"
                             width-resize="10"/>
                         <windowresizerbutton title="None" x="50" y="0" w="40" h="20"/>)");
    ASSERT_TRUE(layout.Build()) << layout.built.builder->GetLastError();
    ViewComp& view = *layout.view;
    view.GetRenderingContext().SetUIScale(1.5f);
    auto& more = dynamic_cast<WindowResizerButton&>(layout.built.Get("More"));
    EXPECT_EQ(view.getWidth(), 400) << "off when loaded: nothing grows";

    more.SetToggleState(true);
    EXPECT_EQ(view.GetRequestedHeight(), 600);
    EXPECT_EQ(view.getWidth(), 415);
    more.SetToggleState(false);
    EXPECT_EQ(view.GetRequestedHeight(), 300);
    EXPECT_EQ(view.getWidth(), 400);

    auto& none = dynamic_cast<WindowResizerButton&>(layout.built.Get("None"));
    none.SetToggleState(true);
    EXPECT_EQ(view.GetRequestedHeight(), 300) << "both amounts 0 ask for the present size";
    EXPECT_EQ(view.getWidth(), 400);
}

TEST(WindowResizer, AButtonOnAtLoadingGrowsTheViewAgainAfterEveryResolutionChange)
{
    ViewLayout layout(R"(<windowresizerbuttoncontrolled title="More" x="0" y="0" w="40" h="20" param="3"
                             height-resize="100"/>)",
                      R"(<resolutions><r name="50%" w="200" h="150"/><r name="100%" w="400" h="300"/>
                         </resolutions>)");
    layout.built.builder->parameters.Parameter(3).value = 1.0f;
    ASSERT_TRUE(layout.Build()) << layout.built.builder->GetLastError();
    ViewComp& view = *layout.view;
    ASSERT_TRUE(dynamic_cast<WindowResizerButtonControlled&>(layout.built.Get("More")).GetToggleState());
    EXPECT_EQ(view.GetRequestedHeight(), 400) << "grown once when the layout was loaded";

    layout.built.builder->SetResolution("50%");
    EXPECT_EQ(view.GetRequestedHeight(), 150 + 50) << "the resolution's own height, grown at scale 0.5";
    layout.built.builder->SetResolution("100%");
    EXPECT_EQ(view.GetRequestedHeight(), 400);
}

TEST(WindowResizer, TheBoundButtonFollowsItsParameterAndAButtonWithoutViewWaits)
{
    ViewLayout layout(R"(<windowresizerbuttoncontrolled title="Bound" x="0" y="0" w="40" h="20" param="3"
                             height-resize="50"/>)");
    ASSERT_TRUE(layout.Build()) << layout.built.builder->GetLastError();
    auto& bound = dynamic_cast<WindowResizerButtonControlled&>(layout.built.Get("Bound"));
    layout.built.builder->parameters.Parameter(3).value = 1.0f;
    bound.UpdateViewFromModel(3);
    EXPECT_EQ(layout.view->GetRequestedHeight(), 350);
    layout.built.builder->parameters.Parameter(3).value = 0.0f;
    bound.UpdateViewFromModel(3);
    EXPECT_EQ(layout.view->GetRequestedHeight(), 300);

    ResizerAttributes attributes;
    attributes.heightResize = 10;
    WindowResizerButton orphan("Orphan", true, attributes);
    orphan.AddListener(&orphan);
    orphan.SetToggleState(true);
    EXPECT_TRUE(orphan.IsPending());
    EXPECT_EQ(orphan.getTimerInterval(), IWindowResizer::kRetryMs);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
