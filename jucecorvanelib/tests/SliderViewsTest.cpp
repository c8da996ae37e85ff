// The bar and knob views read from layout elements, their errors, the uncontrolled slider's drag,
// and every view painted into images (left in test-artefacts/lookandfeel as slider-*.png).

#include "jucecorvanelib/src/widgets/sliders/IUncontrolledSlider.h"
#include "jucecorvanelib/src/widgets/sliders/Sliders.h"
#include "jucecorvanelib/src/widgets/sliders/views/SlidingKnob.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftImageKnob.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;

struct ViewFixture : ::testing::Test
{
    // The slider of a layout element, sized and with its children "loaded".
    std::unique_ptr<ISlider> Make(const std::string& xml, int width = 100, int height = 100)
    {
        const auto document = Parse(xml);
        auto slider = CreateSlider(*document->root, "K", nullptr, shared);
        slider->setSize(width, height);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
    std::string ErrorOf(const std::string& xml)
    {
        try
        {
            Make(xml);
        }
        catch (const std::exception& error)
        {
            return MessageOf(error);
        }
        return "no error";
    }

    Testing::SliderShared shared;
};

TEST_F(ViewFixture, BarInnerSizesAndErrors)
{
    struct Case
    {
        const char* xml;
        float innerWidth;
    };
    for (const Case& c :
         {Case{R"(<softbar inner-width="40"/>)", 0.2f}, Case{R"(<softbar margin-width="10"/>)", 0.95f},
          Case{R"(<softbar inner-width="0.5"/>)", 1.0f}, Case{R"(<softbar/>)", 1.0f}})
    {
        auto bar = Make(c.xml, 200, 20);
        EXPECT_FLOAT_EQ(static_cast<SoftBar&>(*bar).innerWidth, c.innerWidth) << c.xml;
    }
    // A proportion written through the attribute map before loading stays a proportion.
    const auto document = Parse("<softbar/>");
    auto bar = CreateSlider(*document->root, "B", nullptr, shared);
    bar->setSize(200, 20);
    DeclarativeUI::Testing::SetAttribute(*bar, "inner-width", DeclarativeUI::AttributeValue(0.5f));
    bar->UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(static_cast<SoftBar&>(*bar).InnerRectangle().getWidth(), 100.0f);

    EXPECT_EQ(ErrorOf(R"(<softbar title="B" inner-width="40" margin-width="10"/>)"),
              "Can't have both inner-width and margin-width for slider K");
    EXPECT_EQ(ErrorOf(R"(<softbar inner-height="4" margin-height="1"/>)"),
              "Can't have both inner-height and margin-height for slider K");
    EXPECT_EQ(ErrorOf(R"(<softbar bar-drop-shadow-position="Foreground"/>)"),
              "softbar: unknown shadow position : 'Foreground'");
}

TEST_F(ViewFixture, KnobSizesAndErrors)
{
    struct Case
    {
        const char* xml;
        float rizoviSize, ringThickness;
    };
    for (const Case& c :
         {Case{"<softknob/>", 0.54f, 0.4f}, Case{R"(<softknob rizovi-size="0.3"/>)", 0.3f, 0.4f},
          Case{R"(<softknob ring-thickness="0" rizovi-size="0.3"/>)", 0.3f, 0.64f}})
    {
        auto knob = Make(c.xml);
        auto& k = static_cast<SoftKnob&>(*knob);
        EXPECT_FLOAT_EQ(k.rizoviSize, c.rizoviSize) << c.xml;
        EXPECT_FLOAT_EQ(k.ringThickness, c.ringThickness) << c.xml;
        EXPECT_FLOAT_EQ(k.hoverRizoviSize, c.rizoviSize) << c.xml;
        EXPECT_FALSE(k.rizoviShown) << c.xml;
    }

    struct Error
    {
        const char* xml;
        const char* message;
    };
    for (const Error& e : {
             Error{R"(<softknob background-value-span-min="1.0"/>)",
                   "softknob: value of background-value-span-min should be in [0;1["},
             Error{R"(<softknob background-value-span-max="0"/>)",
                   "softknob: value of background-value-span-max should be in ]0;1]"},
             Error{R"(<softknob background-value-span-min="0.5" background-value-span-max="0.5"/>)",
                   "softknob: value of background-value-span-min should be strictly less than value of "
                   "background-value-span-max"},
             Error{R"(<softknob bipolar="1" reverse-ring-drawing="1"/>)",
                   "softknob: bipolar and reverse-ring-drawing can't be used at the same time."},
             Error{R"(<softknob rizovi-position="on-top"/>)", "K: unknown center-shadow-position : 'on-top'"},
             Error{R"(<softknob ring-drop-shadow-position="All"/>)",
                   "K: unknown ring shadow position : 'All'"},
             Error{R"(<softknob rizovi-noise="1"/>)",
                   "Attribute (rizovi-noise-texture) required not defined"},
             Error{R"(<slidingknob bipolar="true"/>)", "K: SlidingKnob can't be bipolar."},
             Error{R"(<slidingknob thumb-position="middle"/>)", "K: thumb-position unknown: 'middle'."},
             Error{"<softimageknob/>", "Can't find center-hover-image  for component K"},
             Error{R"(<softimageknob rizovi-image="/nowhere/disc.png"/>)",
                   "Can't find center-image /nowhere/disc.png for component K"},
         })
        EXPECT_EQ(ErrorOf(e.xml), e.message) << e.xml;
}

TEST(KnobOutline, GradientEndsDerivedFromTheDiscColour)
{
    SoftKnob::Outline outline;
    outline.contrast = 0.1f;
    const auto [start, end] = SoftKnob::OutlineGradientColours(outline, juce::Colours::white);
    EXPECT_EQ(start.getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(end.getARGB(), 0xFFE7E7E7u); // 255 / 1.1 = 231.8, truncated
    outline.endColour = juce::Colour(0xFF102030u);
    EXPECT_EQ(SoftKnob::OutlineGradientColours(outline, juce::Colours::white).second.getARGB(), 0xFF102030u);
}

TEST_F(ViewFixture, KnobPointerZoneAndHitTest)
{
    auto knob = Make(R"(<softknob hittest-radius="0.5"/>)");
    EXPECT_TRUE(knob->hitTest(50, 50));
    EXPECT_TRUE(knob->hitTest(50, 26));
    EXPECT_FALSE(knob->hitTest(50, 20));
    EXPECT_FALSE(knob->hitTest(2, 2));
    auto whole = Make("<softknob/>");
    EXPECT_TRUE(whole->hitTest(2, 2));
    EXPECT_TRUE(whole->AcceptsDrag());
}

// A slider of the tests' own: its value lives in the base's storage.
struct PlainValue : IUncontrolledSlider
{
    using IUncontrolledSlider::IUncontrolledSlider;
    float GetValue() override { return uncontrolledValue; }
    void SetValue(float value) override { uncontrolledValue = value; }
};

TEST(UncontrolledSlider, DragsAHundredthPerPixelWithinItsRange)
{
    struct Case
    {
        bool bipolar;
        float start;
        float dy;
        float expected;
    };
    for (const Case& c :
         {Case{false, 1.0f, 30, 0.7f}, Case{false, 1.0f, -30, 1.0f}, Case{true, -1.0f, 20, -1.0f},
          Case{true, 0.0f, -50, 0.5f}, Case{false, 0.1f, 30, 0.0f}})
    {
        PlainValue slider("U");
        slider.setSize(20, 100);
        slider.bipolar = c.bipolar;
        slider.uncontrolledValue = c.start;
        slider.mouseDown(Testing::MouseAt(slider, 10, 50, {10, 50}));
        slider.mouseDrag(Testing::MouseAt(slider, 10, 50 + c.dy / 2, {10, 50}, {}, true));
        slider.mouseDrag(Testing::MouseAt(slider, 10, 50 + c.dy, {10, 50}, {}, true));
        slider.mouseUp(Testing::MouseAt(slider, 10, 50 + c.dy, {10, 50}));
        EXPECT_NEAR(slider.uncontrolledValue, c.expected, 1e-5f) << c.start << " by " << c.dy;
    }
    // Without a press a drag does nothing.
    PlainValue idle("I");
    idle.uncontrolledValue = 0.5f;
    idle.mouseDrag(Testing::MouseAt(idle, 10, 90, {10, 50}, {}, true));
    EXPECT_FLOAT_EQ(idle.uncontrolledValue, 0.5f);
}

// ---- Drawing ----

juce::Image Paint(juce::Component& c)
{
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xFF202020u));
    c.paintEntireComponent(g, true);
    return image;
}

void Skin(ISlider& slider, juce::uint32 track, juce::uint32 bar)
{
    slider.GetBackground().SetColour(juce::Colour(track));
    slider.GetForeground().SetColour(juce::Colour(bar));
}

TEST_F(ViewFixture, BarsPainted)
{
    struct Case
    {
        const char* name;
        const char* xml;
        float value;
        std::vector<Testing::Probe> probes;
    };
    const juce::uint32 track = 0xFF404040u, bar = 0xFF00C0FFu;
    const std::vector<Case> cases{
        {"plain",
         R"(<softbar param="P1" margin-width="8" margin-height="8"/>)",
         0.25f,
         {{30, 90, bar}, {30, 30, track}, {2, 50, 0xFF202020u}}},
        {"bipolar",
         R"(<softbar param="P1" bipolar="1" margin-width="8"/>)",
         0.75f,
         {{30, 40, bar}, {30, 60, track}}},
        {"reversed",
         R"(<softbar param="P1" reverse-bar-drawing="1" margin-width="8"/>)",
         0.25f,
         {{30, 10, track}, {30, 90, bar}}},
        {"shadows",
         R"(<softbar param="P1" margin-width="24" margin-height="24" bar-drop-shadow="1" bar-drop-shadow-radius="6"
            bar-drop-shadow-color="#FF0000" bar-inner-shadow="1" bar-inner-shadow-radius="4" bar-drop-shadow-position="background"/>)",
         0.5f,
         {{30, 70, bar}}},
    };
    for (const Case& c : cases)
    {
        shared.parameters.Parameter(1).value = c.value;
        auto slider = Make(c.xml, 60, 100);
        Skin(*slider, track, bar);
        const juce::Image image = Paint(*slider);
        Testing::SaveImage(image, std::string("slider-bar-") + c.name);
        for (const auto& probe : c.probes)
            EXPECT_EQ(image.getPixelAt(probe.x, probe.y).getARGB(), probe.argb)
                << c.name << " at " << probe.x << "," << probe.y;
        if (std::string(c.name) == "shadows")
        {
            // The drop shadow falls around the track, outside it.
            const juce::Colour beside = image.getPixelAt(8, 50);
            EXPECT_GT(beside.getRed(), 0x20) << "no drop shadow beside the track";
        }
    }
}

TEST_F(ViewFixture, KnobsPainted)
{
    struct Case
    {
        const char* name;
        const char* xml;
        float value;
    };
    const juce::uint32 track = 0xFF404040u, span = 0xFFFF8000u;
    for (const Case& c :
         {Case{"default", R"(<softknob param="P1"/>)", 0.75f},
          Case{"bipolar", R"(<softknob param="P1" bipolar="1" rizovi-color="#808080"
                                  rizovi-value-color="#FFFFFF" rizovi-outline="0.1" rizovi-shadow="1"/>)",
               0.25f},
          Case{"discrete", R"(<softknob param="P1" ring-discrete="1" ring-discrete-nb-values="7"
                                  ring-discrete-values-radius="8"/>)",
               0.5f},
          Case{"outline", R"(<softknob param="P1" rizovi-color="#FFFFFF" rizovi-outline="0.15"
                                  rizovi-outline-contrast="0.5" ring-rounded-corners="1"/>)",
               0.6f}})
    {
        shared.parameters.Parameter(1).value = c.value;
        auto knob = Make(c.xml, 120, 120);
        Skin(*knob, track, span);
        const juce::Image image = Paint(*knob);
        Testing::SaveImage(image, std::string("slider-knob-") + c.name);
        // 12 o'clock on the ring: the span when the value passes the middle, the track otherwise.
        const juce::Colour top = image.getPixelAt(60, 8);
        const std::string name = c.name;
        if (name == "default" || name == "outline")
        {
            EXPECT_EQ(top.getARGB(), span) << name;
        }
        else if (name == "bipolar")
        {
            // Below the middle the span runs from the value back to 12 o'clock; the disc is grey.
            EXPECT_EQ(top.getARGB(), track) << name;
            EXPECT_EQ(image.getPixelAt(30, 20).getARGB(), span) << name;
            EXPECT_EQ(image.getPixelAt(60, 60).getARGB(), 0xFF808080u) << name;
        }
    }
}

TEST_F(ViewFixture, ImageAndSlidingKnobsPainted)
{
    Testing::TempFolder folder("slider-images");
    const auto writePng = [&folder](const std::string& name, juce::Colour colour)
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::Graphics(image).fillAll(colour);
        const juce::File file(folder / name);
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
        return file.getFullPathName().toStdString();
    };
    const std::string disc = writePng("rizovi-image.png", juce::Colour(0xFF30A030u));
    shared.parameters.Parameter(1).value = 0.5f;
    auto imageKnob = Make(R"(<softimageknob param="P1" rizovi-image=")" + disc +
                              R"(" rizovi-image-x="40" rizovi-image-y="40"/>)",
                          120, 120);
    Skin(*imageKnob, 0xFF404040u, 0xFFFF8000u);
    auto& k = static_cast<SoftImageKnob&>(*imageKnob);
    EXPECT_EQ(k.GetImagePath("rizovi-hover-image"), k.GetImagePath("rizovi-image"));
    EXPECT_FLOAT_EQ(k.rizoviImageW, 40.0f);
    const juce::Image imageKnobPicture = Paint(*imageKnob);
    Testing::SaveImage(imageKnobPicture, "slider-imageknob");
    EXPECT_EQ(imageKnobPicture.getPixelAt(60, 60).getARGB(), 0xFF30A030u);

    shared.parameters.Parameter(1).value = 0.0f;
    auto sliding = Make(R"(<slidingknob param="P1" thumb-angle="0.6"/>)", 120, 120);
    Skin(*sliding, 0xFF404040u, 0xFFFF8000u);
    const juce::Image slidingPicture = Paint(*sliding);
    Testing::SaveImage(slidingPicture, "slider-slidingknob");
    EXPECT_EQ(slidingPicture.getPixelAt(60, 8).getARGB(), 0xFF404040u);
    auto& s = static_cast<SlidingKnob&>(*sliding);
    const float length = 0.6f / (s.angle + s.leftAngle);
    EXPECT_FLOAT_EQ(s.ThumbStart(1.0f), 1.0f - length);
    s.thumbPosition = SlidingKnob::Centered;
    EXPECT_FLOAT_EQ(s.ThumbStart(0.0f), -length / 2.0f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
