// The OpenGL-rendered widgets and the blur without a display: frame-buffer sizes, dirty regions,
// what counts as OpenGL content, the knob's bands and the blur's parameters.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/GaussianBlur.h"
#include "jucecorvanelib/src/widgets/BlurableComponent.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponentCachedTexture.h"
#include "jucecorvanelib/src/widgets/OpenGLSlider.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Texture = OpenGLRenderedSmartComponent::CachedTexture;
constexpr float kPi = juce::MathConstants<float>::pi;

TEST(OpenGLWidgets, TheCachedTextureFollowsTheRenderScale)
{
    EXPECT_EQ(Texture::ScaledSize(100, 50, 2.0f), juce::Point<int>(200, 100));
    EXPECT_EQ(Texture::ScaledSize(101, 33, 1.5f), juce::Point<int>(151, 49));
    EXPECT_EQ(Texture::ScaledRectangle({1, 1, 3, 3}, 1.5f), juce::Rectangle<int>(1, 1, 5, 5));
    EXPECT_EQ(Texture::ScaledRectangle({10, 10, 100, 50}, 2.0f), juce::Rectangle<int>(20, 20, 200, 100));
}

TEST(OpenGLWidgets, RepaintsInsideAPanelMarkItsTextureAndReachTheParent)
{
    DeclarativeUI::SmartComponent parent("parent");
    parent.setBounds(0, 0, 300, 200);
    auto* panel = static_cast<OpenGLRenderedSmartComponent*>(
        parent.AddSmartChild(std::make_unique<OpenGLRenderedSmartComponent>("panel")));
    panel->setBounds(20, 30, 100, 50);
    auto made = std::make_unique<DeclarativeUI::SmartComponent>("child");
    made->setBounds(10, 10, 20, 20);
    auto* child = panel->AddSmartChild(std::move(made));
    parent.setVisible(true);
    parent.addAndMakeVisible(panel);
    panel->addAndMakeVisible(child);
    EXPECT_TRUE(panel->IsRenderedWithinParentContext());
    EXPECT_FALSE(panel->HasChildRenderedWithinParentContext()) << "its content is software-painted";
    ASSERT_EQ(panel->GetCachedTexture(), nullptr);

    // Recording what reaches the parent shows that the repaint goes on beyond the texture.
    struct Recorder : juce::CachedComponentImage
    {
        juce::RectangleList<int> areas;
        void paint(juce::Graphics&) override {}
        bool invalidateAll() override { return true; }
        bool invalidate(const juce::Rectangle<int>& area) override
        {
            areas.add(area);
            return true;
        }
        void releaseResources() override {}
    };
    auto* recorder = new Recorder;
    parent.setCachedComponentImage(recorder);

    panel->OnOpenGLContextCreated();
    Texture* texture = panel->GetCachedTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(panel->getCachedComponentImage(), texture);
    panel->ApplyChildLayout();
    EXPECT_EQ(texture->GetDirtyRegion().getBounds(), juce::Rectangle<int>(0, 0, 100, 50));

    recorder->areas.clear();
    child->repaint(2, 3, 4, 5);
    EXPECT_TRUE(recorder->areas.containsRectangle({32, 43, 4, 5})) << recorder->areas.getBounds().toString();

    panel->setSize(0, 50);
    texture->invalidateAll();
    EXPECT_TRUE(texture->GetDirtyRegion().isEmpty()) << "an empty component has nothing to repaint";

    panel->OnOpenGLContextClosing();
    EXPECT_EQ(panel->GetCachedTexture(), nullptr);
    EXPECT_EQ(panel->getCachedComponentImage(), nullptr);
}

TEST(OpenGLWidgets, ABlurableComponentAsksItsChildrenShownOrNot)
{
    BlurableComponent alone("alone");
    EXPECT_TRUE(alone.HasChildRenderedWithinParentContext());

    BlurableComponent withPlain("with-plain");
    withPlain.AddSmartChild(std::make_unique<DeclarativeUI::SmartComponent>("plain"));
    EXPECT_FALSE(withPlain.HasChildRenderedWithinParentContext());

    BlurableComponent withHidden("with-hidden");
    auto* inner = withHidden.AddSmartChild(std::make_unique<BlurableComponent>("inner"));
    inner->setVisible(false);
    EXPECT_TRUE(withHidden.HasChildRenderedWithinParentContext());
}

TEST(OpenGLWidgets, TheKnobShowsItsValueSnappedAndMirrored)
{
    struct Case
    {
        OpenGLSlider::Reading reading;
        float shown;
    };
    const Case cases[] = {
        {{0.3f, 0, 0, false}, 0.3f},  {{0.3f, 0, 0, true}, 0.7f},  {{0.5f, 3, 3, false}, 0.5f},
        {{0.99f, 3, 3, false}, 1.0f}, {{0.2f, 3, 3, false}, 0.0f}, {{0.9f, 0, 3, false}, 0.0f},
        {{0.9f, 5, 1, false}, 0.0f},  {{0.9f, 5, 1, true}, 1.0f},  {{0.7f, 5, 5, false}, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OpenGLSlider::DisplayedValue(c.reading), c.shown)
            << c.reading.value << " steps " << c.reading.parameterSteps << "/" << c.reading.sliderSteps;
}

TEST(OpenGLWidgets, TheKnobDrawsItsBandsByKind)
{
    const juce::Colour disc(0xff20a0ffu);
    OpenGLSlider::Reading middle{0.5f, 3, 3, false};
    const auto bipolar = OpenGLSlider::Bands(128, middle, disc, true);
    // Ring, gap sector, two end dots, the centre dot and the pointer: no value arc at the middle.
    ASSERT_EQ(bipolar.size(), 6u);
    EXPECT_FLOAT_EQ(bipolar[4].centre.y, 5.0f);
    EXPECT_FLOAT_EQ(bipolar[5].start, 1.5f * kPi - 0.5f * kPi / 25.0f);

    const auto unipolar = OpenGLSlider::Bands(128, {0.25f}, disc, false);
    ASSERT_EQ(unipolar.size(), 7u);
    EXPECT_FLOAT_EQ(unipolar[4].start, 2.0f * kPi / 3.0f);
    EXPECT_FLOAT_EQ(unipolar[4].end, 0.25f * 5.0f * kPi / 3.0f + 2.0f * kPi / 3.0f);
    EXPECT_EQ(unipolar[4].colourB, disc.interpolatedWith(juce::Colour(0xff252525u), 0.7f));
    EXPECT_FLOAT_EQ(unipolar[0].radiusA, 25.0f);
    EXPECT_FLOAT_EQ(unipolar[0].radiusB, 47.0f);
    EXPECT_EQ(unipolar[0].colourA.getARGB(), 0xff252525u);

    const auto below = OpenGLSlider::Bands(128, {0.25f}, disc, true);
    ASSERT_EQ(below.size(), 8u);
    EXPECT_FLOAT_EQ(below[5].end, 1.5f * kPi) << "below the middle the arc runs up to it";

    // A MIDI-learn overlay tints the base halfway towards its opaque colour.
    OpenGLSlider::Reading learning{0.25f};
    learning.midiLearnColour = 0x80ff0000u;
    const auto tinted = OpenGLSlider::Bands(128, learning, disc, false);
    EXPECT_EQ(tinted[0].colourA, juce::Colour(0xff252525u).interpolatedWith(juce::Colour(0xffff0000u), 0.5f));

    OpenGLSlider knob("knob");
    EXPECT_TRUE(knob.IsRenderedWithinParentContext());
    EXPECT_EQ(knob.discColour, 0u) << "without disc_color the disc is transparent black";
    EXPECT_FALSE(knob.bipolar);

    // Bound to a parameter, the knob reads it instead of the reading set from outside.
    DeclarativeUI::Testing::FakeGenerator generator;
    generator.Parameter(5).value = 0.25f;
    generator.Parameter(5).items = {"a", "b", "c"};
    ISliderAttribute settings;
    settings.reverse = true;
    const std::vector<std::uint32_t> ids{5};
    OpenGLSlider bound("bound", settings, &generator, &ids);
    bound.SetReading(OpenGLSlider::Reading{0.9f});
    const OpenGLSlider::Reading read = bound.Read();
    EXPECT_FLOAT_EQ(read.value, 0.25f);
    EXPECT_EQ(read.parameterSteps, 3);
    EXPECT_TRUE(read.inverted);
    EXPECT_EQ(read.midiLearnColour, 0x00FFFFFFu);
}

TEST(OpenGLWidgets, TheBlurFollowsTheUIScaleAndTheAreaSize)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(1.5f);
    OpenGLGraphicalUtility::GaussianBlur blur(8.0f, 2.0f);
    EXPECT_FLOAT_EQ(blur.GetScaledSigma(context), 12.0f);
    EXPECT_EQ(OpenGLGraphicalUtility::GaussianBlur::FrameBufferSize({3.2f, 0, 150.7f, 100.9f}),
              juce::Point<int>(150, 100));
    // Without a context nothing is made.
    blur.Apply(nullptr, {0, 0, 10, 10}, [] {});
    EXPECT_EQ(blur.GetFirstFrameBuffer(), nullptr);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
