// The slider vocabulary of layouts: settings attributes and their errors, the modifier-key
// lists, the "slider" attribute map, and the slider factory choosing a view.

#include "jucecorvanelib/src/widgets/sliders/ISlider.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"
#include "jucecorvanelib/src/widgets/sliders/Sliders.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;

ISliderAttribute Read(const std::string& xml)
{
    Testing::SliderShared shared;
    const auto document = Parse(xml);
    ISliderAttribute settings;
    GetSliderAttribute(document->root, shared, settings);
    return settings;
}

std::string ErrorOf(const std::function<void()>& run)
{
    try
    {
        run();
    }
    catch (const std::exception& error)
    {
        return MessageOf(error);
    }
    return "no error";
}

TEST(SliderReading, DefaultsAndDerivedSettings)
{
    const ISliderAttribute plain = Read("<slider/>");
    EXPECT_EQ(plain.dragDirection, ISliderAttribute::Vertical);
    EXPECT_FLOAT_EQ(plain.sensitivity, 0.004f);
    EXPECT_FLOAT_EQ(plain.fineSensitivity, 0.00025f);
    EXPECT_TRUE(plain.fineTune);
    EXPECT_TRUE(plain.unboundedDrag);
    EXPECT_EQ(plain.dragReleasePos, ISliderAttribute::ReleaseAtClick);
    EXPECT_FALSE(plain.useWheel);
    EXPECT_FALSE(plain.hasCustomMapping);
    EXPECT_EQ(plain.snapToPrecision, ISliderAttribute::SnapAll);

    EXPECT_FLOAT_EQ(Read(R"(<slider sensitivity="0.008"/>)").fineSensitivity, 0.0005f);

    const ISliderAttribute mapped = Read(R"(<slider mapping-min="20" mapping-max="20000" mapping-precision="2"
        snap-to-precision="main" custom-reset-value="0.25" horizontal="1" drag-release-pos="value"/>)");
    EXPECT_TRUE(mapped.hasCustomMapping);
    EXPECT_EQ(mapped.mapping.kind, 1);
    EXPECT_FLOAT_EQ(mapped.mapping.minimum, 20.0f);
    EXPECT_FLOAT_EQ(mapped.mapping.maximum, 20000.0f);
    EXPECT_TRUE(mapped.hasMappingPrecision);
    EXPECT_EQ(mapped.snapToPrecision, ISliderAttribute::SnapMain);
    EXPECT_TRUE(mapped.hasCustomResetValue);
    EXPECT_EQ(mapped.dragDirection, ISliderAttribute::Horizontal);
    EXPECT_EQ(mapped.dragReleasePos, ISliderAttribute::ReleaseAtValue);

    // The precision reaches the mapping when the slider is built: both precisions become 2.
    Testing::SliderGenerator generator;
    const std::vector<std::uint32_t> ids{1};
    ISlider slider("S", mapped, &generator, &ids);
    EXPECT_EQ(slider.mapping.precision, 2);
    EXPECT_EQ(slider.mapping.finePrecision, 2);
}

TEST(SliderReading, AttributeErrors)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    for (const Case& c : {
             Case{R"(<slider snap-to-precision="Main"/>)", "Unknown value for snap-to-precision: Main"},
             Case{R"(<slider drag-release-pos="top"/>)", "slider: unknown drag-release-pos : 'top'"},
             Case{R"(<slider drag-release-norm-pos="value"/>)",
                  "slider: unknown drag-release-norm-pos : 'value'"},
             Case{R"(<slider mapping="Exp"/>)", "Attribute (mapping-min) required not defined"},
             Case{R"(<slider mapping-min="1"/>)", "Attribute (mapping-max) required not defined"},
             Case{R"(<slider mapping="Nothing" mapping-min="1" mapping-max="2"/>)",
                  "Potard Mapping not found Nothing"},
         })
    {
        EXPECT_EQ(ErrorOf([&] { Read(c.xml); }), c.message) << c.xml;
    }
}

TEST(SliderReading, ModifierKeyLists)
{
    struct Case
    {
        const char* text;
        int flags;
    };
    for (const Case& c : {Case{"shift+cmd", 9}, Case{"alt+any+shift", 1}, Case{"", 0}, Case{"ctrl+right", 34},
                          Case{"left+middle", 80}})
        EXPECT_EQ(ParseModifierKeys(c.text), c.flags) << c.text;
    EXPECT_EQ(ErrorOf([] { ParseModifierKeys("Shift"); }), "unknown mouse modifier 'Shift'");

    Testing::SliderShared shared;
    const auto document = Parse(R"(<slider keys="alt" empty=""/>)");
    EXPECT_EQ(GetModifierKeysAttribute("keys", document->root, nullptr, 7, shared), 4);
    EXPECT_EQ(GetModifierKeysAttribute("empty", document->root, nullptr, 7, shared), 7);
    EXPECT_EQ(GetModifierKeysAttribute("absent", document->root, nullptr, 7, shared), 7);
}

TEST(SliderReading, AttributeMapReadsAndWritesTheSettings)
{
    Testing::SliderGenerator generator;
    ISlider slider("S", {}, &generator, nullptr);
    using DeclarativeUI::Testing::GetAttribute;
    using DeclarativeUI::Testing::SetAttribute;
    EXPECT_EQ(slider.GetAttributesMap().GetClassKey(), "slider");
    SetAttribute(slider, "horizontal", DeclarativeUI::AttributeValue(1u));
    SetAttribute(slider, "use-wheel", DeclarativeUI::AttributeValue(true));
    SetAttribute(slider, "discrete-wheel-step-mapped", DeclarativeUI::AttributeValue(0.5f));
    EXPECT_EQ(slider.dragDirection, ISliderAttribute::Horizontal);
    EXPECT_TRUE(slider.useWheel);
    EXPECT_FLOAT_EQ(slider.discreteWheelStepMapped, 0.5f);
    EXPECT_TRUE(GetAttribute(slider, "unbounded-drag").AsBool());
    const auto& release = slider.GetAttributesMap().GetAttributeDef("drag-release-pos");
    EXPECT_EQ(release.parser("clip-to-bounds", "S").AsInt(), 3);
    EXPECT_EQ(ErrorOf([&] { release.parser("Value", "S"); }), "S: unknown drag-release-pos : 'Value'");
}

TEST(SliderFactory, ViewsAndTypes)
{
    EXPECT_TRUE(IsSliderViewName("softknob"));
    EXPECT_TRUE(IsSliderViewName("curveslopeslider"));
    EXPECT_FALSE(IsSliderViewName("slider"));
    EXPECT_FALSE(IsSliderViewName("softbar"));

    Testing::SliderShared shared;
    shared.parameters.Parameter(3).value = 0.25f;
    const auto make = [&](const char* xml)
    {
        const auto document = Parse(xml);
        return CreateSlider(*document->root, "K", nullptr, shared);
    };
    const auto plain = make(R"(<slider param="P3" type="slider" reverse="1"/>)");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetWidgetName(), "slider");
    EXPECT_EQ(plain->GetParamIdFromIdx(0), 3u);
    EXPECT_FLOAT_EQ(plain->lastPaintedValue, 0.75f);

    struct Case
    {
        const char* xml;
        const char* message;
    };
    for (const Case& c :
         {Case{R"(<slider type="fadr"/>)", "ISlider: slider unknown. view:'slider', type='fadr'"},
          Case{R"(<slider view="dial"/>)", "ISlider: view unknown:'dial'"},
          Case{R"(<softdial/>)", "ISlider: view unknown:'softdial'"}})
        EXPECT_EQ(ErrorOf([&] { make(c.xml); }), c.message) << c.xml;
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
