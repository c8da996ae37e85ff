// The scale editor: its parameters and named scales, the note buttons and weight bars it finds,
// what it shows for the user scale and for a preset, and what a click or a drag writes back.

#include "jucecorvanelib/src/widgets/Scales.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;

constexpr std::array<const char*, 12> kNotes = {"C",  "C#", "D",  "D#", "E",  "F",
                                                "F#", "G",  "G#", "A",  "A#", "B"};

// A note button of the tests: a toggle and nothing more.
struct NoteButton : ButtonBase
{
    using ButtonBase::ButtonBase;
    bool GetToggleState() const override { return on; }
    void SetToggleState(bool state) override { on = state; }
    void PaintContent(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(on ? 0xFFFFC000u : 0xFF404040u));
        g.fillRect(getLocalBounds().reduced(1));
    }
    bool on = false;
};

struct ScalesFixture : ::testing::Test
{
    ScalesFixture()
    {
        auto& user = shared.parameters.Parameter(1);
        user.items.assign(4096, "mask");
        auto& preset = shared.parameters.Parameter(2);
        preset.items = {"Major", "Dorian", "Custom"};
        for (std::uint32_t id = 10; id < 22; ++id)
            shared.parameters.Parameter(id).items.assign(6, "w");
    }

    std::unique_ptr<Scales> Make(const std::string& xml, int bars = 0, bool loadChildren = true)
    {
        const auto document = Parse(xml);
        const std::string name = "S";
        auto made = Scales::Create({*document->root, name, shared});
        std::unique_ptr<Scales> scales(static_cast<Scales*>(made.release()));
        scales->setSize(240, 80);
        // Shown and attached as the builder leaves them: painting and hit tests skip the rest.
        scales->setVisible(true);
        for (std::size_t i = 0; i < kNotes.size(); ++i)
        {
            auto button = std::make_unique<NoteButton>(std::string("S_") + kNotes[i]);
            button->setBounds(static_cast<int>(i) * 20, 0, 20, 20);
            scales->addAndMakeVisible(*button);
            scales->AddSmartChild(std::move(button));
        }
        for (int i = 0; i < bars; ++i)
        {
            const std::vector<std::uint32_t> ids{static_cast<std::uint32_t>(10 + i)};
            ISliderAttribute settings;
            auto bar =
                std::make_unique<SoftBar>("bar" + std::to_string(i), settings, &shared.parameters, &ids);
            bar->setBounds(i * 20, 24, 20, 56);
            scales->addAndMakeVisible(*bar);
            bar->GetBackground().SetColour(juce::Colour(0xFF303030u));
            bar->GetForeground().SetColour(juce::Colour(0xFF00C0FFu));
            scales->AddSmartChild(std::move(bar));
        }
        if (loadChildren)
            scales->UpdateAfterChildrenLoading();
        return scales;
    }
    static NoteButton& Note(Scales& scales, std::size_t i)
    {
        return static_cast<NoteButton&>(*scales.noteButtons[i]);
    }
    static std::uint32_t ButtonMask(Scales& scales)
    {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < 12; ++i)
            mask |= static_cast<std::uint32_t>(Note(scales, i).on) << i;
        return mask;
    }
    void SetIndex(std::uint32_t id, int index, int count)
    {
        shared.parameters.Parameter(id).value =
            (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    }

    Testing::SliderShared shared;
    static constexpr const char* kBoth = R"(<scales scales-to-use="Major,Dorian">
        <multiple_params param="P1" title="user-scale-data"/><multiple_params param="P2" title="scale-preset"/>
        </scales>)";
};

TEST(ScaleTable, NamedScalesAreExact)
{
    struct Case
    {
        const char* name;
        std::uint32_t mask;
        std::uint8_t weightOfG;
    };
    for (const Case& c : {Case{"Chromatic", 0xFFF, 6}, Case{"Major", 0xAB5, 4}, Case{"Fifth", 0x081, 6},
                          Case{"Maj/Min", 0x499, 3}, Case{"Swinggity", 0x4E9, 4}})
    {
        const auto* scale = Scales::FindScale(c.name);
        ASSERT_NE(scale, nullptr) << c.name;
        EXPECT_EQ(scale->mask, c.mask) << c.name;
        EXPECT_EQ(scale->weights[7], c.weightOfG) << c.name;
        EXPECT_EQ(scale->weights[0], 6) << c.name;
    }
    EXPECT_EQ(Scales::FindScale("major"), nullptr);
}

TEST_F(ScalesFixture, CreationAndChildrenErrors)
{
    const auto errorOf = [&](const std::string& xml, int bars = 0)
    {
        try
        {
            Make(xml, bars);
        }
        catch (const std::exception& error)
        {
            return MessageOf(error);
        }
        return std::string("no error");
    };
    shared.parameters.Parameter(3).items.assign(12, "x");
    EXPECT_EQ(errorOf(R"(<scales param="P3"/>)"), "[Scales] : ScaleData parameter has not a valid size.");
    shared.parameters.Parameter(2).items = {"Major", "custom"};
    EXPECT_EQ(errorOf(R"(<scales><multiple_params param="P1" title="user-scale-data"/>
        <multiple_params param="P2" title="scale-preset"/></scales>)"),
              "[Scales] : Scale custom does not exist");
    EXPECT_EQ(errorOf(R"(<scales param="P1"/>)", 11),
              "[Scales] : if using weights, 12 weight sliders must be defined");
    EXPECT_EQ(errorOf(R"(<scales param="P1"/>)", 12), "no error");
    EXPECT_EQ(errorOf(R"(<scales param="P1"/>)", 0), "no error");
    shared.parameters.Parameter(15).items.assign(5, "w");
    EXPECT_EQ(errorOf(R"(<scales param="P1"/>)", 12),
              "[Scales] : weights sliders must use a discrete parameter with 6 values");

    // A missing note button names the child it looked for.
    const auto document = Parse(R"(<scales param="P1"/>)");
    const std::string name = "S";
    auto bare = Scales::Create({*document->root, name, shared});
    try
    {
        bare->UpdateAfterChildrenLoading();
        ADD_FAILURE() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(MessageOf(error), "[Scales] : component S_C is not a button.");
    }
}

TEST_F(ScalesFixture, UserScaleAndPresetsShown)
{
    SetIndex(1, 0, 4096);
    auto user = Make(R"(<scales param="P1"/>)");
    EXPECT_TRUE(Note(*user, 0).on) << "the root is always on";
    EXPECT_EQ(user->noteMask[0], 1);
    EXPECT_EQ(ButtonMask(*user), 0x001u);

    SetIndex(1, 0x0F0, 4096);
    SetIndex(2, 0, 3);
    auto scales = Make(kBoth, 12);
    ASSERT_EQ(scales->scaleNames, (std::vector<std::string>{"Major", "Dorian"}));
    scales->UpdateViewFromModel(2);
    EXPECT_EQ(ButtonMask(*scales), 0xAB5u);
    EXPECT_NEAR(shared.parameters.Parameter(17).value, 0.6f, 1e-6f) << "G of Major weighs 4: (4 - 1) x 0.2";

    // The preset's last index is the user scale.
    SetIndex(2, 2, 3);
    scales->UpdateViewFromModel(1);
    scales->UpdateViewFromModel(2);
    EXPECT_EQ(ButtonMask(*scales), 0x0F1u);
}

TEST_F(ScalesFixture, EditsWriteTheUserScale)
{
    SetIndex(1, 0x001, 4096);
    SetIndex(2, 0, 3);
    auto scales = Make(kBoth, 12);
    scales->UpdateViewFromModel(2);
    // A note clicked while a preset is chosen: the preset turns into the user scale, with the mask
    // of all twelve buttons as they are after the click.
    Note(*scales, 1).on = true;
    const juce::MouseEvent click = Testing::MouseAt(Note(*scales, 1), 5, 5, {5, 5});
    scales->onSmartComponentClicked(&Note(*scales, 1), click);
    EXPECT_FLOAT_EQ(shared.parameters.Parameter(2).value, 1.0f);
    EXPECT_NEAR(shared.parameters.Parameter(1).value, static_cast<float>(0xAB7) * 0.00024420026f, 1e-6f);

    // Weights follow the bars' steps.
    shared.parameters.Parameter(10).value = 1.0f;
    shared.parameters.Parameter(11).value = 0.2f;
    scales->onSmartComponentDragged(scales->weightSliders[0], click);
    scales->onSmartComponentDragged(scales->weightSliders[1], click);
    EXPECT_EQ(scales->noteWeights[0], 5);
    EXPECT_EQ(scales->noteWeights[1], 1);

    // Without a preset, dragging from a note paints its state onto the note under the pointer.
    SetIndex(1, 0x001, 4096);
    auto plain = Make(R"(<scales param="P1"/>)");
    const juce::MouseEvent across = Testing::MouseAt(Note(*plain, 0), 45, 5, {5, 5}, {}, true);
    plain->onSmartComponentDragged(&Note(*plain, 0), across);
    EXPECT_NEAR(shared.parameters.Parameter(1).value, static_cast<float>(0x005) * 0.00024420026f, 1e-6f);

    // After a deletion notice the notes are forgotten and updates leave them alone.
    plain->onSmartComponentDeleted(&Note(*plain, 3));
    EXPECT_EQ(plain->noteButtons[0], nullptr);
    plain->UpdateViewFromModel(1);
}

TEST_F(ScalesFixture, Painted)
{
    SetIndex(1, 0, 4096);
    SetIndex(2, 0, 3);
    auto scales = Make(kBoth, 12);
    scales->UpdateViewFromModel(2);
    juce::Image image(juce::Image::ARGB, 240, 80, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xFF202020u));
    scales->paintEntireComponent(g, true);
    Testing::SaveImage(image, "slider-scales");
    EXPECT_EQ(image.getPixelAt(10, 10).getARGB(), 0xFFFFC000u) << "C on";
    EXPECT_EQ(image.getPixelAt(30, 10).getARGB(), 0xFF404040u) << "C# off";
    EXPECT_EQ(image.getPixelAt(10, 76).getARGB(), 0xFF00C0FFu) << "a weight bar filled from the bottom";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
