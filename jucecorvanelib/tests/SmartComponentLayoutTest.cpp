// Layout of smart components: children re-placed from their recorded places, size signals,
// rotation, text fitting, the bounds text.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::RecordingListener;
using Testing::SignalLog;

TEST(SmartComponentLayout, ChildrenFollowTheirParentByMode)
{
    const struct
    {
        int mode;
        float scale;
        juce::Rectangle<int> after;
    } cases[] = {
        {SmartComponent::Proportional, 1.0f, {20, 40, 60, 80}},
        {SmartComponent::NotResized, 1.0f, {10, 20, 30, 40}},
        {SmartComponent::ByScale, 1.5f, {15, 30, 45, 60}},
        // Half the largest display scale of the context (2 here).
        {SmartComponent::ByDesktopScale, 1.0f, {10, 20, 30, 40}},
    };
    for (const auto& c : cases)
    {
        CorvaneContext context;
        context.SetUIScale(c.scale);
        context.SetDisplayScale(2.0f);
        SmartComponent parent("p");
        parent.SetContext(&context);
        parent.setBounds(0, 0, 100, 200);
        auto child = std::make_unique<SmartComponent>("c");
        child->setBounds(10, 20, 30, 40);
        child->SetChildLayoutMode(c.mode);
        SmartComponent* placed = parent.AddSmartChild(std::move(child));
        parent.setSize(200, 400);
        EXPECT_EQ(placed->getBounds(), c.after) << "mode " << c.mode;
    }
}

TEST(SmartComponentLayout, ScaledPlacesRoundHalfToEven)
{
    CorvaneContext context;
    context.SetUIScale(0.5f);
    SmartComponent parent("p");
    parent.SetContext(&context);
    auto child = std::make_unique<SmartComponent>("c");
    child->setBounds(1, 3, 5, 6);
    child->SetChildLayoutMode(SmartComponent::ByScale);
    SmartComponent* placed = parent.AddSmartChild(std::move(child));
    parent.setSize(10, 10);
    EXPECT_EQ(placed->getBounds(), juce::Rectangle<int>(0, 2, 2, 3));
}

TEST(SmartComponentLayout, AChildAddedToAnUnsizedParentIsNotThrownToTheIntLimit)
{
    SmartComponent parent("p");
    auto child = std::make_unique<SmartComponent>("c");
    child->setBounds(10, 20, 30, 40);
    SmartComponent* placed = parent.AddSmartChild(std::move(child));
    parent.addChildComponent(placed);
    parent.setSize(200, 400);
    EXPECT_EQ(placed->getBounds(), juce::Rectangle<int>());
    placed->setBounds(10, 20, 30, 40);
    placed->StoreRelativeBoundsInParent();
    parent.setSize(100, 200);
    EXPECT_EQ(placed->getBounds(), juce::Rectangle<int>(5, 10, 15, 20));
}

TEST(SmartComponentLayout, SizeSignalsHeightFirstOnEveryLayout)
{
    SmartComponent component("c");
    component.setBounds(0, 0, 50, 20);
    std::vector<std::string> log;
    RecordingListener listener(log);
    component.AddListener(&listener);
    SignalLog signals;
    signals.WatchAll(component, {"HeightChanged", "WidthChanged"});

    component.setSize(70, 20); // width only
    component.resized();       // no change at all
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"HeightChanged(20)", "WidthChanged(70)",
                                                       "HeightChanged(20)", "WidthChanged(70)"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Resized c", "Resized c"}));
    component.setTopLeftPosition(5, 5);
    EXPECT_EQ(log.back(), "Moved c");
}

TEST(SmartComponentLayout, RotationCentreFollowsTheBounds)
{
    SmartComponent parent("p");
    parent.setBounds(0, 0, 200, 200);
    auto child = std::make_unique<SmartComponent>("c");
    child->setBounds(10, 10, 40, 20);
    SmartComponent* rotated = parent.AddSmartChild(std::move(child));
    rotated->SetRotation(90.0f);
    parent.setSize(400, 400);
    // The centre of the new bounds (20, 20, 80, 40) is (60, 40), and stays where it is.
    const juce::Point<float> centre(60.0f, 40.0f);
    EXPECT_EQ(rotated->getBounds(), juce::Rectangle<int>(20, 20, 80, 40));
    const juce::Point<float> mapped = centre.transformedBy(rotated->getTransform());
    EXPECT_NEAR(mapped.x, centre.x, 1e-3);
    EXPECT_NEAR(mapped.y, centre.y, 1e-3);
    rotated->SetRotation(0.0f);
    EXPECT_FALSE(rotated->isTransformed());
}

TEST(SmartComponentLayout, FittingTheWidthToTheTextKeepsItInProportion)
{
    SmartComponent parent("p");
    parent.setBounds(0, 0, 200, 100);
    auto label = std::make_unique<SmartComponent>("label");
    label->setBounds(10, 10, 20, 20);
    SmartComponent* fitted = parent.AddSmartChild(std::move(label));
    parent.addChildComponent(fitted);
    fitted->GetTextLayer().SetFontFace(juce::Font(juce::Font::getDefaultSansSerifFontName(), 14.0f, 0));
    fitted->fitWidthToText = true;
    fitted->paddingForFitToText = 4;

    SignalLog signals;
    signals.WatchAll(*fitted, {"TextChanged", "TextChangedVoid"});
    fitted->SetText("ab");
    const juce::Font font = fitted->GetTextLayer().GetFont();
    const int expected = static_cast<int>(std::ceil(font.getStringWidthFloat(" ab "))) + 8;
    EXPECT_EQ(fitted->getWidth(), expected);
    fitted->SetText("ab"); // unchanged: no signal
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"TextChanged(ab)", "TextChangedVoid()"}));

    parent.setSize(400, 100);
    EXPECT_EQ(fitted->getWidth(), static_cast<int>(2.0 * expected + 0.5));
}

TEST(SmartComponentLayout, BoundsTextNamesTheParent)
{
    SmartComponent parent("p");
    parent.setBounds(0, 0, 200, 100);
    SmartComponent* child = parent.AddSmartChild(std::make_unique<SmartComponent>("c"));
    child->setBounds(0, 0, 100, 40);
    EXPECT_EQ(parent.GetBoundsDebugText(3, 4), "Component p (x:3,y:4)(w:200,h:100)");
    EXPECT_EQ(child->GetBoundsDebugText(0, -2), "Component c (x:0,y:-2)(w:100,h:40)");
    parent.addChildComponent(child);
    EXPECT_EQ(child->GetBoundsDebugText(0, 0), "Component c (x:0,y:0)(w:100,h:40) Parent p (w:200,h:100)");
}

TEST(SmartComponentLayout, SizeFromImageFillsOnlyMissingExtents)
{
    JuceCorvaneLib::Testing::TempFolder folder("sizefromimage");
    {
        juce::Image image(juce::Image::ARGB, 64, 32, true);
        juce::FileOutputStream out(juce::File(folder / "strip.png"));
        ASSERT_TRUE(out.openedOk());
        juce::PNGImageFormat().writeImageToStream(image, out);
    }
    SmartComponent component("c");
    ASSERT_TRUE(component.SetImagePath("bg-image", folder / "strip.png", false));
    component.setBounds(5, 5, 0, 50);
    component.SetSizeFromImage("bg-image");
    EXPECT_EQ(component.getBounds(), juce::Rectangle<int>(5, 5, 64, 50));
    component.SetSizeFromImage("no-such-image");
    EXPECT_EQ(component.getBounds(), juce::Rectangle<int>(5, 5, 64, 50));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
