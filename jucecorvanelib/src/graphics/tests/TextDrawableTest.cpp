// The text layer: inherited options, scaled font sizes, texts marked for translation, the layout
// reader and its exclusive attributes, justification letters, and the three layout modes with
// their cuts and reductions. Text is measured in DejaVu Sans, so results do not depend on the
// machine's default font.

#include "jucecorvanelib/src/graphics/TextDrawable.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/tests/RecordingContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::AttributeValue;
using DeclarativeUI::Testing::ErrorOf;
using ::testing::StartsWith;

constexpr const char* kFont = "DejaVu Sans";

struct Counter : IDrawable::RepaintHandler
{
    void RepaintDrawable(IDrawable&) override { ++count; }
    int count = 0;
};

int LineCount(const juce::GlyphArrangement& glyphs)
{
    std::set<long> tops;
    for (const auto& glyph : glyphs)
        tops.insert(static_cast<long>(glyph.getTop()));
    return static_cast<int>(tops.size());
}

std::string TextOf(const juce::GlyphArrangement& glyphs)
{
    juce::String text;
    for (const auto& glyph : glyphs)
        text << juce::String::charToString(glyph.getCharacter());
    return text.toStdString();
}

struct JustifyCase
{
    const char* text;
    int expected;
    const char* error;
};

TEST(TextJustification, NumbersAndLetters)
{
    const JustifyCase cases[] = {
        {"c", 36, nullptr},
        {"cc", 36, nullptr},
        {"l", 33, nullptr},
        {"t", 12, nullptr},
        {"tl", 9, nullptr},
        {"br", 18, nullptr},
        {"BR", 18, nullptr},
        {"j", 96, nullptr},
        {"20", 20, nullptr},
        {"0x12", 18, nullptr},
        {"12abc", 12, nullptr},
        {"0", 0, nullptr},
        {"lr", 0, "2 horizontal flags in justification type for drawable : \"lr\"."},
        {"tb", 0, "2 vertical flags in justification type for drawable : \"tb\"."},
        {"x", 0, "Unknown justification flag 'x' for drawable : \"x\"."},
        {"lrt", 0, "Bad justification type for drawable : \"lrt\"."},
        {"", 0, "Bad justification type for drawable : \"\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        if (c.error != nullptr)
            EXPECT_EQ(ErrorOf([&] { GetJustificationFromAttribute(c.text, ""); }), c.error);
        else
            EXPECT_EQ(GetJustificationFromAttribute(c.text, ""), c.expected);
    }
}

TEST(TextOptions, InheritedFromTheParentLayerAndScaledByTheHoldersContext)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(2.0f);
    TextDrawable parent;
    parent.SetContext(&context);
    TextDrawable child;
    child.SetParent(&parent);

    parent.SetTextColour(juce::Colours::red);
    EXPECT_EQ(child.GetTextColour(), juce::Colours::red);
    child.SetTextColour(juce::Colours::blue);
    EXPECT_EQ(parent.GetTextColour(), juce::Colours::red);

    // No size anywhere: 14 times the topmost layer's scale, for the font too.
    EXPECT_FLOAT_EQ(child.GetFontSize(), 28.0f);
    EXPECT_NEAR(child.GetFont().getHeightInPoints(), 28.0f, 1e-3f);

    Counter counter;
    parent.SetRepaintHandler(&counter);
    parent.SetFontSize(20.0f);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FLOAT_EQ(parent.GetFontSize(), 20.0f);
    parent.SetFontSize(20.0f);
    EXPECT_EQ(counter.count, 1);
    context.SetUIScale(1.0f);
    EXPECT_FLOAT_EQ(parent.GetFontSize(), 10.0f); // stored in design units
}

TEST(TextOptions, MarkedTextsAreTranslatedWhileTheRawTextStays)
{
    Counter counter;
    TextDrawable layer;
    layer.SetRepaintHandler(&counter);
    layer.SetText("Tr{title}");
    EXPECT_EQ(layer.GetRawText(), "Tr{title}");
    EXPECT_NE(layer.GetText(), "Tr{title}");
    layer.SetText("Tr{");
    EXPECT_EQ(layer.GetText(), "Tr{");
    layer.SetText("Tr{");
    EXPECT_EQ(counter.count, 2);

    EXPECT_EQ(TextDrawable::ApplyCase("hELLO   wORLD", TextDrawable::TextCase::Title), "Hello   World");
    EXPECT_EQ(TextDrawable::ApplyCase("a\tbC d", TextDrawable::TextCase::Title), "A\tBc D");
    EXPECT_EQ(TextDrawable::ApplyCase("MiXed", TextDrawable::TextCase::Upper), "MIXED");
    EXPECT_EQ(TextDrawable::ApplyCase("MiXed", TextDrawable::TextCase::Lower), "mixed");
}

TEST(TextLayout, RotationIsReadInDegreesAndWrittenInRadians)
{
    auto document = DeclarativeUI::Testing::Parse(R"(<w text-rotate="90" text-rotate-style="left"/>)");
    DeclarativeUI::Testing::TestShared shared;
    TextDrawable layer;
    layer.InitFromXML(document->root, nullptr, shared, "", false);
    EXPECT_EQ(layer.GetRotation(), 1.5707965f);
    EXPECT_EQ(layer.GetRotationStyle(), TextDrawable::Rotation::Left);
    layer.GetAttributesMap().GetAttributeDef("text-rotate").setter(layer, AttributeValue(90.0f));
    EXPECT_FLOAT_EQ(layer.GetRotation(), 90.0f);
}

struct ReaderErrorCase
{
    const char* attributes;
    const char* message;
};

TEST(TextLayout, ReaderErrors)
{
    const ReaderErrorCase cases[] = {
        {R"(text-rotate-style="Left")", "[TextDrawable] Invalid rotation type attribute: Left"},
        {R"(text-multiline="true" text-fitted="1")",
         "[TextDrawable] Attributes text-multiline and text-fitted are exclusive."},
        {R"(text-uppercase="true" text-titlecase="true" text-lowercase="false")",
         "[TextDrawable] Attributes text-uppercase and text-lowercase and text-titlecase are exclusive."},
        {R"(text-justify="lr")", "2 horizontal flags in justification type for drawable : \"lr\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto document = DeclarativeUI::Testing::Parse(std::string("<w ") + c.attributes + "/>");
        DeclarativeUI::Testing::TestShared shared;
        TextDrawable layer;
        EXPECT_EQ(ErrorOf([&] { layer.InitFromXML(document->root, nullptr, shared, "", false); }), c.message);
    }
}

TEST(TextLayout, ModeAndCaseOptionsAreSetOnlyWhenTheirAttributesArePresent)
{
    DeclarativeUI::Testing::TestShared shared;
    TextDrawable parent;
    parent.SetTextCase(TextDrawable::TextCase::Lower);
    TextDrawable layer;
    layer.SetParent(&parent);

    const auto load = [&](const char* attributes)
    {
        auto document = DeclarativeUI::Testing::Parse(std::string("<w ") + attributes + "/>");
        layer.InitFromXML(document->root, nullptr, shared, "", false);
    };
    load(R"(text-multiline="true" text-fitted="false" text-font="DejaVu Sans" text-color="#FF0000")");
    EXPECT_EQ(layer.GetLayoutMode(), TextDrawable::LayoutMode::MultiLine);
    EXPECT_EQ(layer.GetTextCase(), TextDrawable::TextCase::Lower); // inherited
    load(R"(text-uppercase="false")");
    EXPECT_EQ(layer.GetLayoutMode(), TextDrawable::LayoutMode::MultiLine); // kept
    EXPECT_EQ(layer.GetTextCase(), TextDrawable::TextCase::None);          // set, so no longer inherited
    EXPECT_FALSE(layer.HasTextColour());                                   // reset
    EXPECT_EQ(layer.GetFontName(), kFont);                                 // kept
    load(R"(text-fitted="true")");
    EXPECT_EQ(layer.GetLayoutMode(), TextDrawable::LayoutMode::Fitted);

    // Through the map, switching one mode off gives a single line.
    layer.GetAttributesMap().GetAttributeDef("text-multiline").setter(layer, AttributeValue(false));
    EXPECT_EQ(layer.GetLayoutMode(), TextDrawable::LayoutMode::SingleLine);
}

// A layer in DejaVu Sans with a visible colour over an area of the given size.
struct Layer
{
    Layer(float width, float height, const std::string& text)
    {
        layer.SetFont(kFont);
        layer.SetTextColour(juce::Colours::white);
        layer.SetBounds({0, 0, width, height});
        layer.SetText(text);
    }
    juce::GlyphArrangement Laid() const
    {
        juce::GlyphArrangement glyphs;
        layer.LayoutText(glyphs, layer.GetText(), true);
        return glyphs;
    }
    TextDrawable layer;
};

TEST(TextLayout, SingleLineShrinksToTheWidthWhenAskedElseItIsCut)
{
    Layer text(100, 30, "Wide wide wide text");
    text.layer.SetFontSize(20.0f);
    const juce::Font font = text.layer.GetFont();
    const float natural = font.getStringWidthFloat("Wide wide wide text");
    ASSERT_GT(natural, 150.0f);

    text.layer.SetAutoReduceFontSize(true);
    const auto reduced = text.Laid();
    EXPECT_LE(reduced.getBoundingBox(0, -1, true).getRight(), 100.5f);
    EXPECT_NEAR(reduced.begin()->getBounds().getHeight(), font.getHeight() * 100.0f / natural, 0.01f);

    text.layer.SetAutoReduceFontSize(false);
    text.layer.SetEllipsize(true);
    const std::string cut = TextOf(text.Laid());
    EXPECT_LT(cut.size(), std::strlen("Wide wide wide text"));
    EXPECT_EQ(cut.back(), '.');
}

TEST(TextLayout, MultiLineEndsWithDotsWhereTheAreaEnds)
{
    // Several lines of text in room for two.
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    Layer text(100, 100, words);
    text.layer.SetLayoutMode(TextDrawable::LayoutMode::MultiLine);
    text.layer.SetJustification(9);
    const float lineHeight = text.layer.GetFont().getHeight();
    text.layer.SetBounds({0, 0, 100, 2.0f * lineHeight + 2.0f});
    ASSERT_GE(LineCount(text.Laid()), 3);
    text.layer.SetEllipsize(true);
    const auto cut = text.Laid();
    EXPECT_EQ(LineCount(cut), 2);
    EXPECT_THAT(TextOf(cut), ::testing::EndsWith("..."));
    EXPECT_LE(cut.getBoundingBox(0, -1, true).getRight(), 100.5f);

    // An area lower than one line cuts nothing.
    text.layer.SetBounds({0, 0, 100, 5});
    EXPECT_THAT(TextOf(text.Laid()), ::testing::Not(::testing::EndsWith("...")));
}

TEST(TextLayout, MultiLineBlockIsPlacedByTheVerticalFlags)
{
    for (const auto& [flags, edge] : {std::pair{18, 2}, std::pair{36, 1}, std::pair{9, 0}})
    {
        SCOPED_TRACE(flags);
        Layer text(200, 100, "one two three four five six seven eight");
        text.layer.SetLayoutMode(TextDrawable::LayoutMode::MultiLine);
        text.layer.SetJustification(flags);
        text.layer.SetRelativeArea({0, 10, 200, 80});
        const juce::Rectangle<float> box = text.Laid().getBoundingBox(0, -1, true);
        const float expected = edge == 2 ? 90.0f : edge == 1 ? 50.0f : 10.0f;
        const float actual = edge == 2 ? box.getBottom() : edge == 1 ? box.getCentreY() : box.getY();
        EXPECT_NEAR(actual, expected, 0.01f);
    }
}

TEST(TextLayout, FittedTextShrinksUntilItHasFewEnoughLines)
{
    // Explicit line breaks keep four lines at every height: the reduction stops at 8 or below.
    Layer four(200, 200, "one\ntwo\nthree\nfour");
    four.layer.SetLayoutMode(TextDrawable::LayoutMode::Fitted);
    four.layer.SetFittedMaxLines(2);
    const auto floor = four.Laid();
    EXPECT_EQ(LineCount(floor), 4);
    const float floorHeight = floor.begin()->getBounds().getHeight();
    EXPECT_LE(floorHeight, 8.0f);
    EXPECT_GT(floorHeight, 7.85f);

    // A first line that wraps at the starting height but not below it: the first height that
    // gives two lines is kept, and 0.1 more would still give three.
    Layer wrap(118, 200, "wrapping words\nend");
    wrap.layer.SetLayoutMode(TextDrawable::LayoutMode::Fitted);
    wrap.layer.SetFittedMaxLines(2);
    wrap.layer.SetFontSize(16.0f);
    juce::GlyphArrangement start;
    start.addFittedText(wrap.layer.GetFont(), "wrapping words\nend", 0, 0, 118, 200, juce::Justification(36),
                        2);
    ASSERT_GT(LineCount(start), 2);
    const auto fitted = wrap.Laid();
    EXPECT_EQ(LineCount(fitted), 2);
    const float height = fitted.begin()->getBounds().getHeight();
    EXPECT_GT(height, 8.0f);
    juce::GlyphArrangement taller;
    juce::Font tallerFont = wrap.layer.GetFont();
    tallerFont.setHeight(height + 0.1f);
    taller.addFittedText(tallerFont, "wrapping words\nend", 0, 0, 118, 200, juce::Justification(36), 2);
    EXPECT_GT(LineCount(taller), 2);
}

TEST(TextLayout, MeasuringAnEmptyTextLaysNothingOut)
{
    Layer text(100, 20, "");
    EXPECT_EQ(text.layer.MeasureText("", true), juce::Rectangle<float>());
    EXPECT_GT(text.layer.MeasureText("abc", false).getWidth(), 0.0f);
}

TEST(TextDrawing, GlowCastsATenthOfTheColourWithHalfTheAreaHeightAsRadius)
{
    Layer text(200, 15.9f, "Glow");
    text.layer.SetGlow(true);
    juce::Image image(juce::Image::ARGB, 200, 40, true);
    Testing::RecordingContext context(image);
    {
        juce::Graphics g(context);
        text.layer.Draw(g);
    }
    ASSERT_EQ(context.images.size(), 1u);
    EXPECT_EQ(context.images[0].fill.colour.getAlpha(), 26);

    // The mask grows by the radius and one pixel on each side of the glyph outlines.
    juce::Path outline;
    for (const auto& glyph : text.Laid())
        glyph.createPath(outline);
    const int glyphWidth = outline.getBounds().getSmallestIntegerContainer().getWidth();
    EXPECT_EQ((context.images[0].width - glyphWidth) / 2 - 1, 7);
}

// The smallest rectangle holding every painted pixel.
juce::Rectangle<int> PaintedBox(const juce::Image& image)
{
    juce::Rectangle<int> box;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 64)
                box = box.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : box.getUnion({x, y, 1, 1});
    return box;
}

juce::Image Painted(const TextDrawable& layer, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    layer.Draw(g);
    return image;
}

TEST(TextDrawing, RotationTurnsAboutTheCentreOrTheTopLeftCorner)
{
    // The area (40, 40, 80, 20) turned a quarter clockwise: about (40, 40) it covers x 20 … 40 and
    // y 40 … 120; about its centre (80, 50), x 70 … 90 and y 10 … 90.
    Layer text(200, 200, "Turned");
    text.layer.SetRelativeArea({40, 40, 80, 20});
    text.layer.SetRotation(juce::MathConstants<float>::halfPi);
    for (const auto& [style, expected] :
         {std::pair{TextDrawable::Rotation::Left, juce::Rectangle<int>(20, 40, 20, 80)},
          std::pair{TextDrawable::Rotation::Rizovi, juce::Rectangle<int>(70, 10, 20, 80)}})
    {
        SCOPED_TRACE(static_cast<int>(style));
        text.layer.SetRotationStyle(style);
        const juce::Rectangle<int> box = PaintedBox(Painted(text.layer, 200, 200));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(expected.expanded(1).contains(box)) << box.toString();
        EXPECT_GT(box.getHeight(), box.getWidth()); // upright now
    }
}

TEST(TextDrawing, FlipMirrorsAboutHalfTheAreaWidthOfTheCurrentCoordinates)
{
    for (const int x : {0, 20})
    {
        SCOPED_TRACE(x);
        Layer text(200, 30, "Flip me");
        text.layer.SetJustification(33); // left, centred vertically
        text.layer.SetRelativeArea({static_cast<float>(x), 0, 100, 30});
        const juce::Rectangle<int> plain = PaintedBox(Painted(text.layer, 200, 30));
        text.layer.SetFlipHorizontally(true);
        const juce::Rectangle<int> flipped = PaintedBox(Painted(text.layer, 200, 30));
        // x' = 100 − x: an area at 20 lands 40 left of its own mirror image (120 − x).
        EXPECT_NEAR(flipped.getX(), 100 - plain.getRight(), 1);
        EXPECT_NEAR(flipped.getRight(), 100 - plain.getX(), 1);
        EXPECT_NEAR(flipped.getY(), plain.getY(), 1);
    }
}

TEST(TextDrawing, NothingIsPaintedWithoutTextOrVisibleColour)
{
    Layer text(60, 20, "abc");
    text.layer.SetTextColour(juce::Colour(0x00FFFFFFu));
    text.layer.SetGradientEnabled(true);
    EXPECT_TRUE(text.layer.IsInvisible());
    TextDrawable bare;
    bare.SetText("abc");
    EXPECT_TRUE(bare.IsInvisible()); // no colour anywhere
    juce::Image image(juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g(image);
        text.layer.Draw(g);
        bare.Draw(g);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
