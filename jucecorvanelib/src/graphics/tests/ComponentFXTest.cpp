// Component effects on a small owner: the effect attributes of layouts and their errors, the
// stack that a layout declares, painting bounds, copies between components, the cached image and
// its lifetime, the drawing routes, and the stateful colours.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/ComponentDropShadow.h"
#include "jucecorvanelib/src/graphics/ComponentDualInnerShadow.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/ComponentInnerShadow.h"
#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "jucecorvanelib/src/graphics/StatefulColour.h"
#include "jucecorvanelib/src/graphics/tests/RecordingContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Corvane::Testing::LogCapture;
using DeclarativeUI::Testing::ErrorOf;
using Layer = IComponentFX::Layer;
using ::testing::StartsWith;

// The owner the effects ask: a component with a skin, a context and a forced hover flag.
class TestOwner : public juce::Component, public IComponentFXOwner
{
public:
    TestOwner()
    {
        skin.SetContext(&context);
        setBounds(10, 20, 100, 40);
    }
    DrawableShape GetFXOutline() const override { return skin.GetShape(); }
    DrawableShape GetFXInnerOutline() const override { return skin.GetInnerShape(); }
    float GetFXUIScale() const override { return skin.GetUIScale(); }
    juce::Component& GetFXComponent() override { return *this; }
    const juce::Component& GetFXComponent() const override { return *this; }
    bool IsFXOwnerHovered() const override { return hovered; }
    std::unique_ptr<ComponentFXStack>& GetFXStack() override { return stack; }
    void resized() override { skin.SetBounds(getLocalBounds().toFloat()); }

    // Reads the effects of one element as the smart component's attribute reader does.
    void Load(const std::string& attributes)
    {
        document = DeclarativeUI::Testing::Parse("<w " + attributes + "/>");
        if (auto loaded = ComponentFXStack::CreateFromXML(this, document->root, nullptr, shared))
            stack = std::move(loaded);
    }
    IComponentFX& Effect(std::size_t index) { return *stack->GetEffects().at(index); }

    DeclarativeUI::CorvaneContext context;
    CvDrawable skin{"w"};
    bool hovered = false;
    std::unique_ptr<XmlDocument> document;
    DeclarativeUI::Testing::TestShared shared;
    std::unique_ptr<ComponentFXStack> stack;
};

// An effect kind the stack does not know how to copy.
class GlowEffect : public IComponentFX
{
public:
    explicit GlowEffect(IComponentFXOwner* owner) : IComponentFX(owner, Layer::OverChildren) {}
    juce::Rectangle<int> GetBounds() const override { return {}; }
    std::string GetName() const override { return "glow"; }
    void Draw(juce::Graphics&) const override {}
    void CopyToImpl(IComponentFX&) const override {}
};

TEST(EffectAttributes, ShadowRecordReadsItsFourAttributes)
{
    auto document = DeclarativeUI::Testing::Parse(
        R"(<w p-shadow="1" p-shadow-color="#80112233" p-shadow-radius="R*2" p-shadow-offset="3,R-4"/>)");
    DeclarativeUI::Testing::TestShared shared;
    shared.numericConstants["R"] = 1.5;
    ShadowEffect shadow;
    shadow.enabled = false;
    shadow.ReadAttributes(document->root, nullptr, shared, "p-");
    EXPECT_TRUE(shadow.enabled);
    EXPECT_EQ(shadow.colour.getARGB(), 0x80112233u);
    EXPECT_FLOAT_EQ(shadow.radius, 3.0f);
    EXPECT_EQ(shadow.offset, juce::Point<int>(3, -2)); // truncated toward zero

    // Absent attributes: disabled, the rest unchanged.
    ShadowEffect kept = shadow;
    kept.ReadAttributes(document->root, nullptr, shared, "q-");
    EXPECT_FALSE(kept.enabled);
    EXPECT_EQ(kept.colour, shadow.colour);
    EXPECT_EQ(kept.offset, shadow.offset);
}

struct OffsetCase
{
    const char* offset;
    const char* error;
};

TEST(EffectAttributes, OffsetsMustBeTwoNumbers)
{
    const OffsetCase cases[] = {
        {"1,2,3", "[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using \"1,2,3\"."},
        {"5", "[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using \"5\"."},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        auto document =
            DeclarativeUI::Testing::Parse(std::string(R"(<w shadow-offset=")") + c.offset + R"("/>)");
        DeclarativeUI::Testing::TestShared shared;
        ShadowEffect shadow;
        shadow.offset = {7, 8};
        if (c.error != nullptr)
        {
            EXPECT_EQ(ErrorOf([&] { shadow.ReadAttributes(document->root, nullptr, shared, ""); }), c.error);
            continue;
        }
        shadow.ReadAttributes(document->root, nullptr, shared, "");
        EXPECT_EQ(shadow.offset, juce::Point<int>(7, 8));
    }
}

TEST(EffectStack, LayoutDeclaresNumberedEffects)
{
    TestOwner none;
    none.Load(R"(fx2="drop-shadow")");
    EXPECT_EQ(none.stack, nullptr);

    TestOwner gap;
    gap.Load(R"(fx1="drop-shadow" fx3="inner-shadow")");
    ASSERT_NE(gap.stack, nullptr);
    EXPECT_EQ(gap.stack->GetEffects().size(), 1u);

    TestOwner all;
    all.Load(
        R"(fx1="drop-shadow" fx1-drop-shadow="false" fx1-drop-shadow-allow-approximation="false" )"
        R"(fx2="inner-shadow" fx2-inner-shadow-over-children="true" fx2-use-cache="0" )"
        R"(fx3="dual-inner-shadow" fx3-dual-inner-shadow-color="#FF00FF00" fx3-dual-inner-shadow-radius="3" )"
        R"(fx3-dual-inner-shadow-offset="1,2" fx3-on="false")");
    ASSERT_EQ(all.stack->GetEffects().size(), 3u);
    const auto& drop = dynamic_cast<const ComponentDropShadow&>(all.Effect(0));
    EXPECT_TRUE(drop.GetShadow().enabled); // always on in a stack
    EXPECT_FALSE(drop.GetShadow().inner);
    EXPECT_FALSE(drop.GetAllowApproximation());
    EXPECT_EQ(drop.GetLayer(), Layer::BehindContent);
    EXPECT_EQ(drop.GetBounds(), juce::Rectangle<int>(10, 20, 100, 40)); // radius 0

    const auto& inner = dynamic_cast<const ComponentInnerShadow&>(all.Effect(1));
    EXPECT_TRUE(inner.GetShadow().inner);
    EXPECT_EQ(inner.GetLayer(), Layer::OverChildren);
    EXPECT_FALSE(inner.GetUseCache());
    EXPECT_TRUE(inner.IsEnabled());

    const auto& dual = dynamic_cast<const ComponentDualInnerShadow&>(all.Effect(2));
    EXPECT_EQ(dual.GetLayer(), Layer::OverContent);
    EXPECT_FALSE(dual.IsEnabled());
    EXPECT_TRUE(dual.GetOuterOutlineShadow().inner);
    EXPECT_FALSE(dual.GetInnerOutlineShadow().inner);
    for (const ShadowEffect* shadow : {&dual.GetOuterOutlineShadow(), &dual.GetInnerOutlineShadow()})
    {
        EXPECT_TRUE(shadow->enabled);
        EXPECT_EQ(shadow->colour.getARGB(), 0xFF00FF00u);
        EXPECT_FLOAT_EQ(shadow->radius, 3.0f);
        EXPECT_EQ(shadow->offset, juce::Point<int>(1, 2));
    }
}

TEST(EffectStack, UnknownTypesAreRefusedAndTheOldStackStays)
{
    TestOwner owner;
    owner.Load(R"(fx1="drop-shadow")");
    ComponentFXStack* before = owner.stack.get();
    EXPECT_EQ(ErrorOf([&] { owner.Load(R"(fx1="inner-shadow" fx2="bogus")"); }),
              "[ComponentFXStack] Unknown fx type : bogus");
    EXPECT_EQ(owner.stack.get(), before);
    owner.Load(R"(title="no effects")");
    EXPECT_EQ(owner.stack.get(), before);
}

TEST(EffectBounds, DropShadowGrowsByTheRoundedRadiusAndMovesByTheOffset)
{
    TestOwner owner;
    owner.Load(R"(fx1="drop-shadow" fx1-drop-shadow-radius="2.5" fx1-drop-shadow-offset="4,-3")");
    EXPECT_EQ(owner.Effect(0).GetBounds(), juce::Rectangle<int>(11, 14, 106, 46));

    owner.context.SetUIScale(1.5f);
    owner.Load(R"(fx1="drop-shadow" fx1-drop-shadow-radius="2" fx1-drop-shadow-offset="3,-2")");
    EXPECT_EQ(owner.Effect(0).GetBounds(), juce::Rectangle<int>(10 - 3 + 4, 20 - 3 - 3, 106, 46));

    owner.Load(R"(fx1="inner-shadow" fx1-inner-shadow-radius="9" fx1-inner-shadow-offset="5,5")");
    EXPECT_EQ(owner.Effect(0).GetBounds(), owner.getBounds());
}

TEST(EffectCopies, CopiesAppendAndUnknownKindsAreSkipped)
{
    TestOwner source;
    source.Load(R"(fx1="drop-shadow" fx1-drop-shadow-radius="6" fx1-use-cache="false" )"
                R"(fx2="dual-inner-shadow" fx2-dual-inner-shadow-over-children="true" fx2-on="false")");
    source.stack->Add(std::make_unique<GlowEffect>(&source));

    TestOwner target;
    target.Load(R"(fx1="inner-shadow")");
    LogCapture log;
    source.stack->CopyTo(&target);
    EXPECT_EQ(log.Count("Trying to copy unknown FX type :glow. Maybe you forgot to add it to the "
                        "ComponentFXStack::CopyTo() method."),
              1);
    ASSERT_EQ(target.stack->GetEffects().size(), 3u);
    EXPECT_EQ(target.Effect(0).GetName(), "inner-shadow");
    const auto& drop = dynamic_cast<const ComponentDropShadow&>(target.Effect(1));
    EXPECT_EQ(drop.GetOwner(), &target);
    EXPECT_FLOAT_EQ(drop.GetShadow().radius, 6.0f);
    EXPECT_FALSE(drop.GetUseCache());
    const auto& dual = dynamic_cast<const ComponentDualInnerShadow&>(target.Effect(2));
    EXPECT_EQ(dual.GetLayer(), Layer::OverChildren);
    EXPECT_FALSE(dual.IsEnabled());

    source.stack->CopyTo(&target);
    EXPECT_EQ(target.stack->GetEffects().size(), 5u);

    // A stack copied onto a component without one gives it one.
    TestOwner empty;
    source.stack->CopyTo(&empty);
    EXPECT_EQ(empty.stack->GetEffects().size(), 2u);

    // Kind-specific fields go only into an effect of the same kind.
    log.Clear();
    source.Effect(0).CopyToImpl(target.Effect(0));
    EXPECT_EQ(
        log.Count(
            "Trying to copy an ComponentDropShadow into a component FX that is not a ComponentDropShadow."),
        1);
}

// Counts the paints that reach an effect.
class CountingEffect : public ComponentDropShadow
{
public:
    explicit CountingEffect(IComponentFXOwner* owner)
        : ComponentDropShadow(owner, Layer::BehindContent, {}, true)
    {
    }
    void Draw(juce::Graphics& g) const override
    {
        ++draws;
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, 4, 4);
    }
    mutable int draws = 0;
};

TEST(EffectCache, ImageIsRebuiltAfterTheOwnerMovesOrTheFlagsChange)
{
    TestOwner owner;
    CountingEffect effect(&owner);
    juce::Image target(juce::Image::ARGB, 120, 60, true);
    juce::Graphics g(target);
    const juce::Rectangle<int> area(-5, -5, 110, 50);

    effect.DrawCached(g, area);
    effect.DrawCached(g, area);
    EXPECT_EQ(effect.draws, 1);
    EXPECT_EQ(effect.GetCachedImage().getBounds(), juce::Rectangle<int>(0, 0, 110, 50));
    // The area's corner maps to the image's origin and back.
    EXPECT_EQ(target.getPixelAt(1, 1), juce::Colours::red);
    EXPECT_EQ(target.getPixelAt(5, 5), juce::Colour(0x00000000u));

    owner.setTopLeftPosition(30, 30);
    EXPECT_FALSE(effect.GetCachedImage().isValid());
    effect.DrawCached(g, area);
    EXPECT_EQ(effect.draws, 2);

    owner.setSize(80, 30);
    effect.SetUseCache(true);
    effect.DrawCached(g, area);
    EXPECT_EQ(effect.draws, 3);

    effect.SetEnabled(false);
    effect.DrawCached(g, area);
    EXPECT_EQ(effect.draws, 3);
    effect.SetEnabled(true);
    EXPECT_FALSE(effect.GetCachedImage().isValid());

    effect.SetUseCache(false);
    effect.DrawCached(g, area);
    effect.DrawCached(g, area);
    EXPECT_EQ(effect.draws, 5);
    owner.setTopLeftPosition(0, 0); // no cache: nothing to drop, nothing breaks
}

struct RouteCase
{
    const char* name;
    float radius;
    float scale;
    std::uint32_t colour;
    bool rounded;
    bool approximate;
    std::size_t images;    // masks drawn by the path route
    std::size_t gradients; // sections filled by the rectangle route
};

TEST(EffectDrawing, RouteFollowsTheOutlineAndTheApproximationFlag)
{
    const RouteCase cases[] = {
        {"radius below one pixel", 0.6f, 1.0f, 0xFF000000u, false, true, 0, 0},
        {"radius scaled to one pixel", 0.6f, 2.0f, 0xFF000000u, false, false, 1, 0},
        {"transparent colour", 5.0f, 1.0f, 0x00000000u, false, true, 0, 0},
        {"rectangle approximated", 5.0f, 1.0f, 0xFF000000u, false, true, 0, 8},
        {"rectangle exact", 5.0f, 1.0f, 0xFF000000u, false, false, 1, 0},
        {"rounded outline is a path", 5.0f, 1.0f, 0xFF000000u, true, true, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestOwner owner;
        owner.context.SetUIScale(c.scale);
        if (c.rounded)
        {
            owner.skin.SetRoundedCornersSize(6);
            owner.skin.SetRoundedCorners(CvDrawable::kAllSides);
        }
        ShadowEffect shadow;
        shadow.radius = c.radius;
        shadow.colour = juce::Colour(c.colour);
        ComponentDropShadow effect(&owner, Layer::BehindContent, shadow, c.approximate);
        juce::Image image(juce::Image::ARGB, 160, 100, true);
        Testing::RecordingContext context(image);
        {
            juce::Graphics g(context);
            g.setOrigin({30, 30});
            effect.Draw(g);
        }
        EXPECT_EQ(context.images.size(), c.images);
        std::size_t gradients = 0;
        for (const auto& rect : context.rects)
            gradients += rect.fill.isGradient() ? 1 : 0;
        EXPECT_EQ(gradients, c.gradients);
    }
}

TEST(EffectDrawing, EmptyOutlinesShowNothing)
{
    for (const bool rounded : {false, true})
    {
        SCOPED_TRACE(rounded);
        TestOwner owner;
        owner.setSize(0, 0);
        owner.skin.SetRoundedCornersSize(4);
        owner.skin.SetRoundedCorners(rounded ? CvDrawable::kAllSides : 0);
        ShadowEffect shadow;
        shadow.radius = 5;
        ComponentDropShadow effect(&owner, Layer::BehindContent, shadow, true);
        juce::Image image(juce::Image::ARGB, 50, 50, true);
        {
            juce::Graphics g(image);
            g.setOrigin({20, 20});
            effect.Draw(g);
        }
        int painted = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                painted += image.getPixelAt(x, y).getAlpha() != 0 ? 1 : 0;
        EXPECT_EQ(painted, 0);
    }
}

TEST(StatefulColours, DisabledBeforeHoveredBeforePlain)
{
    auto document = DeclarativeUI::Testing::Parse(
        R"(<w knob-color="#FF0000" hover-knob-color="#00FF00" disable-knob-color="#0000FF"/>)");
    DeclarativeUI::Testing::TestShared shared;
    juce::Component parent;
    TestOwner owner;
    parent.addAndMakeVisible(owner);
    StatefulColour colour;
    colour.ReadAttributes("knob-color", document->root, nullptr, shared, &owner);

    EXPECT_EQ(colour.GetCurrentColour(), juce::Colour(0xFFFF0000u));
    owner.hovered = true;
    EXPECT_EQ(colour.GetCurrentColour(), juce::Colour(0xFF00FF00u));
    parent.setEnabled(false);
    EXPECT_EQ(colour.GetCurrentColour(), juce::Colour(0xFF0000FFu));

    // Without variants the plain colour answers in every state; an absent name keeps it.
    StatefulColour plain;
    plain.colour = juce::Colours::orange;
    plain.ReadAttributes("other-color", document->root, nullptr, shared, &owner);
    EXPECT_EQ(plain.GetCurrentColour(), juce::Colours::orange);
    parent.removeChildComponent(&owner);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
