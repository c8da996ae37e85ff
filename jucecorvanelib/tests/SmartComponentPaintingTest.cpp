// Painting of smart components into images, without a display; each image is kept in the
// artefact folder (smartcomponent-*.png) for a look by eye.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvanelib/src/graphics/ComponentDropShadow.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using JuceCorvaneLib::Testing::ExpectPixels;
using JuceCorvaneLib::Testing::SaveImage;

constexpr juce::uint32 kWhite = 0xFFFFFFFFu;
constexpr juce::uint32 kGrey = 0xFF808080u;
constexpr juce::uint32 kBlue = 0xFF2050C0u;
constexpr juce::uint32 kGreen = 0xFF30A040u;
constexpr juce::uint32 kRed = 0xFFC03030u;

juce::Image Paint(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

SmartComponent* AddChild(SmartComponent& parent, const std::string& name, juce::Rectangle<int> bounds,
                         juce::uint32 colour)
{
    auto* child = parent.AddSmartChild(std::make_unique<SmartComponent>(name));
    parent.addAndMakeVisible(child);
    child->setBounds(bounds);
    child->GetBackground().SetColour(juce::Colour(colour));
    return child;
}

TEST(SmartComponentPainting, ExcludedRegionStaysUnpaintedUnderAndOverTheChildren)
{
    SmartComponent component("c");
    component.setBounds(0, 0, 100, 40);
    component.GetBackground().SetColour(juce::Colour(kGrey));
    component.excludedRegion = {0.25f, 0.25f, 0.5f, 0.5f};
    component.debugHighlight = true; // paints over the children
    AddChild(component, "child", {0, 0, 20, 40}, kBlue);
    const juce::Image image = Paint(component);
    SaveImage(image, "smartcomponent-excluded-region");

    const juce::Rectangle<int> hole(25, 10, 50, 20);
    for (const auto& p :
         {hole.getTopLeft(), hole.getBottomRight() - juce::Point<int>(1, 1), hole.getCentre()})
        EXPECT_EQ(image.getPixelAt(p.x, p.y).getAlpha(), 0) << p.toString();
    // Around the hole: the background and the child, each under the highlight.
    for (const auto& p : {juce::Point<int>(24, 20), juce::Point<int>(75, 20), juce::Point<int>(50, 9)})
        EXPECT_EQ(image.getPixelAt(p.x, p.y).getAlpha(), 255) << p.toString();
    EXPECT_NE(image.getPixelAt(10, 20).getARGB(), image.getPixelAt(90, 20).getARGB());
}

TEST(SmartComponentPainting, DebugHighlightFillsAndStrokes)
{
    SmartComponent component("c");
    component.setBounds(0, 0, 100, 40);
    component.debugHighlight = true;
    const juce::Image image = Paint(component);
    SaveImage(image, "smartcomponent-debug-highlight");
    ExpectPixels(image, {{50, 20, 0x33FF0000u}, {0, 20, 0xFFFF0000u}});
    // The stroke, opaque red up to the edge's anti-aliasing.
    for (const auto& p : {juce::Point<int>(50, 0), juce::Point<int>(99, 20), juce::Point<int>(50, 39)})
    {
        const juce::Colour pixel = image.getPixelAt(p.x, p.y);
        EXPECT_EQ(pixel.withAlpha(1.0f).getARGB(), 0xFFFF0000u) << p.toString();
        EXPECT_GE(pixel.getAlpha(), 250) << p.toString();
    }
    EXPECT_EQ(image.getPixelAt(3, 20).getARGB(), 0x33FF0000u); // the stroke is 3 wide at most
}

TEST(SmartComponentPainting, AChildsDropShadowShowsBeyondItsBounds)
{
    SmartComponent parent("parent");
    parent.setBounds(0, 0, 200, 120);
    parent.GetBackground().SetColour(juce::Colour(kWhite));
    SmartComponent* child = AddChild(parent, "child", {50, 30, 60, 40}, kBlue);
    ShadowEffect shadow;
    shadow.colour = juce::Colour(0xFF000000u);
    shadow.radius = 8.0f;
    shadow.offset = {6, 6};
    child->GetFXStack() = std::make_unique<ComponentFXStack>();
    child->GetFXStack()->Add(
        std::make_unique<ComponentDropShadow>(child, IComponentFX::Layer::BehindContent, shadow, false));
    EXPECT_FALSE(child->getBounds().contains(child->GetPaintingBounds()));

    const juce::Image image = Paint(parent);
    SaveImage(image, "smartcomponent-child-shadow");
    EXPECT_EQ(image.getPixelAt(80, 50).getARGB(), kBlue);
    EXPECT_EQ(image.getPixelAt(190, 110).getARGB(), kWhite);
    // Right of and below the child, inside the shadow's reach: darker than the background.
    for (const auto& p : {juce::Point<int>(113, 55), juce::Point<int>(80, 73), juce::Point<int>(113, 73)})
        EXPECT_LT(image.getPixelAt(p.x, p.y).getBrightness(), 0.9f) << p.toString();
}

TEST(SmartComponentPainting, ClipChildrenCutsThemToTheRoundedOutline)
{
    SmartComponent parent("parent");
    parent.setBounds(0, 0, 100, 100);
    parent.GetBackground().SetColour(juce::Colour(kGrey));
    parent.SetRoundedCornersSize(30.0f);
    parent.SetRoundedCorners(CvDrawable::kAllSides);
    parent.UpdateDrawableBounds();
    parent.clipChildren = true;
    SmartComponent* child = AddChild(parent, "child", {0, 0, 100, 100}, kGreen);
    AddChild(*child, "grandchild", {0, 0, 20, 20}, kRed); // clipped through two levels

    const juce::Image image = Paint(parent);
    SaveImage(image, "smartcomponent-clip-children");
    EXPECT_EQ(image.getPixelAt(50, 50).getARGB(), kGreen);
    EXPECT_EQ(image.getPixelAt(15, 15).getARGB(), kRed);
    for (const auto& p :
         {juce::Point<int>(1, 1), juce::Point<int>(98, 1), juce::Point<int>(1, 98), juce::Point<int>(98, 98)})
        EXPECT_EQ(image.getPixelAt(p.x, p.y).getAlpha(), 0) << p.toString();

    parent.clipChildren = false;
    EXPECT_EQ(Paint(parent).getPixelAt(1, 1).getARGB(), kRed);
}

// Normal, hover, disabled and custom-state skins side by side, at UI scale 1 and 2.
TEST(SmartComponentPainting, StateSkinsSideBySide)
{
    for (const float scale : {1.0f, 2.0f})
    {
        CorvaneContext context;
        context.SetUIScale(scale);
        SmartComponent strip("strip");
        strip.SetContext(&context);
        const int w = static_cast<int>(90 * scale);
        const int h = static_cast<int>(40 * scale);
        strip.setBounds(0, 0, 4 * w + 5 * 10, h + 20);
        strip.GetBackground().SetColour(juce::Colour(kWhite));
        const char* names[] = {"normal", "hover", "disabled", "active"};
        std::vector<SmartComponent*> skins;
        for (int i = 0; i < 4; ++i)
        {
            SmartComponent* c = AddChild(strip, names[i], {10 + i * (w + 10), 10, w, h}, kGrey);
            c->InitOpenGLRendering();
            c->SetRoundedCornersSize(8.0f * scale); // lengths are set in pixels
            c->SetRoundedCorners(CvDrawable::kAllSides);
            c->SetBorderEnabled(true);
            c->GetBorder().SetColour(juce::Colour(0xFF202020u));
            c->GetBorder().SetThickness(2.0f * scale);
            c->SetText(names[i]);
            c->GetTextLayer().SetTextColour(juce::Colour(0xFF000000u));
            c->GetHoverDrawable().GetBackground().SetColour(juce::Colour(kBlue));
            c->GetDisabledDrawable().GetBackground().SetColour(juce::Colour(kRed));
            c->AddCustomState("active").normal.GetBackground().SetColour(juce::Colour(kGreen));
            c->UpdateDrawableBounds();
            skins.push_back(c);
        }
        skins[1]->forcedHover = true;
        skins[2]->setEnabled(false);
        skins[3]->SetCurrentCustomState("active");

        const juce::Image image = Paint(strip);
        SaveImage(image, scale == 1.0f ? "smartcomponent-state-skins" : "smartcomponent-state-skins-x2");
        const juce::uint32 expected[] = {kGrey, kBlue, kRed, kGreen};
        for (int i = 0; i < 4; ++i)
        {
            const juce::Rectangle<int> b = skins[static_cast<size_t>(i)]->getBounds();
            EXPECT_EQ(image.getPixelAt(b.getX() + 6 * static_cast<int>(scale), b.getCentreY()).getARGB(),
                      expected[i])
                << names[i] << " at scale " << scale;
            EXPECT_EQ(image.getPixelAt(b.getX() + 1, b.getY() + 1).getARGB(), kWhite)
                << "rounded " << names[i];
        }
    }
}

TEST(SmartComponentPainting, BackgroundImagesKeepTheirScaledMarginsAndTint)
{
    JuceCorvaneLib::Testing::TempFolder folder("bgimage");
    {
        juce::Image red(juce::Image::ARGB, 8, 8, false);
        red.clear(red.getBounds(), juce::Colour(kRed));
        juce::FileOutputStream out(juce::File(folder / "red.png"));
        ASSERT_TRUE(out.openedOk());
        juce::PNGImageFormat().writeImageToStream(red, out);
    }
    juce::File(folder / "mark.svg")
        .replaceWithText("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                         "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/></svg>");

    CorvaneContext context;
    context.SetUIScale(2.0f);
    SmartComponent bitmap("bitmap");
    bitmap.SetContext(&context);
    bitmap.setBounds(0, 0, 100, 60);
    bitmap.bgImageMarginX = 3.0f;
    bitmap.bgImageMarginY = 3.0f;
    ASSERT_TRUE(bitmap.SetImagePath("bg-image", folder / "red.png", false));
    const juce::Image margins = Paint(bitmap);
    SaveImage(margins, "smartcomponent-bg-image-margins");
    // Margins of 3 at scale 2 inset the image by 12 on every side.
    ExpectPixels(margins, {{11, 30, 0u},
                           {13, 30, kRed},
                           {86, 30, kRed},
                           {88, 30, 0u},
                           {50, 11, 0u},
                           {50, 13, kRed},
                           {50, 46, kRed},
                           {50, 48, 0u}});

    SmartComponent vector("vector");
    vector.setBounds(0, 0, 40, 40);
    vector.GetTextLayer().SetTextColour(juce::Colour(kGreen));
    ASSERT_TRUE(vector.SetImagePath("bg-image", folder / "mark.svg", false));
    EXPECT_EQ(Paint(vector).getPixelAt(20, 20).getARGB(), kGreen);
    // The cached drawable itself stays black.
    vector.GetTextLayer().SetTextColour(juce::Colour(kBlue));
    EXPECT_EQ(Paint(vector).getPixelAt(20, 20).getARGB(), kBlue);
}

TEST(SmartComponentPainting, EffectSlotsNumberTheEffectsFromOne)
{
    SmartComponent component("c");
    component.setBounds(20, 20, 40, 40);
    ShadowEffect shadow;
    shadow.radius = 4.0f;
    component.GetFXStack() = std::make_unique<ComponentFXStack>();
    for (int i = 0; i < 2; ++i)
        component.GetFXStack()->Add(std::make_unique<ComponentDropShadow>(
            &component, IComponentFX::Layer::BehindContent, shadow, false));
    for (const char* name : {"ActivateComponentFX_0", "ActivateComponentFX_3", "ActivateComponentFX_01"})
        EXPECT_EQ(Testing::SlotKind(component, name), static_cast<SignalType>(-1)) << name;
    EXPECT_EQ(Testing::SlotKind(component, "ActivateComponentFX_1"), e_void_int);
    Testing::CallSlot<void(int)>(component, "ActivateComponentFX_2", 0);
    EXPECT_TRUE(component.GetFXStack()->GetEffects()[0]->IsEnabled());
    EXPECT_FALSE(component.GetFXStack()->GetEffects()[1]->IsEnabled());
    Testing::CallSlot<void(int)>(component, "ActivateComponentFX_2", 1);
    EXPECT_TRUE(component.GetFXStack()->GetEffects()[1]->IsEnabled());

    // The painting bounds take in the effects' extents; a painting area of zero width does not
    // count.
    component.paintingArea = {0.0, 0.0, 0.0, 1.0};
    EXPECT_TRUE(component.GetPaintingBounds().contains(component.getBounds().expanded(2)));
    component.GetFXStack().reset();
    EXPECT_EQ(component.GetPaintingBounds(), component.getBounds());
    component.paintingArea = {0.5, 0.25, 0.5, 0.5};
    EXPECT_EQ(component.GetPaintingBounds(), juce::Rectangle<int>(40, 30, 20, 20));
}

TEST(SmartComponentPainting, OverComponentPaintsItsSkinOverTheChildren)
{
    SmartComponentOver frame("frame");
    frame.setBounds(0, 0, 60, 60);
    frame.GetBackground().SetColour(juce::Colour(0x80FF0000u));
    AddChild(frame, "child", {0, 0, 60, 60}, kBlue);
    const juce::Image image = Paint(frame);
    const juce::Colour pixel = image.getPixelAt(30, 30);
    EXPECT_GT(pixel.getRed(), 100);
    EXPECT_GT(pixel.getBlue(), 50);
}

TEST(SmartComponentPainting, NothingPaintsItselfInsideAFrozenAncestor)
{
    SmartComponent component("c");
    component.setBounds(0, 0, 40, 40);
    component.GetBackground().SetColour(juce::Colour(kGreen));
    SmartComponent* child = AddChild(component, "child", {0, 0, 20, 20}, kRed);
    component.frozenInImage = true;
    const juce::Image frozen = Paint(component);
    EXPECT_TRUE(child->ancestorFrozen);
    EXPECT_TRUE(child->IsInBufferedImage());
    EXPECT_EQ(frozen.getPixelAt(10, 10).getAlpha(), 0); // no image was rendered yet

    component.frozenInImage = false;
    const juce::Image live = Paint(component);
    EXPECT_FALSE(child->ancestorFrozen);
    EXPECT_EQ(live.getPixelAt(10, 10).getARGB(), kRed);
    EXPECT_EQ(live.getPixelAt(30, 30).getARGB(), kGreen);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
