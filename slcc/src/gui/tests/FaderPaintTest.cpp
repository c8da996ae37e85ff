// The application's fader painting on a small test slider, recorded through a graphics context.

#include "slcc/src/gui/WithSonicloomFader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::SonicLoom
{
namespace
{

// Writes each drawing call as text: "rect x y w h #argb", "path x y w h #argb" (the bounds of
// a filled path: an ellipse's box, or a stroked ellipse's outer box), "glow x y w h radius",
// "image x y w h" (where the picture lands) and the alpha the picture is drawn at.
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    std::vector<std::string> calls;

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int>) override {}
    void addTransform(const juce::AffineTransform&) override {}
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle(const juce::Rectangle<int>&) override { return true; }
    bool clipToRectangleList(const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle(const juce::Rectangle<int>&) override {}
    void clipToPath(const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha(const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects(const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override { return {0, 0, 1000, 1000}; }
    bool isClipEmpty() const override { return false; }
    void saveState() override {}
    void restoreState() override {}
    void beginTransparencyLayer(float) override {}
    void endTransparencyLayer() override {}
    void setFill(const juce::FillType& f) override { fill = f; }
    void setOpacity(float) override {}
    void setInterpolationQuality(juce::Graphics::ResamplingQuality) override {}
    void fillRect(const juce::Rectangle<int>& r, bool) override { fillRect(r.toFloat()); }
    void fillRect(const juce::Rectangle<float>& r) override { calls.push_back("rect " + Box(r) + Fill()); }
    void fillRectList(const juce::RectangleList<float>&) override {}
    void fillPath(const juce::Path& path, const juce::AffineTransform& t) override
    {
        const auto bounds = path.getBoundsTransformed(t);
        if (fill.isGradient())
        {
            const auto& gradient = *fill.gradient;
            std::ostringstream radius;
            radius << gradient.point1.getDistanceFrom(gradient.point2) << " #" << std::hex
                   << gradient.getColour(0).getARGB() << ">#" << gradient.getColour(1).getARGB();
            calls.push_back("glow " + Box(bounds) + " " + radius.str());
            return;
        }
        calls.push_back("path " + Box(bounds) + Fill());
    }
    void drawImage(const juce::Image& image, const juce::AffineTransform& t) override
    {
        std::ostringstream alpha;
        alpha << " alpha " << fill.colour.getFloatAlpha();
        calls.push_back("image " + Box(image.getBounds().toFloat().transformedBy(t)) + alpha.str());
    }
    void drawLine(const juce::Line<float>&) override {}
    void setFont(const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph(int, const juce::AffineTransform&) override {}

private:
    static std::string Box(const juce::Rectangle<float>& r)
    {
        std::ostringstream out;
        out << r.getX() << " " << r.getY() << " " << r.getWidth() << " " << r.getHeight();
        return out.str();
    }
    std::string Fill() const
    {
        std::ostringstream out;
        out << " #" << std::hex << fill.colour.getARGB();
        return out.str();
    }

    juce::FillType fill;
    juce::Font font;
};

// A vertical plain slider: thumb rectangle (0, (H - t) × (1 - v), W, t), the value of one
// parameter, and pictures held by name.
class TestFader : public juce::Component, public WithSonicloomFader
{
public:
    TestFader() { setBounds(0, 0, 40, 200); }

    float value = 0.75f;
    int referenceHeight = 200;
    bool reversed = false;
    bool forcedHover = false;
    std::map<std::string, juce::Image> pictures;

    std::vector<std::string> Record()
    {
        RecordingContext context;
        {
            juce::Graphics g(context);
            Paint(g);
        }
        return context.calls;
    }

protected:
    const juce::Component& GetSliderComponent() const override { return *this; }
    std::size_t GetParamIdxToPaint() const override { return 0; }
    float GetPaintedValue(std::size_t) const override { return value; }
    bool IsReversed() const override { return reversed; }
    int GetReferenceHeight() const override { return referenceHeight; }
    juce::Rectangle<float> GetThumbRectangle(float v, float length) const override
    {
        const float w = static_cast<float>(getWidth());
        const float h = static_cast<float>(getHeight());
        return {0.0f, (h - length) * (1.0f - v), w, length};
    }
    bool IsSliderHovered() const override { return forcedHover || isMouseOver(false); }
    juce::Image GetCachedImage(const std::string& name) const override
    {
        const auto found = pictures.find(name);
        return found == pictures.end() ? juce::Image() : found->second;
    }
};

using Calls = std::vector<std::string>;

TEST(FaderPaint, TheDrawnThumbAndTheZeroBarFollowTheValue)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestFader fader;
    EXPECT_EQ(fader.Record(), (Calls{
                                  "rect 1.5 99.25 37 1.5 #ff808080",
                                  "path 1.5 41.5 37 37 #ffffff",
                                  "path 0.75 40.75 38.5 38.5 #ffffffff",
                                  "path 11.675 51.675 16.65 16.65 #ffffffff",
                                  "path 10.925 50.925 18.15 18.15 #ffffff",
                                  "glow 8.9 48.9 22.2 22.2 11.1 #80ffffff>#ffffff",
                              }));

    // Split bar, doubled height (s = 2), the thumb at zero: the active colours.
    fader.splitZeroBar = true;
    fader.value = 0.5f;
    fader.setSize(40, 400);
    const Calls atZero = fader.Record();
    ASSERT_EQ(atZero.size(), 7u);
    EXPECT_EQ(atZero[0], "rect 3 198.5 11.3333 3 #ff00ffff");
    EXPECT_EQ(atZero[1], "rect 25.6667 198.5 11.3333 3 #ff00ffff");
    EXPECT_EQ(atZero[2], "path 3 183 34 34 #ffffff") << "outer diameter wA - 6";
    EXPECT_EQ(atZero[3], "path 1.5 181.5 37 37 #ff00ffff") << "border 3 thick";
    EXPECT_EQ(atZero[4], "path 12.35 192.35 15.3 15.3 #ff00ffff");

    // Disabled: the disabled colours whatever the zero state; forced hover: the hover size only.
    fader.setEnabled(false);
    fader.forcedHover = true;
    const Calls disabled = fader.Record();
    EXPECT_EQ(disabled[0], "rect 3 198.5 11.3333 3 #ff00ffff") << "the bar follows the zero state";
    EXPECT_EQ(disabled[3], "path 1.5 181.5 37 37 #ff808080");
    EXPECT_EQ(disabled[4], "path 6.4 186.4 27.2 27.2 #ff808080");
}

TEST(FaderPaint, AThumbPictureIsChosenByState)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestFader fader;
    const juce::Image thumb(juce::Image::ARGB, 30, 60, true);
    fader.pictures["thumb"] = thumb;
    fader.imageName = "thumb";
    EXPECT_EQ(fader.Record(), (Calls{"rect 1.5 99.25 37 1.5 #ff808080", "image 4 29 30 61 alpha 1"}));

    // At zero the zero picture is placed on the zero thumb; a half-transparent bar colour makes
    // the picture half transparent, even with the bar hidden.
    fader.pictures["zero"] = juce::Image(juce::Image::ARGB, 20, 20, true);
    fader.imageZeroDbName = "zero";
    fader.value = 0.5f;
    fader.displayZeroBar = false;
    fader.zeroBarActiveColour = 0x80FFFFFFu;
    EXPECT_EQ(fader.Record(), (Calls{"image 4 84 30 30 alpha 0.501961"}));

    // Hovered without a hover picture: no thumb.
    fader.forcedHover = true;
    EXPECT_TRUE(fader.Record().empty());
}

TEST(FaderPaint, NothingIsPaintedBeforeTheReferenceHeightIsKnown)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestFader fader;
    fader.referenceHeight = 0;
    EXPECT_TRUE(fader.Record().empty());
}

} // namespace
} // namespace Corvane::SonicLoom
