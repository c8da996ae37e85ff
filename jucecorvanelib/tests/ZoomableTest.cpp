// The zoomable container and its headers: creation errors, the scroll slots and the fractions kept
// across layouts, "IsScrolling", the edge auto-scroll, adapting to the child, zoom buttons, and
// where headers sit.

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/ZoomableComponent.h"
#include "jucecorvanelib/src/widgets/ZoomableHeader.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::MessageOf;

std::unique_ptr<SmartComponent> Create(const std::string& xml, const std::string& name = "Z")
{
    DeclarativeUI::ComponentFactory factory;
    DeclarativeUI::RegisterLibraryComponents(factory);
    DeclarativeUI::SShared shared;
    const auto document = DeclarativeUI::Testing::Parse(xml);
    const std::string tag(document->root->name(), document->root->name_size());
    return factory.Find(tag)->create({*document->root, name, shared});
}

// A 200 × 100 container whose attached child "C" is 800 × 400.
struct Scroller
{
    explicit Scroller(const std::string& xml = R"(<zoomablecomponent attached_comp="C"/>)")
    {
        made = Create(xml);
        container = dynamic_cast<ZoomableComponent*>(made.get());
        container->setBounds(0, 0, 200, 100);
        auto owned = std::make_unique<SmartComponent>("C");
        child = owned.get();
        container->AddSmartChild(std::move(owned));
        container->addAndMakeVisible(*child);
        child->setBounds(0, 0, 800, 400);
        child->SetChildLayoutMode(SmartComponent::NotResized);
        container->UpdateAfterChildrenLoading();
        container->ApplyChildLayout();
    }
    juce::Point<int> View() const { return container->GetViewport().getViewPosition(); }
    juce::Point<int> Range() const
    {
        CorvaneViewport& viewport = container->GetViewport();
        return {800 - viewport.getMaximumVisibleWidth(), 400 - viewport.getMaximumVisibleHeight()};
    }

    std::unique_ptr<SmartComponent> made;
    ZoomableComponent* container = nullptr;
    SmartComponent* child = nullptr;
};

TEST(Zoomable, CreationAndAttachingErrors)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<zoomablecomponent attached_comp="C" adapt-to-children-height="1" adapt-to-children-width="true"/>)",
         "Z : A zoomable comp can't adapt to children both width and height."},
        {"<zoomablecomponent/>", "Z: Attribute (attached_comp) required not defined"},
        {R"(<zoomablecomponent attached_comp="C" controller_comp="K"/>)",
         "Zoomable Z uses deprecated attribute controller_comp"},
        {R"(<zoomableheader/>)", "Z : A zoomable header must have fixed-edge attribute."},
        {R"(<zoomableheader fixed-edge="Top"/>)", "Z : zoomable header fixed-edge attribute should be one of "
                                                  "\"top\", \"bottom\", \"left\", \"right\"."},
    };
    for (const Case& c : cases)
    {
        try
        {
            Create(c.xml);
            ADD_FAILURE() << c.xml;
        }
        catch (const CException& error)
        {
            EXPECT_EQ(MessageOf(error), c.message);
        }
    }
    EXPECT_THROW(Create(R"(<zoomablecomponent attached_comp="C" show-scrollbar="yes"/>)"), CException);

    const auto lonely = Create(R"(<zoomablecomponent attached_comp="C"/>)");
    try
    {
        lonely->UpdateAfterChildrenLoading();
        ADD_FAILURE();
    }
    catch (const CException& error)
    {
        EXPECT_EQ(MessageOf(error), "ZoomableComponent Z : undefined attached_comp C");
    }
}

TEST(Zoomable, ScrollSlotsFractionsAndTheScrollingSignal)
{
    Scroller scroller;
    ZoomableComponent& container = *scroller.container;
    EXPECT_EQ(container.GetViewport().getViewedComponent(), scroller.child);
    EXPECT_EQ(container.FindChild("C", false), scroller.child) << "still a named child";
    DeclarativeUI::Testing::SignalLog signals;
    signals.Watch(container, "IsScrolling");

    CallSlot<void(double, double)>(container, "ScrollToProportion", 1.5, -2.0);
    EXPECT_EQ(scroller.View(), juce::Point<int>(scroller.Range().x, 0)) << "acts as (1, 0)";
    EXPECT_FLOAT_EQ(container.GetScrollFractionX(), 1.0f);
    CallSlot<void()>(container, "ScrollToBottomRight");
    EXPECT_EQ(scroller.View(), scroller.Range());
    CallSlot<void()>(container, "ScrollToTopLeft");
    EXPECT_EQ(scroller.View(), juce::Point<int>(0, 0));
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"IsScrolling(1)", "IsScrolling(1)", "IsScrolling(1)"}));
    EXPECT_TRUE(container.isTimerRunning(ZoomableComponent::kScrollEndTimer));
    container.timerCallback(ZoomableComponent::kScrollEndTimer);
    EXPECT_EQ(signals.lines.back(), "IsScrolling(0)");
    EXPECT_FALSE(container.IsScrolling());

    container.ScrollToProportion(0.5, 0.25);
    const juce::Point<int> half = scroller.View();
    container.ApplyChildLayout();
    EXPECT_EQ(scroller.View(), half) << "a layout keeps the scroll fractions";
}

TEST(Zoomable, EdgeAutoScrollZoomButtonsAndAdaptingToTheChild)
{
    Scroller scroller;
    ZoomableComponent& container = *scroller.container;
    const struct
    {
        int y;
        int step;
        bool running;
    } drags[] = {{5, -10, true}, {5, 0, false},  {50, 0, false}, {95, 10, true},
                 {95, 0, false}, {95, 10, true}, {50, 0, false}};
    for (const auto& drag : drags)
    {
        CallSlot<void(int)>(container, "ChildDraggedY", drag.y);
        EXPECT_EQ(container.GetAutoScrollStep(), drag.step) << drag.y;
        EXPECT_EQ(container.isTimerRunning(ZoomableComponent::kAutoScrollTimer), drag.running) << drag.y;
    }
    container.ChildDraggedY(95);
    container.timerCallback(ZoomableComponent::kAutoScrollTimer);
    EXPECT_EQ(scroller.View().y, 10);
    EXPECT_EQ(container.getTimerInterval(ZoomableComponent::kAutoScrollTimer), 20);

    Scroller adapting(
        R"(<zoomablecomponent attached_comp="C" adapt-to-children-height="1" max-height="250"/>)");
    EXPECT_EQ(adapting.container->getHeight(), 250) << "the child's 400 held to the limit";
    Scroller unlimited(R"(<zoomablecomponent attached_comp="C" adapt-to-children-height="1"/>)");
    EXPECT_EQ(unlimited.container->getHeight(), 0) << "a limit of 0 gives 0";
}

TEST(ZoomableHeader, HeadersFollowTheScrollAlongTheirEdgeOnly)
{
    struct Case
    {
        int edge;
        ZoomableHeader::ViewportState state;
        juce::Point<int> at;
    };
    ZoomableHeader::ViewportState scrolled;
    scrolled.horizontalScroll = 35;
    scrolled.verticalScroll = 12;
    scrolled.thickness = 6;
    ZoomableHeader::ViewportState barOnTop = scrolled;
    barOnTop.horizontalBarAtTop = true;
    ZoomableHeader::ViewportState barOnLeft = scrolled;
    barOnLeft.verticalBarOnLeft = true;
    const Case cases[] = {
        {ZoomableHeader::kTop, scrolled, {-15, 8}},    // 10 × 2 − 35
        {ZoomableHeader::kTop, barOnTop, {-15, 6}},    // below a bar at the top
        {ZoomableHeader::kBottom, scrolled, {-15, 2}}, // above the bottom bar
        {ZoomableHeader::kLeft, scrolled, {20, -4}},   // keeps its x
        {ZoomableHeader::kLeft, barOnLeft, {6, -4}},   {ZoomableHeader::kRight, scrolled, {14, -4}},
    };
    for (const Case& c : cases)
    {
        const juce::Rectangle<int> placed = ZoomableHeader::Place(c.edge, {10, 4, 100, 20}, 2.0f, c.state);
        EXPECT_EQ(placed.getPosition(), c.at) << c.edge;
        EXPECT_EQ(placed.getWidth(), 200);
        EXPECT_EQ(placed.getHeight(), 40);
    }

    Scroller scroller;
    auto header = std::make_unique<ZoomableHeader>("H", ZoomableHeader::kTop);
    ZoomableHeader* raw = header.get();
    scroller.container->AddSmartChild(std::move(header));
    scroller.container->addAndMakeVisible(*raw);
    DeclarativeUI::SShared shared;
    raw->InitAfterAllGUILoaded(shared);
    EXPECT_EQ(raw->getParentComponent(), &scroller.container->GetViewport());
    scroller.container->DeleteSmartChild(raw);
    scroller.container->ScrollToProportion(1.0, 1.0);
    EXPECT_TRUE(scroller.container->GetViewport().GetListeners().count(scroller.container) != 0)
        << "a destroyed header has left the viewport's listeners";
    EXPECT_EQ(scroller.container->GetViewport().GetListeners().size(), 1u);
}

// Records the tree-wide OpenGL calls it receives.
class RenderProbe : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    void RenderOpenGL(juce::Point<int> origin) override
    {
        origins.push_back(origin);
        scissors.push_back(GetCorvaneContext()->GetScissorStack().back());
    }
    void OnOpenGLContextCreated() override { ++created; }
    void OnOpenGLContextClosing() override { ++closing; }

    std::vector<juce::Point<int>> origins;
    std::vector<juce::Rectangle<int>> scissors;
    int created = 0, closing = 0;
};

TEST(Zoomable, OpenGLCallsReachTheScrolledChildClippedToTheContainer)
{
    DeclarativeUI::CorvaneContext context;
    SmartComponent root("Root");
    root.setBounds(0, 0, 400, 300);
    context.SetOwner(&root);
    std::unique_ptr<SmartComponent> made = Create(R"(<zoomablecomponent attached_comp="C"/>)");
    auto* container = dynamic_cast<ZoomableComponent*>(made.get());
    root.AddSmartChild(std::move(made));
    root.addAndMakeVisible(*container);
    container->setBounds(50, 20, 200, 100);
    auto ownedChild = std::make_unique<RenderProbe>("C");
    auto ownedLabel = std::make_unique<RenderProbe>("Label");
    RenderProbe& child = *ownedChild;
    RenderProbe& label = *ownedLabel;
    for (auto* probe : {ownedChild.get(), ownedLabel.get()})
    {
        probe->SetContext(&context);
        probe->SetChildLayoutMode(SmartComponent::NotResized);
    }
    container->SetContext(&context);
    container->AddSmartChild(std::move(ownedChild));
    container->AddSmartChild(std::move(ownedLabel));
    container->addAndMakeVisible(child);
    container->addAndMakeVisible(label);
    child.setBounds(0, 0, 800, 400);
    label.setBounds(0, 0, 200, 10);
    container->UpdateAfterChildrenLoading();
    container->ApplyChildLayout();
    container->ScrollToProportion(0.5, 0.5);
    const juce::Point<int> view = container->GetViewport().getViewPosition();
    ASSERT_GT(view.x, 200);
    ASSERT_GT(view.y, 100);

    container->RenderOpenGL({50, 20});
    ASSERT_EQ(child.origins.size(), 1u);
    EXPECT_EQ(child.origins[0], juce::Point<int>(50, 20) - view) << "moved by the scroll";
    EXPECT_EQ(child.scissors[0], juce::Rectangle<int>(50, 300 - 20 - 100, 200, 100))
        << "clipped to the container, in GL coordinates";
    ASSERT_EQ(label.origins.size(), 1u);
    EXPECT_EQ(label.origins[0], juce::Point<int>(50, 20));
    EXPECT_TRUE(context.GetScissorStack().empty()) << "the pushed area is popped";

    container->OnOpenGLContextCreated();
    container->OnOpenGLContextClosing();
    EXPECT_EQ(child.created, 1);
    EXPECT_EQ(child.closing, 1);
    EXPECT_EQ(label.created, 1);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
