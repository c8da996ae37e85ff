// The component skin: outlines and border geometry, side flags, the layout reader with its
// prefixes and inheritance, the attribute map with its scaled entries, and repaint requests.

#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::AttributeValue;
using DeclarativeUI::Testing::ErrorOf;
using ::testing::StartsWith;

struct Counter : IDrawable::RepaintHandler
{
    void RepaintDrawable(IDrawable& changed) override { changed_.push_back(&changed); }
    std::vector<IDrawable*> changed_;
};

// A skin read from one layout element, with its bounds set first as a component does.
struct LoadedSkin
{
    explicit LoadedSkin(const std::string& attributes, const std::string& prefix = "")
        : document(DeclarativeUI::Testing::Parse("<w " + attributes + "/>"))
    {
        skin.SetBounds({0, 0, 100, 40});
        skin.InitFromXML(document->root, nullptr, shared, prefix, false);
    }
    std::unique_ptr<XmlDocument> document;
    DeclarativeUI::Testing::TestShared shared;
    CvDrawable skin{"w"};
};

// The elements of a path as text: "M x y", "L x y", "C …", "Z".
std::string Elements(const juce::Path& path)
{
    std::string text;
    for (juce::Path::Iterator it(path); it.next();)
    {
        const auto point = [&text](float x, float y)
        {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << " " << x << " " << y;
            text += out.str();
        };
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
            text += "M";
            point(it.x1, it.y1);
            break;
        case juce::Path::Iterator::lineTo:
            text += "L";
            point(it.x1, it.y1);
            break;
        case juce::Path::Iterator::quadraticTo:
            text += "Q";
            point(it.x2, it.y2);
            break;
        case juce::Path::Iterator::cubicTo:
            text += "C";
            point(it.x3, it.y3);
            break;
        case juce::Path::Iterator::closePath:
            text += "Z";
            break;
        }
        text += ";";
    }
    return text;
}

juce::Path RoundedRectangle(float x, float y, float w, float h, float radius)
{
    juce::Path path;
    path.addRoundedRectangle(x, y, w, h, radius);
    return path;
}

TEST(SkinOutline, RoundedFillOutlineLeavesRoomForAVisibleBorder)
{
    LoadedSkin loaded(
        R"(rounded-corners-size="8" border-offset="2" border-thickness="1" border-color="#FFFFFF")");
    const CvDrawable& skin = loaded.skin;
    ASSERT_TRUE(skin.IsBorderEnabled());
    const DrawableShape shape = skin.ComputeShape();
    ASSERT_EQ(shape.kind, DrawableShape::Kind::Path);
    EXPECT_TRUE(shape.path == RoundedRectangle(2, 2, 96, 36, 7));
    EXPECT_EQ(shape.rect, juce::Rectangle<float>(0, 0, 100, 40));

    loaded.skin.SetBorderEnabled(false);
    EXPECT_TRUE(loaded.skin.ComputeShape().path == RoundedRectangle(2, 2, 96, 36, 8));
    // An invisible border does not count either.
    loaded.skin.SetBorderEnabled(true);
    loaded.skin.GetBorder().SetColour(juce::Colour(0x00FFFFFFu));
    EXPECT_TRUE(loaded.skin.ComputeShape().path == RoundedRectangle(2, 2, 96, 36, 8));
}

TEST(SkinOutline, CornersNeedASizeAndAFlag)
{
    CvDrawable skin;
    skin.SetBounds({0, 0, 100, 40});
    skin.SetRoundedCorners(CvDrawable::kAllSides);
    EXPECT_EQ(skin.ComputeShape().kind, DrawableShape::Kind::Rectangle);
    skin.SetRoundedCorners(0);
    skin.SetRoundedCornersSize(5);
    EXPECT_EQ(skin.ComputeShape().kind, DrawableShape::Kind::Rectangle);

    // Top alone rounds both top corners; top and left all but the bottom-right one.
    skin.SetRoundedCorners(CvDrawable::kTop);
    juce::Path top;
    top.addRoundedRectangle(0, 0, 100, 40, 5, 5, true, true, false, false);
    EXPECT_TRUE(skin.ComputeShape().path == top);
    skin.SetRoundedCorners(CvDrawable::kTop | CvDrawable::kLeft);
    juce::Path threeCorners;
    threeCorners.addRoundedRectangle(0, 0, 100, 40, 5, 5, true, true, true, false);
    EXPECT_TRUE(skin.ComputeShape().path == threeCorners);
}

struct BorderCase
{
    CvDrawable::Sides style;
    CvDrawable::Sides corners;
    const char* elements;
};

TEST(SkinOutline, PartialBordersRunFlushWithTheAreaAtTheirFreeEnds)
{
    const BorderCase cases[] = {
        {CvDrawable::kLeft, 0, "M 1 40;L 1 0;"},
        {CvDrawable::kTop, 0, "M 0 1;L 100 1;"},
        {CvDrawable::kTop | CvDrawable::kRight, 0, "M 0 1;L 99 1;L 99 40;"},
        {CvDrawable::kBottom | CvDrawable::kLeft, 0, "M 100 39;L 1 39;L 1 0;"},
        {CvDrawable::kTop | CvDrawable::kRight, CvDrawable::kAllSides, "M 11 1;L 89 1;C 99 11;L 99 29;"},
        {0, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        CvDrawable skin;
        skin.SetBounds({0, 0, 100, 40});
        skin.GetBorder().SetThickness(2);
        skin.SetBorderStyle(c.style);
        skin.SetRoundedCorners(c.corners);
        skin.SetRoundedCornersSize(10);
        EXPECT_EQ(Elements(skin.ComputeBorderShape().path), c.elements);
    }

    // All four sides without rounded corners: the closed rectangle inset by half the thickness.
    CvDrawable closed;
    closed.SetBounds({0, 0, 100, 40});
    closed.GetBorder().SetThickness(2);
    juce::Path rectangle;
    rectangle.addRectangle(1, 1, 98, 38);
    EXPECT_TRUE(closed.ComputeBorderShape().path == rectangle);
}

TEST(SkinOutline, InnerOutlineShrinksByTheThicknessOfAnEnabledBorder)
{
    CvDrawable skin;
    skin.SetBounds({0, 0, 100, 40});
    skin.GetBorder().SetThickness(0.05f);
    EXPECT_EQ(skin.GetInnerShape().rect, juce::Rectangle<float>(0, 0, 100, 40));
    skin.SetBorderEnabled(true);
    const juce::Rectangle<float> thin = skin.GetInnerShape().rect;
    EXPECT_NEAR(thin.getX(), 0.1f, 1e-5f);
    EXPECT_NEAR(thin.getBottom(), 39.9f, 1e-4f);

    skin.GetBorder().SetThickness(4);
    skin.SetRoundedCornersSize(6);
    skin.SetRoundedCorners(CvDrawable::kAllSides);
    const DrawableShape inner = skin.GetInnerShape();
    ASSERT_EQ(inner.kind, DrawableShape::Kind::Path);
    EXPECT_NEAR(inner.rect.getX(), 4.0f, 1e-4f);
    EXPECT_NEAR(inner.rect.getY(), 4.0f, 1e-4f);
    EXPECT_NEAR(inner.rect.getRight(), 96.0f, 1e-4f);
    EXPECT_NEAR(inner.rect.getBottom(), 36.0f, 1e-4f);
}

struct SidesCase
{
    const char* text;
    int maxLetters;
    CvDrawable::Sides expected;
    const char* error;
};

TEST(SkinSides, SideFlagsFromNumbersOrLetters)
{
    const SidesCase cases[] = {
        {"1", 2, 15, nullptr},
        {"2", 2, 0, nullptr},
        {"0", 2, 0, nullptr},
        {"0x1", 2, 15, nullptr},
        {"A", 2, 15, nullptr},
        {"tb", 2, 3, nullptr},
        {"Lr", 2, 12, nullptr},
        {"tbl", 3, 7, nullptr},
        {"ta", 2, 15, nullptr},
        {"tbl", 2, 0, "Bad corner flag for drawable knob: \"tbl\"."},
        {"", 2, 0, "Bad corner flag for drawable knob: \"\"."},
        {"tx", 2, 0, "Unknown Corner flag 'x' for drawable knob: \"tx\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        if (c.error != nullptr)
            EXPECT_EQ(ErrorOf([&] { GetSidesFromAttribute(c.text, "knob", c.maxLetters); }), c.error);
        else
            EXPECT_EQ(GetSidesFromAttribute(c.text, "knob", c.maxLetters), c.expected);
    }
}

TEST(SkinLayout, CornerSizeAloneRoundsEveryCorner)
{
    EXPECT_EQ(LoadedSkin(R"(rounded-corners-size="6")").skin.GetRoundedCorners(), 15);
    EXPECT_EQ(LoadedSkin(R"(rounded-corners="0" rounded-corners-size="6")").skin.GetRoundedCorners(), 15);
    EXPECT_EQ(LoadedSkin(R"(rounded-corners="b" rounded-corners-size="6")").skin.GetRoundedCorners(), 2);
    const DrawableShape shape = LoadedSkin(R"(rounded-corners-size="6")").skin.ComputeShape();
    EXPECT_TRUE(shape.path == RoundedRectangle(0, 0, 100, 40, 6));

    // A parent's corners stay when the child gives only a size.
    LoadedSkin parent(R"(rounded-corners="t")");
    auto document = DeclarativeUI::Testing::Parse(R"(<w rounded-corners-size="4"/>)");
    CvDrawable child;
    child.SetParent(&parent.skin);
    child.InitFromXML(document->root, nullptr, parent.shared, "", false);
    EXPECT_EQ(child.GetRoundedCorners(), CvDrawable::kTop);
}

TEST(SkinLayout, BorderThicknessSwitchesTheBorderOnUnlessTheSkinSaysOtherwise)
{
    EXPECT_TRUE(LoadedSkin(R"(border-thickness="2")").skin.IsBorderEnabled());
    EXPECT_FALSE(LoadedSkin(R"(border-thickness="2" border="false")").skin.IsBorderEnabled());
    EXPECT_FALSE(LoadedSkin(R"(border-thickness="0")").skin.IsBorderEnabled());

    // A hover skin that only changes the border colour inherits thickness and the enabled border.
    LoadedSkin base(R"(border-thickness="2" border-color="#FF0000" hover-border-color="#00FF00")");
    CvDrawable hover;
    hover.SetParent(&base.skin);
    hover.InitFromXML(base.document->root, nullptr, base.shared, "hover-", false);
    EXPECT_TRUE(hover.IsBorderEnabled());
    EXPECT_FLOAT_EQ(hover.GetBorder().GetThickness(), 2.0f);
    EXPECT_EQ(hover.GetBorder().GetColour(), juce::Colour(0xFF00FF00u));
    EXPECT_EQ(base.skin.GetBorder().GetColour(), juce::Colour(0xFFFF0000u));
}

TEST(SkinLayout, ReloadingUnsetsWhatTheNewElementLeavesOut)
{
    DeclarativeUI::Testing::TestShared shared;
    CvDrawable parent;
    parent.SetBorderOffset(3);
    CvDrawable skin;
    skin.SetParent(&parent);
    auto first =
        DeclarativeUI::Testing::Parse(R"(<w border-offset="1" rounded-corners="l" bg-color="#FF0000"/>)");
    skin.InitFromXML(first->root, nullptr, shared, "", false);
    EXPECT_FLOAT_EQ(skin.GetBorderOffset(), 1.0f);

    auto second = DeclarativeUI::Testing::Parse(R"(<w text-display="false"/>)");
    skin.InitFromXML(second->root, nullptr, shared, "", false);
    EXPECT_FLOAT_EQ(skin.GetBorderOffset(), 3.0f);                      // inherited again
    EXPECT_EQ(skin.GetRoundedCorners(), CvDrawable::kLeft);             // kept: absent
    EXPECT_EQ(skin.GetBackground().GetColour().getARGB(), 0xFFFF0000u); // layer not reloaded
    EXPECT_FALSE(skin.IsTextDisplayed());
}

TEST(SkinLayout, APrefixedSkinReadsNoBaseOnlyAttributes)
{
    const std::string attributes =
        R"(hover-font="DejaVu Sans" hover-fontsize="30" hover-ellipsize="true" hover-underline="1" )"
        R"(hover-uppercase="1" hover-text-spacing="0.5" hover-gradient-color="#FF0000")";
    LoadedSkin hover(attributes, "hover-");
    const TextDrawable& text = hover.skin.GetTextLayer();
    EXPECT_FLOAT_EQ(text.GetFontSize(), TextDrawable::kDefaultFontSize);
    EXPECT_FALSE(text.GetEllipsize());
    EXPECT_FALSE(text.GetUnderline());
    EXPECT_EQ(text.GetTextCase(), TextDrawable::TextCase::None);
    EXPECT_TRUE(hover.skin.GetBackground().GetGradient().colours.empty());
}

TEST(SkinLayout, BaseOnlyTextAttributes)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(2.0f);
    auto document = DeclarativeUI::Testing::Parse(
        R"(<w fontsize="20" uppercase="2" underline="0" fitted-max-lines="3" gradient-color="#FF0000"/>)");
    DeclarativeUI::Testing::TestShared shared;
    CvDrawable skin("w");
    skin.SetContext(&context);
    skin.InitFromXML(document->root, nullptr, shared, "", false);
    EXPECT_FLOAT_EQ(skin.GetFontSize(), 20.0f); // "fontsize" is divided by the scale when stored
    EXPECT_EQ(skin.GetTextLayer().GetTextCase(), TextDrawable::TextCase::Upper);
    EXPECT_FALSE(skin.GetTextLayer().GetUnderline());
    EXPECT_EQ(skin.GetTextLayer().GetFittedMaxLines(), TextDrawable::kDefaultFittedMaxLines); // not fitted
    EXPECT_EQ(skin.GetBackground().GetGradient().colours.size(), 1u);

    auto fitted =
        DeclarativeUI::Testing::Parse(R"(<w text-fitted="true" fitted-max-lines="3" uppercase="0"/>)");
    skin.InitFromXML(fitted->root, nullptr, shared, "", false);
    EXPECT_EQ(skin.GetTextLayer().GetFittedMaxLines(), 3);
    EXPECT_EQ(skin.GetTextLayer().GetTextCase(), TextDrawable::TextCase::None);
}

TEST(SkinLayout, ReaderErrorsNameTheDrawable)
{
    EXPECT_THAT(ErrorOf([] { LoadedSkin(R"(rounded-corners="tbl")"); }),
                StartsWith("Bad corner flag for drawable w: \"tbl\"."));
    EXPECT_THAT(ErrorOf([] { LoadedSkin(R"(border-style="tbq")"); }),
                StartsWith("Unknown Corner flag 'q' for drawable w"));
    EXPECT_THAT(
        ErrorOf([] { LoadedSkin(R"(gradient-direction="1,2")"); }),
        StartsWith("[Gradient] GradientDirection must explicit x0, y0, x1 & y1 coordinates for component w"));
    EXPECT_THAT(ErrorOf([] { LoadedSkin(R"(border-offset="100000000000000000000*100000000000000000000")"); }),
                ::testing::HasSubstr(" too big: "));
}

TEST(SkinMap, ScaledEntriesStoreDesignUnits)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(2.0f);
    CvDrawable skin;
    skin.SetContext(&context);
    const auto& map = skin.GetAttributesMap();
    for (const char* name : {"rounded-corners-size", "border-offset", "border-thickness", "fontsize"})
    {
        SCOPED_TRACE(name);
        map.GetAttributeDef(name).setter(skin, AttributeValue(10.0f));
        EXPECT_FLOAT_EQ(map.GetAttributeDef(name).getter(skin).AsFloat(), 10.0f);
        context.SetUIScale(1.0f);
        EXPECT_FLOAT_EQ(map.GetAttributeDef(name).getter(skin).AsFloat(), 5.0f);
        context.SetUIScale(2.0f);
    }
}

TEST(SkinMap, GettersAnswerWhatTheChainSetsNotTheDeclaredDefault)
{
    CvDrawable skin;
    const auto& map = skin.GetAttributesMap();
    EXPECT_EQ(map.GetAttributeDef("text-color").defaultValue.AsColour().getARGB(), 0xFF000000u);
    EXPECT_EQ(map.GetAttributeDef("text-color").getter(skin).AsColour().getARGB(), 0x00000000u);
    EXPECT_EQ(map.GetAttributeDef("border-style").getter(skin).AsInt(), 15);
    EXPECT_TRUE(map.GetAttributeDef("text-display").getter(skin).AsBool());
    EXPECT_EQ(map.GetAttributeDef("text-justify").getter(skin).AsInt(), 36);
    EXPECT_EQ(map.GetAttributeDef("bg-color").getter(skin).AsColour().getARGB(), 0x00000000u);

    // Text values of side and justification entries go through their parsers.
    EXPECT_EQ(map.GetAttributeDef("rounded-corners").parser("tl", "w").AsInt(), 5);
    EXPECT_EQ(map.GetAttributeDef("text-justify").parser("br", "w").AsInt(), 18);
    EXPECT_THAT(ErrorOf([&] { map.GetAttributeDef("rounded-corners").parser("tlb", "w"); }),
                StartsWith("Bad corner flag for drawable w"));

    // The layers' entries act on the layers.
    map.GetAttributeDef("fg-color").setter(skin, AttributeValue(juce::Colour(0xFF123456u)));
    EXPECT_EQ(skin.GetForeground().GetColour().getARGB(), 0xFF123456u);
    map.GetAttributeDef("text").setter(skin, AttributeValue(std::string("hello")));
    EXPECT_EQ(skin.GetText(), "hello");
}

TEST(SkinRepaint, ChangesAskOnceAndUnchangedValuesNever)
{
    Counter counter;
    CvDrawable skin;
    skin.SetRepaintHandler(&counter);
    skin.SetRoundedCornersSize(4);
    skin.SetRoundedCornersSize(4);
    skin.SetBackgroundColour(juce::Colours::red);
    skin.SetBackgroundColour(juce::Colours::red);
    skin.SetText("a");
    skin.SetText("a");
    skin.SetTextColour(juce::Colours::white);
    ASSERT_EQ(counter.changed_.size(), 4u);
    EXPECT_EQ(counter.changed_[0], &skin);
    EXPECT_EQ(counter.changed_[1], &skin.GetBackground());
    EXPECT_EQ(counter.changed_[2], &skin.GetTextLayer());

    // Text-area setters and highlight painting ask for nothing.
    skin.SetBounds({0, 0, 50, 20});
    skin.SetTextX(3);
    juce::Image image(juce::Image::ARGB, 50, 20, true);
    juce::Graphics g(image);
    skin.DrawBorderWithColour(g, juce::Colours::yellow, {}, 3.0f);
    skin.FillShapeWithColour(g, juce::Colour(0x00FF0000u));
    EXPECT_EQ(counter.changed_.size(), 4u);
    EXPECT_EQ(image.getPixelAt(25, 10).getARGB(), 0u);
    EXPECT_EQ(image.getPixelAt(0, 10).getARGB(), 0xFFFFFF00u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
