// The level meters: the position law, the ballistics of the meter base and of the stand-alone
// image meter, the soft meter's bands, glow and repaint rule, and the image meters' frames and
// peak strips, all made from layout elements through the component factory.

#include "jucecorvanelib/src/widgets/VuMeter.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/widgets/ImageVuMeter.h"
#include "jucecorvanelib/src/widgets/SoftVuMeter.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::CallSlot;

bool Near(juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance && a.getAlpha() == b.getAlpha();
}

class Meters : public ::testing::Test
{
protected:
    Meters() : level(build.Parameter("Level", 7)) {}

    // Sets the level and tells the meter, as the parameter set does.
    template <typename Meter> void Send(Meter& meter, float value)
    {
        level.value = value;
        meter.UpdateViewFromModel(7);
    }

    Testing::WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& level;
};

TEST(VuMeterLaw, AmplitudesAndDecibelsLandOnTheSamePositions)
{
    struct Case
    {
        float amplitude;
        float position;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c :
         {Case{0.1f, 0.5f}, Case{1.0f, 1.0f}, Case{2.0f, 1.150515f}, Case{0.0f, 0.0f}, Case{-0.5f, 0.0f},
          Case{nan, 0.0f}, Case{-std::numeric_limits<float>::infinity(), 0.0f}})
        EXPECT_NEAR(IVuMeter::AmplitudeToPosition(c.amplitude), c.position, 1e-5f) << c.amplitude;

    Testing::WidgetBuild build;
    build.Parameter("Level", 7);
    auto meter = build.Make<SoftVuMeter>(R"(<softvumeter param="Level"/>)");
    struct DbCase
    {
        float db;
        float position;
    };
    for (const DbCase& c : {DbCase{-70, 0.0f}, DbCase{-60, 0.05f}, DbCase{-50, 0.075f}, DbCase{-40, 0.15f},
                            DbCase{-30, 0.3f}, DbCase{-20, 0.5f}, DbCase{-80, 0.0f}, DbCase{nan, 0.0f}})
    {
        EXPECT_NEAR(meter->DbToPosition(c.db), c.position, 1e-4f) << c.db;
        EXPECT_NEAR(IVuMeter::AmplitudeToPosition(std::pow(10.0f, c.db / 20.0f)), c.position, 1e-4f) << c.db;
    }
}

TEST_F(Meters, ReleaseLetsTheLevelFallOverItsFrames)
{
    auto meter = build.Make<SoftVuMeter>(R"(<softvumeter param="Level" release-time="400"/>)");
    meter->setSize(10, 100);
    meter->UpdateAfterChildrenLoading();
    ASSERT_EQ(meter->GetReleaseFrames(), 10);
    ASSERT_TRUE(meter->isTimerRunning());
    Send(*meter, 1.0f);
    EXPECT_EQ(meter->GetDisplayedLevel(), 0.0f) << "a timed meter waits for its tick";
    meter->timerCallback();
    EXPECT_EQ(meter->GetDisplayedLevel(), 1.0f) << "the level rises at once";
    Send(*meter, 0.0f);
    for (int frame = 1; frame <= 10; ++frame)
    {
        meter->timerCallback();
        EXPECT_NEAR(meter->GetDisplayedLevel(), 1.0f - 0.1f * static_cast<float>(frame), 1e-5f) << frame;
        EXPECT_GE(meter->GetDisplayedLevel(), 0.0f);
    }
    EXPECT_EQ(meter->GetDisplayedLevel(), 0.0f);
}

TEST_F(Meters, AMeterWithoutReleaseOrPeakFollowsAtOnceWithoutTimer)
{
    auto meter =
        build.Make<SoftVuMeter>(R"(<softvumeter param="Level" release-time="30" peak-hold-time="400"/>)");
    meter->setSize(10, 100);
    meter->UpdateAfterChildrenLoading();
    EXPECT_EQ(meter->GetReleaseFrames(), 0);
    EXPECT_FALSE(meter->IsPeakShown()) << "no cursor size, no peak";
    EXPECT_FALSE(meter->isTimerRunning());
    Send(*meter, 0.1f);
    EXPECT_FLOAT_EQ(meter->GetDisplayedLevel(), 0.5f);
    Send(*meter, 0.0f);
    EXPECT_EQ(meter->GetDisplayedLevel(), 0.0f);
}

TEST_F(Meters, APeakIsHeldThenFallsOrStaysWhenInfinite)
{
    for (const bool infinite : {false, true})
    {
        SCOPED_TRACE(infinite ? "infinite" : "timed");
        auto meter = build.Make<SoftVuMeter>(
            std::string(
                R"(<softvumeter param="Level" vu-mapping="param" release-time="30" peak-hold-time="400")") +
            R"( peak-release-time="200" peak-cursor-size="3" infinite-peak=")" +
            (infinite ? "true" : "false") + R"("/>)");
        meter->setSize(10, 100);
        meter->UpdateAfterChildrenLoading();
        ASSERT_TRUE(meter->IsPeakShown());
        ASSERT_TRUE(meter->isTimerRunning());
        ASSERT_EQ(meter->GetPeakReleaseFrames(), 5);
        Send(*meter, 0.8f);
        meter->timerCallback();
        Send(*meter, 0.0f);
        for (int frame = 1; frame <= 10; ++frame)
        {
            meter->timerCallback();
            EXPECT_FLOAT_EQ(meter->GetPeakLevel(), 0.8f) << "held, frame " << frame;
        }
        EXPECT_EQ(meter->GetDisplayedLevel(), 0.0f);
        meter->timerCallback();
        EXPECT_NEAR(meter->GetPeakLevel(), infinite ? 0.8f : 0.6f, 1e-5f);
        for (int frame = 0; frame < 5; ++frame)
            meter->timerCallback();
        EXPECT_NEAR(meter->GetPeakLevel(), infinite ? 0.8f : 0.0f, 1e-5f);
        Send(*meter, 0.9f);
        meter->timerCallback();
        EXPECT_FLOAT_EQ(meter->GetPeakLevel(), 0.9f) << "a higher target takes the peak";
    }
}

TEST_F(Meters, MappingNamesAreExactAndParamShowsTheValueItself)
{
    EXPECT_EQ(build.ErrorOf(R"(<softvumeter param="Level" vu-mapping="PPM"/>)"),
              "vu-mappingargument for component Wis not a valid vu-meter mapping.");
    auto meter =
        build.Make<SoftVuMeter>(R"(<softvumeter param="Level" vu-mapping="param" release-time="0"/>)");
    Send(*meter, 0.37f);
    EXPECT_FLOAT_EQ(meter->GetDisplayedLevel(), 0.37f);
    // Under "param" the thresholds in dB go through the parameter's own (here linear 0…1) mapping.
    EXPECT_FLOAT_EQ(meter->DbToPosition(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(meter->DbToPosition(3.0f), 1.0f);
}

// ---- Soft meter ----

TEST_F(Meters, SoftMeterBandsGlowAndSlots)
{
    auto meter = build.Make<SoftVuMeter>(R"(<softvumeter param="Level" release-time="0"
        glow="0.25" separation-thickness="0">
        <optionalcolor color="#00FF00" threshold="-20"/><optionalcolor color="#FF0000" threshold="-6"/>
        </softvumeter>)");
    meter->GetForeground().SetColour(juce::Colour(0xFF203040u));
    meter->setBounds(20, 0, 10, 100);
    EXPECT_EQ(meter->GetPaintingBounds(), juce::Rectangle<int>(18, 0, 15, 100)) << "15 pixels, centred";

    Send(*meter, std::pow(10.0f, -10.0f / 20.0f));
    ASSERT_NEAR(meter->GetDisplayedLevel(), 0.75f, 1e-4f);
    const juce::Image image = meter->createComponentSnapshot(meter->getLocalBounds(), true, 1.0f);
    Testing::SaveImage(image, "vumeter-soft-bands");
    // From the bottom: base colour up to the -20 dB position (0.5), then the -20 dB band's colour up
    // to the level (0.75); above it nothing.
    // The glow lies over the bar at a fifth of its colour's opacity.
    EXPECT_TRUE(Near(image.getPixelAt(5, 90), juce::Colour(0xFF203040u)))
        << image.getPixelAt(5, 90).toString();
    EXPECT_TRUE(Near(image.getPixelAt(5, 40), juce::Colour(0xFF00FF00u)))
        << image.getPixelAt(5, 40).toString();
    EXPECT_EQ(image.getPixelAt(5, 20).getAlpha(), 0);

    ASSERT_EQ(meter->GetOptionalColours().size(), 2u);
    const float before = meter->GetOptionalColours()[1].threshold;
    for (const int index : {-1, 2})
    {
        CallSlot<void(double, int)>(*meter, "SetOptionalColorThresholdDB", -30.0, index);
        CallSlot<void(double, int)>(*meter, "SetOptionalColorThreshold", 0.01, index);
    }
    EXPECT_EQ(meter->GetOptionalColours()[0].threshold, 0.5f);
    EXPECT_EQ(meter->GetOptionalColours()[1].threshold, before);
    CallSlot<void(double, int)>(*meter, "SetOptionalColorThresholdDB", -30.0, 1);
    EXPECT_NEAR(meter->GetOptionalColours()[1].threshold, 0.3f, 1e-5f);
    CallSlot<void(double, int)>(*meter, "SetOptionalColorThreshold", 0.01, 0);
    EXPECT_NEAR(meter->GetOptionalColours()[0].threshold, 0.15f, 1e-5f);
}

TEST_F(Meters, SoftMeterRepaintsOnlyVisibleChanges)
{
    auto meter = build.Make<SoftVuMeter>(R"(<softvumeter param="Level"/>)");
    meter->setSize(10, 100);
    struct Case
    {
        float from, to;
        bool repaint;
    };
    for (const Case& c : {Case{0.3f, 0.0f, true}, Case{0.001f, 0.0f, true}, Case{0.301f, 0.305f, false},
                          Case{0.30f, 0.31f, true}, Case{0.0f, 0.0f, false}})
    {
        EXPECT_EQ(meter->NeedsRepaint(false, c.from, c.to), c.repaint) << c.from << " -> " << c.to;
        EXPECT_EQ(meter->NeedsRepaint(true, c.from, c.to), c.repaint) << c.from << " -> " << c.to;
    }
}

TEST_F(Meters, SoftMeterBandsNeedAColour)
{
    EXPECT_EQ(build.ErrorOf(R"(<softvumeter param="Level"><optionalcolor threshold="-6"/></softvumeter>)"),
              "Attribute (color) required not defined");
    EXPECT_EQ(build.ErrorOf(R"(<softvumeter param="Level"><optionalclippingcolor/></softvumeter>)"),
              "Attribute (color) required not defined");
    auto meter = build.Make<SoftVuMeter>(
        R"(<softvumeter param="Level"><optionalclippingcolor color="#FF0000"/></softvumeter>)");
    ASSERT_TRUE(meter->GetClippingColour());
    EXPECT_NEAR(meter->GetClippingColour()->threshold, 1.025f, 1e-5f) << "1 dB by default";
}

// ---- Image meters ----

void WritePng(const std::string& path, int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    juce::File file(path);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

class ImageMeters : public Meters
{
protected:
    void SetUp() override
    {
        CSingleton<CorvaneImageManager>::getInstance()->Clear();
        // A foreground strip of ten frames and a peak strip of four 20-pixel frames.
        for (int i = 1; i <= 10; ++i)
            WritePng(folder / ("meter" + std::to_string(i) + ".png"), 10, 100,
                     juce::Colour::fromHSV(static_cast<float>(i) / 10.0f, 1.0f, 1.0f, 1.0f));
        for (int i = 1; i <= 4; ++i)
            WritePng(folder / ("peak" + std::to_string(i) + ".png"), 10, 20, juce::Colour(0xFFFFFF00u));
        WritePng(folder / "bar.png", 10, 100, juce::Colour(0xFF2080FFu));
    }
    Testing::TempFolder folder{"vumeter"};
};

TEST_F(ImageMeters, AStripPicksTheFrameOfTheLevelAndItsLastFrameIsThePeak)
{
    auto meter = build.Make<ImageVuMeter>(R"(<imagevumeter param="Level" vu-mapping="param" release-time="0"
        image-nb="10" fg-image=")" + folder / "meter.png" +
                                          R"("/>)");
    EXPECT_EQ(meter->GetImagePath("peak-image"), folder / "meter10.png");
    EXPECT_TRUE(meter->GetPeakBands().empty()) << "one peak image";
    struct Case
    {
        float level;
        int frame;
    };
    for (const Case& c : {Case{0.05f, 1}, Case{0.1f, 2}, Case{0.999f, 10}, Case{1.0f, 10}, Case{0.0f, 1}})
    {
        Send(*meter, c.level);
        EXPECT_EQ(meter->GetForegroundFrame(), c.frame) << c.level;
    }
}

TEST_F(ImageMeters, APeakStripIsLaidOutAsOverlappingBands)
{
    auto meter = build.Make<ImageVuMeter>(R"(<imagevumeter param="Level" image-nb="5" peak-image-overlap="5"
        fg-image=")" + folder / "meter.png" +
                                          R"(" peak-image=")" + folder / "peak.png" + R"("/>)");
    const std::vector<PeakImageBand>& bands = meter->GetPeakBands();
    ASSERT_EQ(bands.size(), 4u);
    const float offsets[] = {50.0f / 65.0f, 35.0f / 65.0f, 20.0f / 65.0f, 0.0f};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(bands[i].offset, offsets[i], 1e-6f) << "frame " << i + 1;
        EXPECT_NEAR(bands[i].size, 20.0f / 65.0f, 1e-6f) << "frame " << i + 1;
        EXPECT_TRUE(bands[i].image.isValid());
    }
    EXPECT_EQ(build.ErrorOf(R"(<imagevumeter param="Level" image-nb="5" fg-image=")" + folder / "none.png" +
                            R"("/>)"),
              "Can't find image strip " + folder / "none.png" + " for vumeter W");
    EXPECT_EQ(build.ErrorOf(R"(<imagevumeter param="Level" fg-image=")" + folder / "bar.png" +
                            R"(" peak-image="nopeak.png"/>)"),
              "Can't find image nopeak.png for vumeter W");
}

TEST_F(ImageMeters, TheStandAloneMeterFallsBackToZeroOneStepPerTick)
{
    auto meter = build.Make<VuMeter>(R"(<vumeter param="Level" use-param-mapping="true" go-back-to-zero="true"
        time-to-zero="400"/>)");
    ASSERT_TRUE(meter->isTimerRunning());
    Send(*meter, 0.8f);
    EXPECT_NEAR(meter->GetDisplayedLevel(), 0.72f, 1e-5f);
    level.value = 0.0f; // no further notification: only the timer moves it
    for (int step = 2; step <= 10; ++step)
    {
        meter->timerCallback();
        EXPECT_NEAR(meter->GetDisplayedLevel(), 0.8f - 0.08f * static_cast<float>(step), 1e-5f) << step;
    }
    meter->timerCallback();
    EXPECT_EQ(meter->GetDisplayedLevel(), 0.0f);

    level.value = 0.8f;
    for (int tick = 0; tick < 3; ++tick)
    {
        meter->timerCallback();
        EXPECT_NEAR(meter->GetDisplayedLevel(), 0.72f, 1e-5f) << "a level that stays";
    }
}

TEST_F(ImageMeters, ImageMetersPaintedAtSeveralLevels)
{
    juce::Image sheet(juce::Image::ARGB, 170, 110, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xFF202020u));
    const float levels[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 5; ++i)
    {
        auto single =
            build.Make<ImageVuMeter>(R"(<imagevumeter param="Level" vu-mapping="param" release-time="0"
            fg-image=")" + folder / "bar.png" +
                                     R"("/>)");
        single->GetBackground().SetColour(juce::Colour(0xFF404040u));
        single->setSize(10, 100);
        Send(*single, levels[i]);
        auto strip =
            build.Make<ImageVuMeter>(R"(<imagevumeter param="Level" vu-mapping="param" release-time="0"
            image-nb="10" fg-image=")" +
                                     folder / "meter.png" + R"("/>)");
        strip->setSize(10, 100);
        Send(*strip, levels[i]);
        g.drawImageAt(single->createComponentSnapshot(single->getLocalBounds(), true, 1.0f), 5 + 30 * i, 5);
        g.drawImageAt(strip->createComponentSnapshot(strip->getLocalBounds(), true, 1.0f), 18 + 30 * i, 5);
        if (i == 1)
        {
            const juce::Image shown = single->createComponentSnapshot(single->getLocalBounds(), true, 1.0f);
            EXPECT_EQ(shown.getPixelAt(5, 90).getARGB(), 0xFF2080FFu) << "the bottom quarter is revealed";
            EXPECT_EQ(shown.getPixelAt(5, 60).getARGB(), 0xFF404040u) << "above it the skin";
        }
    }
    Testing::SaveImage(sheet, "vumeter-image-levels");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
