// A gallery of skins painted into images at UI scale 1 and 2 and left in the artefact folder for
// a look by eye: rounded and partial borders, dashes, the gradient kinds, each text layout with
// rotation, flip and glow, images clipped to rounded corners, and the shadow effects drawn
// directly, through their cache and approximated. Probes check what each cell must show.

#include "basictools/Resources.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/DrawableImage.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

constexpr int kCellWidth = 150;
constexpr int kCellHeight = 64;
constexpr int kGap = 14;
constexpr int kColumns = 4;
const juce::Colour kBackground(0xFF202428u);
const std::string kText = R"( text-font="DejaVu Sans" text-fontsize="13" text-color="#F0F0F0")";

enum class Kind
{
    Skin,
    Image,
    Effects,
};

struct Cell
{
    const char* name;
    Kind kind;
    std::string attributes;
};

const std::vector<Cell>& Cells()
{
    static const std::vector<Cell> cells = {
        {"rounded", Kind::Skin,
         R"(bg-color="#3A7BD5" border-color="#FFFFFF" border-thickness="2" rounded-corners-size="12" text="Rounded")" +
             kText},
        {"partial", Kind::Skin,
         R"(bg-color="#2E3440" border-color="#F2C14E" border-thickness="3" border-style="lb" rounded-corners="b" )"
         R"(rounded-corners-size="10" text="Left and bottom")" +
             kText},
        {"dashed", Kind::Skin,
         R"(bg-color="#1F2933" border-color="#7FDBFF" border-thickness="2" border-dash-length="4" )"
         R"(rounded-corners-size="8" text="Dashed")" +
             kText},
        {"offset", Kind::Skin,
         R"(bg-color="#553C9A" border-color="#E0C3FC" border-thickness="2" border-style="tr" border-offset="4" )"
         R"(rounded-corners-size="9" text="Top right, offset")" +
             kText},
        {"linear", Kind::Skin,
         R"(bg-gradient="true" gradient-color="0,#FF3366;1,#3366FF" gradient-direction="right" text="Linear")" +
             kText},
        {"radial", Kind::Skin,
         R"(bg-gradient="true" gradient-type="radial" gradient-direction="0.5,0.5,1,0.5" )"
         R"(gradient-color="0,#FFFFFF;1,#203060" text="Radial" text-color="#000000")"},
        {"angular", Kind::Skin,
         R"(bg-gradient="true" gradient-type="angular" gradient-direction="0.5,0.5,0.5,0" )"
         R"(gradient-color="0,#FF0000;0.33,#00FF00;0.66,#0000FF;1,#FF0000" rounded-corners-size="20")"},
        {"mirrored", Kind::Skin,
         R"(bg-gradient="true" mirror-gradient="true" gradient-size="0.7" gradient-direction="0.5,0,1,0" )"
         R"(gradient-color="0,#FFE66D;1,#1A535C" text="Mirrored" text-color="#000000")"},
        {"single line", Kind::Skin,
         R"(bg-color="#37474F" text="A single line far too long for its box" text-ellipsize="true" )"
         R"(text-justify="l")" +
             kText},
        {"multi-line", Kind::Skin,
         R"(bg-color="#37474F" text-multiline="true" text-ellipsize="true" text-justify="tl" )"
         R"(text="Several lines of text wrap inside the box and end with dots when they overflow it")" +
             kText},
        {"fitted", Kind::Skin,
         R"(bg-color="#37474F" text-fitted="true" text-fitted-max-lines="2" )"
         R"(text="Fitted text shrinks to two lines at most")" +
             kText},
        {"auto-reduce", Kind::Skin,
         R"(bg-color="#37474F" text-auto-reduce-fontsize="true" text="Auto-reduced to fit the width")" +
             kText},
        {"rotated", Kind::Skin, R"(bg-color="#4E342E" text-rotate="-12" text="Rotated")" + kText},
        {"flipped", Kind::Skin, R"(bg-color="#4E342E" text-flip-horizontally="true" text="Flipped")" + kText},
        {"glow", Kind::Skin,
         R"(bg-color="#101418" text="Glowing" text-glow="true" text-font="DejaVu Sans" text-fontsize="20" )"
         R"(text-color="#66FFCC")"},
        {"gradient text", Kind::Skin,
         R"(bg-color="#101418" text="Gradient" text-gradient="true" gradient-color="0,#FFD700;1,#FF4500" )"
         R"(text-font="DejaVu Sans" text-fontsize="24" text-color="#FFFFFF")"},
        {"image clipped", Kind::Image,
         R"(bg-image="gallery-photo.png" rounded-corners-size="16" border-color="#FFFFFF" border-thickness="2" )"
         R"(text="Clipped" text-font="DejaVu Sans" text-fontsize="15" text-color="#101010")"},
        {"image missing", Kind::Image,
         R"(bg-color="#263238" bg-image="no-such-photo.png" border-color="#FF5252" border-thickness="2" )"
         R"(text="No image")" +
             kText},
        {"drop exact", Kind::Effects,
         R"(bg-color="#ECEFF1" rounded-corners-size="10" fx1="drop-shadow" fx1-drop-shadow-radius="8" )"
         R"(fx1-drop-shadow-offset="3,4" fx1-drop-shadow-color="#E0000000" text="Drop" text-color="#202020" )"
         R"(text-font="DejaVu Sans")"},
        {"drop approximated", Kind::Effects,
         R"(bg-color="#ECEFF1" fx1="drop-shadow" fx1-drop-shadow-radius="8" fx1-drop-shadow-offset="3,4" )"
         R"(fx1-drop-shadow-color="#E0000000" fx1-use-cache="false" text="Drop, approx." text-color="#202020" )"
         R"(text-font="DejaVu Sans")"},
        {"inner", Kind::Effects,
         R"(bg-color="#90A4AE" rounded-corners-size="14" fx1="inner-shadow" fx1-inner-shadow-radius="7" )"
         R"(fx1-inner-shadow-offset="2,3" fx1-inner-shadow-color="#C0000000" text="Inner")" +
             kText},
        {"inner approximated", Kind::Effects,
         R"(bg-color="#90A4AE" fx1="inner-shadow" fx1-inner-shadow-radius="7" fx1-inner-shadow-offset="2,3" )"
         R"(fx1-inner-shadow-color="#C0000000" text="Inner, approx.")" +
             kText},
        {"dual inner", Kind::Effects,
         R"(bg-color="#B0BEC5" border-color="#607D8B" border-thickness="8" rounded-corners-size="16" )"
         R"(fx1="dual-inner-shadow" fx1-dual-inner-shadow-radius="4" fx1-dual-inner-shadow-color="#D0000000" )"
         R"(fx1-dual-inner-shadow-allow-approximation="false" text="Dual inner" text-color="#202020" )"
         R"(text-font="DejaVu Sans")"},
        {"drop and inner", Kind::Effects,
         R"(bg-color="#FFB74D" rounded-corners-size="6" fx1="drop-shadow" fx1-drop-shadow-radius="5" )"
         R"(fx2="inner-shadow" fx2-inner-shadow-radius="5" fx2-inner-shadow-color="#A0000000" text="Stacked" )"
         R"(text-color="#202020" text-font="DejaVu Sans")"},
    };
    return cells;
}

// A component that paints its skin with its effects, as a smart component does when it paints
// itself: effects behind, the skin, effects over the content.
class EffectCell : public juce::Component, public IComponentFXOwner
{
public:
    explicit EffectCell(DeclarativeUI::CorvaneContext& context) { skin.SetContext(&context); }
    DrawableShape GetFXOutline() const override { return skin.GetShape(); }
    DrawableShape GetFXInnerOutline() const override { return skin.GetInnerShape(); }
    float GetFXUIScale() const override { return skin.GetUIScale(); }
    juce::Component& GetFXComponent() override { return *this; }
    const juce::Component& GetFXComponent() const override { return *this; }
    bool IsFXOwnerHovered() const override { return false; }
    std::unique_ptr<ComponentFXStack>& GetFXStack() override { return stack; }
    void resized() override { skin.SetBounds(getLocalBounds().toFloat()); }

    void PaintWithEffects(juce::Graphics& g)
    {
        juce::Rectangle<int> area = getBounds();
        for (const auto& effect : stack->GetEffects())
            area = area.getUnion(effect->GetBounds());
        area = area - getPosition();
        for (const auto& effect : stack->GetEffects())
            if (effect->GetLayer() == IComponentFX::Layer::BehindContent)
                effect->DrawCached(g, area);
        skin.Draw(g);
        for (const auto& effect : stack->GetEffects())
            if (effect->GetLayer() != IComponentFX::Layer::BehindContent)
                effect->DrawCached(g, area);
    }

    CvDrawable skin{"cell"};
    std::unique_ptr<ComponentFXStack> stack;
};

class Gallery : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        photoFolder = std::make_unique<Testing::TempFolder>("gallery");
        juce::Image photo(juce::Image::ARGB, 120, 60, true);
        {
            juce::Graphics g(photo);
            g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFFFC107u), 0, 0, juce::Colour(0xFF0D47A1u),
                                                   120, 60, false));
            g.fillAll();
            g.setColour(juce::Colours::white);
            for (int x = 0; x < 120; x += 12)
                g.fillRect(x, 0, 4, 60);
        }
        const juce::File file((*photoFolder / "gallery-photo.png"));
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(photo, out);
        CSingleton<Resources>::getInstance()->AddNewResourcesPath(photoFolder->path.string() + "/");
    }
    static void TearDownTestSuite() { photoFolder.reset(); }

    // Paints every cell at the scale, returns the image and the cells' rectangles in pixels.
    juce::Image Paint(float scale, std::vector<juce::Rectangle<int>>& places)
    {
        DeclarativeUI::CorvaneContext context;
        context.SetUIScale(scale);
        const int rows = (static_cast<int>(Cells().size()) + kColumns - 1) / kColumns;
        const auto scaled = [scale](int v) { return juce::roundToInt(static_cast<float>(v) * scale); };
        juce::Image image(juce::Image::ARGB, scaled(kGap + kColumns * (kCellWidth + kGap)),
                          scaled(kGap + rows * (kCellHeight + kGap)), true);
        juce::Graphics g(image);
        g.fillAll(kBackground);
        juce::Component parent;
        parent.setBounds(image.getBounds());
        for (std::size_t i = 0; i < Cells().size(); ++i)
        {
            const Cell& cell = Cells()[i];
            const int column = static_cast<int>(i) % kColumns;
            const int row = static_cast<int>(i) / kColumns;
            const juce::Rectangle<int> place(scaled(kGap + column * (kCellWidth + kGap)),
                                             scaled(kGap + row * (kCellHeight + kGap)), scaled(kCellWidth),
                                             scaled(kCellHeight));
            places.push_back(place);
            auto document = DeclarativeUI::Testing::Parse("<w " + cell.attributes + "/>");
            const juce::Graphics::ScopedSaveState saved(g);
            g.setOrigin(place.getPosition());
            std::unique_ptr<CvDrawable> skin = cell.kind == Kind::Image
                                                   ? std::make_unique<DrawableImage>(cell.name)
                                                   : std::make_unique<CvDrawable>(cell.name);
            if (cell.kind == Kind::Effects)
            {
                EffectCell owner(context);
                parent.addChildComponent(owner);
                owner.setBounds(place);
                owner.skin.InitFromXML(document->root, nullptr, shared, "", false);
                owner.stack = ComponentFXStack::CreateFromXML(&owner, document->root, nullptr, shared);
                owner.PaintWithEffects(g);
                parent.removeChildComponent(&owner);
                owner.stack.reset();
                continue;
            }
            g.reduceClipRegion(place.withZeroOrigin().expanded(scaled(kGap) / 2));
            skin->SetContext(&context);
            skin->SetBounds(place.withZeroOrigin().toFloat());
            skin->InitFromXML(document->root, nullptr, shared, "", false);
            skin->Draw(g);
        }
        return image;
    }

    DeclarativeUI::Testing::TestShared shared;
    static std::unique_ptr<Testing::TempFolder> photoFolder;
};

std::unique_ptr<Testing::TempFolder> Gallery::photoFolder;

std::size_t IndexOf(const char* name)
{
    for (std::size_t i = 0; i < Cells().size(); ++i)
        if (std::string(Cells()[i].name) == name)
            return i;
    return Cells().size();
}

// The share of a region's pixels that differ from the gallery background.
float PaintedShare(const juce::Image& image, const juce::Rectangle<int>& region)
{
    int painted = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (image.getPixelAt(x, y) != kBackground)
                ++painted;
    return static_cast<float>(painted) / static_cast<float>(region.getWidth() * region.getHeight());
}

enum class Shows
{
    Nothing,
    Fill,
    Photo,
};

struct ImageCase
{
    const char* attributes;
    Shows corner;
    Shows centre;
};

TEST_F(Gallery, ImagesAreClippedOnlyToRoundedOutlinesAndMissingOnesAreLeftOut)
{
    const ImageCase cases[] = {
        {R"(bg-image="gallery-photo.png" rounded-corners="a" rounded-corners-size="4")", Shows::Nothing,
         Shows::Photo},
        {R"(bg-image="gallery-photo.png" rounded-corners="a" rounded-corners-size="0")", Shows::Photo,
         Shows::Photo},
        {R"(bg-image="gallery-photo.png")", Shows::Photo, Shows::Photo},
        {R"(bg-image="no-such-photo.png" bg-color="#FF00FF00" rounded-corners-size="4")", Shows::Nothing,
         Shows::Fill},
    };
    const auto shows = [](juce::Colour pixel)
    {
        if (pixel == juce::Colour(0xFF00FF00u))
            return Shows::Fill;
        return pixel.getAlpha() == 255 ? Shows::Photo : Shows::Nothing;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto document = DeclarativeUI::Testing::Parse(std::string("<w ") + c.attributes + "/>");
        DrawableImage skin("image");
        skin.SetBounds({0, 0, 60, 30});
        skin.InitFromXML(document->root, nullptr, shared, "", false);
        juce::Image image(juce::Image::ARGB, 60, 30, true);
        {
            juce::Graphics g(image);
            skin.Draw(g);
        }
        EXPECT_EQ(shows(image.getPixelAt(0, 0)), c.corner);
        EXPECT_EQ(shows(image.getPixelAt(30, 15)), c.centre);
    }
}

TEST_F(Gallery, EveryCellShowsWhatItDeclaresAtBothScales)
{
    for (const float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(scale);
        std::vector<juce::Rectangle<int>> places;
        const juce::Image image = Paint(scale, places);
        Testing::SaveImage(image, scale == 1.0f ? "graphics-gallery-scale1" : "graphics-gallery-scale2");
        const auto at = [&](const char* name) { return places.at(IndexOf(name)); };
        const auto pixel = [&](const char* name, float fx, float fy)
        {
            const auto place = at(name);
            return image.getPixelAt(
                place.getX() + juce::roundToInt(fx * static_cast<float>(place.getWidth())),
                place.getY() + juce::roundToInt(fy * static_cast<float>(place.getHeight())));
        };
        const int s = juce::roundToInt(scale);

        for (std::size_t i = 0; i < places.size(); ++i)
        {
            SCOPED_TRACE(Cells()[i].name);
            EXPECT_GT(PaintedShare(image, places[i]), 0.5f);
        }
        // Rounded corners leave the corner pixel to the background; the fill shows inside.
        const auto rounded = at("rounded");
        EXPECT_EQ(image.getPixelAt(rounded.getX(), rounded.getY()), kBackground);
        EXPECT_EQ(image.getPixelAt(rounded.getX() + 20 * s, rounded.getY() + 10 * s),
                  juce::Colour(0xFF3A7BD5u));
        // The partial border strokes the left side only, not the right one.
        const auto partial = at("partial");
        EXPECT_EQ(image.getPixelAt(partial.getX() + s, partial.getCentreY()), juce::Colour(0xFFF2C14Eu));
        EXPECT_NE(image.getPixelAt(partial.getRight() - s, partial.getCentreY()), juce::Colour(0xFFF2C14Eu));
        // The linear gradient runs from pink at the left to blue at the right.
        EXPECT_GT(pixel("linear", 0.02f, 0.9f).getRed(), 200);
        EXPECT_GT(pixel("linear", 0.98f, 0.9f).getBlue(), 200);
        // The angular sweep is red straight above its centre and blue-ish to its lower left.
        EXPECT_GT(pixel("angular", 0.52f, 0.1f).getRed(), 200);
        EXPECT_GT(pixel("angular", 0.3f, 0.7f).getBlue(), 100);
        // The mirrored gradient has the same colour at both ends.
        const juce::Colour left = pixel("mirrored", 0.02f, 0.1f);
        const juce::Colour right = pixel("mirrored", 0.98f, 0.1f);
        EXPECT_NEAR(left.getRed(), right.getRed(), 8);
        EXPECT_NEAR(left.getBlue(), right.getBlue(), 8);
        // The clipped image fills the middle and leaves the rounded corner out; a missing image
        // leaves the background fill.
        EXPECT_NE(pixel("image clipped", 0.5f, 0.85f), kBackground);
        EXPECT_EQ(image.getPixelAt(at("image clipped").getX(), at("image clipped").getY()), kBackground);
        EXPECT_EQ(pixel("image missing", 0.1f, 0.8f), juce::Colour(0xFF263238u));
        // Drop shadows darken the background beyond the cell's bottom right; inner shadows darken
        // the inside near the top-left edge.
        for (const char* name : {"drop exact", "drop approximated"})
        {
            SCOPED_TRACE(name);
            const auto place = at(name);
            const juce::Colour beyond = image.getPixelAt(place.getRight() + 2 * s, place.getBottom() + 2 * s);
            EXPECT_LT(beyond.getBrightness(), kBackground.getBrightness());
        }
        for (const char* name : {"inner", "inner approximated"})
        {
            SCOPED_TRACE(name);
            EXPECT_LT(pixel(name, 0.5f, 0.04f).getBrightness(), pixel(name, 0.5f, 0.9f).getBrightness());
        }
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
