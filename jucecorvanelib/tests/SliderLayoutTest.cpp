// Sliders and the scale editor built from a layout file by the UI builder: each widget shows and
// writes the parameter its element names, the sliders join the parameter tooltips, and a slider
// element the slider factory refuses fails the build with the factory's message.

#include "jucecorvanelib/src/widgets/Scales.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::BuiltLayout;

constexpr std::array<const char*, 12> kNotes = {"C",  "C#", "D",  "D#", "E",  "F",
                                                "F#", "G",  "G#", "A",  "A#", "B"};

std::string Layout(const std::string& components)
{
    return R"(<gui syntax_version="2"><sharedcomponents><messagemanager parent="Status"/></sharedcomponents>
        <components x="0" y="0" w="PW" h="PH">
        <smartcomponent title="Status" x="0" y="280" w="400" h="20"/>)" +
           components + "</components></gui>";
}

std::string ScalesElement()
{
    std::string notes;
    for (std::size_t i = 0; i < kNotes.size(); ++i)
        notes += "<button title=\"Sc_" + std::string(kNotes[i]) + "\" x=\"" + std::to_string(i * 20) +
                 "\" y=\"0\" w=\"20\" h=\"20\"/>";
    return R"(<scales title="Sc" x="100" y="10" w="240" h="20" param="3">)" + notes + "</scales>";
}

float MaskValue(std::uint32_t mask)
{
    return static_cast<float>(mask) / 4095.0f;
}

TEST(SliderLayout, BarKnobAndScalesAreBoundToTheParametersTheirElementsName)
{
    BuiltLayout built = DeclarativeUI::Testing::PrepareLayout(
        Layout(R"(<softbar title="Bar" x="10" y="10" w="20" h="100" param="1"/>
            <slider title="Knob" view="softknob" x="40" y="10" w="40" h="40" param="2"/>)" +
               ScalesElement()));
    DeclarativeUI::Testing::UseQuietMessageManager(built);
    auto& parameters = built.builder->parameters;
    parameters.Parameter(1).value = 0.25f;
    parameters.Parameter(2).value = 0.5f;
    parameters.Parameter(3).items.assign(4096, "mask");
    parameters.Parameter(3).value = (static_cast<float>(0x0F0) + 0.5f) / 4096.0f;
    built.builder->GetSharedState().recordUsedComponents = true;
    ASSERT_TRUE(DeclarativeUI::Testing::Run(built)) << built.builder->GetLastError();

    auto* bar = dynamic_cast<SoftBar*>(&built.Get("Bar"));
    auto* knob = dynamic_cast<SoftKnob*>(&built.Get("Knob"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(bar->CurrentParamId(), 1u);
    EXPECT_FLOAT_EQ(bar->PositionOf(1), 0.25f) << "the first value is shown once built";
    parameters.Parameter(1).value = 0.75f;
    bar->UpdateViewFromModel(1);
    EXPECT_FLOAT_EQ(bar->PositionOf(1), 0.75f);
    // 25 pixels up move a vertical knob by a tenth, written to its own parameter only.
    Testing::Drag(*knob, {20.0f, 20.0f}, {{20.0f, 10.0f}, {20.0f, -5.0f}});
    EXPECT_NEAR(parameters.Parameter(2).value, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(parameters.Parameter(1).value, 0.75f);

    const DeclarativeUI::SShared& shared = built.builder->GetSharedState();
    ASSERT_NE(shared.paramTooltipManager, nullptr);
    const auto& tipped = shared.paramTooltipManager->GetComponents();
    EXPECT_EQ(tipped.count(bar), 1u);
    EXPECT_EQ(tipped.count(knob), 1u);
    for (const char* tag : {"softbar", "slider", "scales", "button"})
        EXPECT_EQ(shared.usedComponents.count(tag), 1u) << tag;

    // The scale editor found its twelve note buttons among the children the builder made and
    // shows the user scale (the root always on); a click on D writes the mask back.
    auto* scales = dynamic_cast<Scales*>(&built.Get("Sc"));
    ASSERT_NE(scales, nullptr);
    std::uint32_t shown = 0;
    for (std::size_t i = 0; i < kNotes.size(); ++i)
    {
        ASSERT_NE(scales->noteButtons[i], nullptr) << kNotes[i];
        shown |= static_cast<std::uint32_t>(scales->noteButtons[i]->GetToggleState()) << i;
    }
    EXPECT_EQ(shown, 0x0F1u);
    auto& d = built.Get("Sc_D");
    d.forcedHover = true;
    d.mouseDown(Testing::MouseAt(d, 5.0f, 5.0f, {5.0f, 5.0f}));
    d.mouseUp(Testing::MouseAt(d, 5.0f, 5.0f, {5.0f, 5.0f}));
    EXPECT_NEAR(parameters.Parameter(3).value, MaskValue(0x0F5), 1e-6f);
}

TEST(SliderLayout, RefusedSliderElementsFailTheBuildWithTheFactoryMessage)
{
    const std::array<std::pair<const char*, const char*>, 3> cases = {{
        {R"(<slider title="S" x="0" y="0" w="20" h="20" param="1" type="fadr"/>)",
         "ISlider: slider unknown. view:'slider', type='fadr'"},
        {R"(<textslider title="S" x="0" y="0" w="20" h="20" param="1"/>)",
         "ISlider: view unknown:'textslider'"},
        {R"(<slidingknob title="K" x="0" y="0" w="20" h="20" param="1" bipolar="true"/>)",
         "K: SlidingKnob can't be bipolar."},
    }};
    for (const auto& [element, message] : cases)
    {
        BuiltLayout built = DeclarativeUI::Testing::BuildLayout(
            std::string(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">)") + element +
            "</components></gui>");
        EXPECT_FALSE(built.ok) << element;
        EXPECT_NE(built.builder->GetLastError().find(message), std::string::npos)
            << element << "\n"
            << built.builder->GetLastError();
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
