// The combo box without its popup: the layout errors of its orders, renames and parameters, the
// parameter's value to the shown step (out-of-range values logged and clamped), display orders
// and the stepping slots, renames of the shown text, the view's text rules and glyph area, and a
// combo box with its drop-down mark painted.

#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/tests/TextAndListTestSupport.h"
#include "jucecorvanelib/src/widgets/tests/WidgetParameters.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SShared;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::Make;
using DeclarativeUI::Testing::NotifyingGenerator;
using DeclarativeUI::Testing::SignalLog;

class ComboboxTest : public ::testing::Test
{
protected:
    ComboboxTest()
    {
        Testing::UseTreeResources();
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        { return static_cast<std::uint32_t>(std::stoul(name)); };
        generator.Discrete(1, {"Off", "Low", "High"});
        generator.Discrete(2, {"A", "B", "C", "D"});
    }

    std::unique_ptr<Combobox> MakeBox(const std::string& element)
    {
        return Make<Combobox>(&Combobox::Create, element, shared);
    }

    // The parameter changes and tells the combo box, as the parameter model does.
    static void Follow(Combobox& box, DeclarativeUI::Testing::FakeParameter& parameter, float value)
    {
        parameter.value = value;
        box.UpdateViewFromModel(1);
    }

    NotifyingGenerator generator;
    SShared shared;
};

TEST_F(ComboboxTest, LayoutErrors)
{
    generator.Parameter(3);
    generator.Discrete(4, {"x", "y", "z"});
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {R"(<combobox param="1" display-order="0-2_5"/>)",
         "display-order 0-2_5 attribute on component box not well formed (idxVstX_idxVstY_...)"},
        {R"(<combobox param="1" display-order="0_5"/>)",
         "display-order attribute on component box out of order for indexParam 5"},
        {R"(<combobox param="1" display-order="01-2"/>)",
         "display-order 01-2 attribute on component box not well formed"},
        {R"(<combobox param="1" display-order="1-"/>)", "stoi"},
        {R"(<combobox param="1" display-order="0" exclude-elements="Low"/>)",
         "box: display-order and exclude-elements are not compatible"},
        {R"(<combobox param="1" exclude-elements="Loud"/>)",
         "box: exclude-elements: 'Loud' not found in text array."},
        {R"(<combobox param="1" disable-elements="Low,Loud"/>)",
         "box: disable-elements: 'Loud' not found in text array."},
        {R"(<combobox param="1" renamed-elements="Off,Mute,Silent"/>)",
         "box: renamed-elements badly formatted"},
        {R"(<combobox param="1" renamed-elements="Loud,Big"/>)",
         "box: renamed-elements: 'Loud' not found in text array."},
        {R"(<combobox param="2"><submenu title="More" display-order="2_3"/></combobox>)",
         "display-order 2_3 attribute on component box out of order for indexParam 4"},
        {R"(<combobox param="1" display-drop-down="1" responsive-drop-down="1" dropdown-icon-offset-x="2"/>)",
         "Incompatible attributes ('dropdown-icon-offset-x' and 'responsive-drop-down') on component box"},
        {R"(<combobox param="1"><multiple_params title="main-param" param="1"/><multiple_params title="additional-param" param="4"/></combobox>)",
         "this not match to the component nb values (2)"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf([&] { MakeBox(c.element); }).find(c.error), std::string::npos)
            << c.element << "\n"
            << ErrorOf([&] { MakeBox(c.element); });
    EXPECT_NE(ErrorOf([&] { MakeBox(R"(<combobox param="3"/>)"); }).find("should be discrete but isn't"),
              std::string::npos);
    EXPECT_EQ(ErrorOf([&] { MakeBox(R"(<combobox param="1" display-order="0-2"/>)"); }), "no error");
    EXPECT_EQ(
        ErrorOf([&]
                { MakeBox(R"(<combobox param="1" responsive-drop-down="1" dropdown-icon-offset-y="2"/>)"); }),
        "no error");
}

TEST_F(ComboboxTest, ParameterValueToShownStep)
{
    auto& parameter = generator.Parameter(1);
    const auto box = MakeBox(R"(<combobox param="1"/>)");
    SignalLog signals;
    signals.WatchAll(*box, {"SwitchIdx", "DiscreteParameterValueChanged"});
    EXPECT_EQ(box->GetText(), "Off");
    EXPECT_TRUE(box->clickOnMouseDown);

    const struct
    {
        float value;
        const char* shown;
        const char* logged;
    } cases[] = {
        {0.5f, "Low", nullptr},
        {1.0f, "High", nullptr},
        {0.999f, "High", nullptr},
        {1.2f, "High", "Combobox updated to a > 1 value"},
        {-0.1f, "Off", "Combobox updated to a negative value"},
    };
    Corvane::Testing::LogCapture log;
    for (const auto& c : cases)
    {
        log.Clear();
        generator.controllers.front()->valid = true;
        Follow(*box, parameter, c.value);
        EXPECT_EQ(box->GetText(), c.shown) << c.value;
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
            EXPECT_TRUE(log.Contains("[LOG] ## getName() = box")) << log.Text();
        }
    }
    EXPECT_EQ(signals.lines.back(), "DiscreteParameterValueChanged(0)");
    EXPECT_EQ(signals.lines.front(), "SwitchIdx(1)");
}

TEST_F(ComboboxTest, DisplayOrderAndStepping)
{
    auto& parameter = generator.Parameter(1);
    parameter.value = 0.5f;
    const auto box = MakeBox(R"(<combobox param="1" display-order="2_0"/>)");
    EXPECT_EQ(box->GetParamToDisplay(), (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(box->GetDisplayValue(), -1);
    EXPECT_EQ(box->GetParamIdxDisplayed(), -1);
    EXPECT_EQ(box->GetText(), "Low");

    CallSlot<void()>(*box, "SetNextItem");
    EXPECT_EQ(parameter.value, 1.0f);
    EXPECT_EQ(box->GetText(), "High");
    CallSlot<void()>(*box, "SetNextItem");
    EXPECT_EQ(parameter.value, 0.0f);
    CallSlot<void()>(*box, "SetNextItem");
    EXPECT_EQ(parameter.value, 1.0f);
    CallSlot<void()>(*box, "SetPreviousItem");
    CallSlot<void()>(*box, "SetPreviousItem");
    EXPECT_EQ(parameter.value, 1.0f);

    const auto excluded = MakeBox(R"(<combobox param="1" exclude-elements="Low"/>)");
    EXPECT_EQ(excluded->GetParamToDisplay(), (std::vector<int>{0, -1, 1}));

    // Submenu positions follow the main list and are stepped through too.
    auto& four = generator.Parameter(2);
    const auto nested = MakeBox(
        R"(<combobox param="2" display-order="0_1"><submenu title="More" display-order="2_3"/></combobox>)");
    ASSERT_EQ(nested->GetSubmenus().size(), 1u);
    EXPECT_EQ(nested->GetSubmenus()[0].positions, (std::vector<int>{2, 3}));
    CallSlot<void()>(*nested, "SetPreviousItem");
    EXPECT_EQ(four.value, 1.0f);

    // Choosing an item again writes only with "force-notify-param".
    generator.writes.clear();
    CallSlot<void(int)>(*nested, "SwitchToIdx", 3);
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"set 2 1 notify"}));

    // A new number of values resets the order and the disabled flags.
    four.items.push_back("E");
    nested->UpdateViewFromModel(2);
    EXPECT_EQ(nested->GetParamToDisplay(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(nested->GetDisabledFlags(), std::vector<bool>(5, false));
}

TEST_F(ComboboxTest, ShownRenames)
{
    const struct
    {
        const char* policy;
        const char* shown;
    } cases[] = {{"view", "Mute"}, {"dropdown", "Off"}, {"full", "Mute"}, {"fulll", "Mute"}};
    for (const auto& c : cases)
    {
        const auto box = MakeBox(
            std::string(
                R"(<combobox param="1" renamed-elements="Off,Mute;Low,Quiet" renamed-elements-policy=")") +
            c.policy + "\"/>");
        box->UpdateAfterChildrenLoading();
        EXPECT_EQ(box->GetText(), c.shown) << c.policy;
    }

    const auto box = MakeBox(R"(<combobox param="1"/>)");
    Corvane::Testing::LogCapture log;
    CallSlot<void(const std::string&)>(*box, "AddRenamedElements", std::string("Off,Mute;bad"));
    EXPECT_EQ(box->GetText(), "Mute");
    EXPECT_TRUE(log.Contains("box received a badly formatted replacement text: bad")) << log.Text();
    CallSlot<void(const std::string&)>(*box, "AddRenamedElements", std::string("Loud,Big"));
    EXPECT_TRUE(log.Contains("box received a non valid replacement text: Loud")) << log.Text();

    CallSlot<void(const std::string&, int)>(*box, "SetItemText", std::string("Zero"), 0);
    EXPECT_EQ(box->GetText(), "Zero");
    CallSlot<void(const std::string&, int)>(*box, "SetItemText", std::string("Nothing"), 7);
    EXPECT_EQ(box->GetText(), "Zero");
    EXPECT_TRUE(log.Contains("outside the value list")) << log.Text();
}

TEST_F(ComboboxTest, ViewTextAndGlyphArea)
{
    generator.Discrete(5, {"Volume", "Pan"});
    const auto cut = MakeBox(R"(<combobox param="5" nb-char-max="5"/>)");
    SignalLog signals;
    signals.Watch(*cut, "TextChanged");
    cut->UpdateTextValue();
    EXPECT_EQ(cut->GetText(), "Volum");
    EXPECT_EQ(signals.lines.back(), "TextChanged(Volum)");

    const auto fixed = MakeBox(R"(<combobox param="5" default-text="Choose"/>)");
    fixed->UpdateAfterChildrenLoading();
    EXPECT_EQ(fixed->GetText(), "Choose");

    // Without "display-drop-down" the glyph attributes are not read.
    const auto plain = MakeBox(R"(<combobox param="5" drop-down-color="#ff0000" custom-dropdown-icon="v"/>)");
    EXPECT_FALSE(plain->dropDownDisplayed);
    EXPECT_TRUE(plain->dropDownGlyph.empty());

    const auto glyph = MakeBox(
        R"(<combobox param="5" display-drop-down="1" drop-down-size="10" dropdown-icon-offset-x="3"/>)");
    EXPECT_EQ(glyph->dropDownGlyph, "\xee\xa4\x88");
    glyph->setBounds(0, 0, 200, 24);
    glyph->SetTextX(4.0f);
    glyph->UpdateAfterChildrenLoading();
    EXPECT_EQ(glyph->GetTextWidth(), 200.0f - (4.0f + 13.0f));
    glyph->dropDownOnLeft = true;
    glyph->UpdateTextArea();
    EXPECT_EQ(glyph->GetTextX(), 17.0f);
}

int CountNear(const juce::Image& image, juce::Colour colour, const juce::Rectangle<int>& area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(ComboboxTest, PaintedWithItsDropDownMark)
{
    generator.Parameter(1).value = 1.0f;
    const auto box = MakeBox(R"(<combobox param="1" display-drop-down="1" drop-down-color="#ffcc00"/>)");
    box->setBounds(0, 0, 140, 24);
    box->SetBackgroundColour(juce::Colour(0xff303030u));
    box->GetTextLayer().SetTextColour(juce::Colours::white);
    box->GetTextLayer().SetFontSize(15.0f);
    box->UpdateAfterChildrenLoading();
    const juce::Image image = box->createComponentSnapshot(box->getLocalBounds(), true, 1.0f);
    Testing::SaveImage(image, "combobox-dropdown");

    const juce::Rectangle<int> glyph = box->GetGlyphBounds();
    EXPECT_EQ(glyph.getRight(), 140);
    EXPECT_GT(CountNear(image, juce::Colour(0xffffcc00u), glyph), 10);
    EXPECT_EQ(CountNear(image, juce::Colour(0xffffcc00u), {0, 0, glyph.getX(), 24}), 0);
    EXPECT_GT(CountNear(image, juce::Colours::white, {0, 0, glyph.getX(), 24}), 10) << "the text High";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
