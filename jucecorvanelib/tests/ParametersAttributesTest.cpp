// The parameter attributes of a widget's layout node: single parameters, numbered series,
// "multiple_params" nodes with their style, the tooltip settings, and their application to a
// binding and to the parameter tooltip manager.

#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::IViewControlled;
using DeclarativeUI::SShared;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::FakeGenerator;
using DeclarativeUI::Testing::Parse;
using DeclarativeUI::Testing::RecordingBinding;

class ParametersAttributes : public ::testing::Test
{
protected:
    ParametersAttributes()
    {
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [this](const std::string& name) -> std::optional<std::uint32_t>
        {
            ++lookups;
            const auto found = ids.find(name);
            if (found == ids.end())
                return std::nullopt;
            return found->second;
        };
    }

    SParameterAttribute ParseNode(const std::string& node)
    {
        documents.push_back(Parse(node));
        return ParseParametersAttributes(documents.back()->root, "w", shared, "param", 5);
    }

    void AddStyle(const std::string& name, const std::string& text)
    {
        documents.push_back(Parse(text));
        shared.predefinedStyles[name].node = documents.back()->root;
    }

    std::map<std::string, std::uint32_t> ids{{"Gain", 1}, {"Pan", 2}, {"Mix", 3}, {"P1", 11},
                                             {"P2", 12},  {"P3", 13}, {"P4", 14}, {"Off", 0xFFFFFFFFu}};
    int lookups = 0;
    FakeGenerator generator;
    SShared shared;
    std::vector<std::unique_ptr<XmlDocument>> documents;
};

TEST_F(ParametersAttributes, SingleParameterAndDefaults)
{
    const SParameterAttribute none = ParseNode("<w/>");
    EXPECT_EQ(none.paramId, -1);
    EXPECT_TRUE(none.paramIds.empty());
    EXPECT_TRUE(none.tooltipEnabled);
    EXPECT_EQ(none.tooltipPopup, 2);
    EXPECT_TRUE(none.tooltipDescription);
    EXPECT_EQ(none.generator, &generator);

    const SParameterAttribute noParam = ParseNode(R"(<w param="NO_PARAM"/>)");
    EXPECT_EQ(noParam.paramName, "NO_PARAM");
    EXPECT_EQ(noParam.paramId, -1);
    EXPECT_EQ(lookups, 0);

    const SParameterAttribute gain =
        ParseNode(R"(<w param="Gain" param-tooltip="0" param-tooltip-popup="1" param-tooltip-desc="0"/>)");
    EXPECT_EQ(gain.paramId, 1);
    EXPECT_FALSE(gain.tooltipEnabled);
    EXPECT_EQ(gain.tooltipPopup, 1);
    EXPECT_FALSE(gain.tooltipDescription);

    EXPECT_EQ(ErrorOf([&] { ParseNode(R"(<w param="Nope"/>)"); }),
              " Parameter name \"Nope\" not found for component w");
    EXPECT_EQ(ParseNode(R"(<w param="Off"/>)").paramId, -1);
    shared.strictParamIds = true;
    EXPECT_EQ(ErrorOf([&] { ParseNode(R"(<w param="Off"/>)"); }), "Param id not found Off");
    EXPECT_EQ(ErrorOf([&] { ParseParameterAttribute("w", nullptr, shared); }),
              "No parameter attribute for node w");
}

TEST_F(ParametersAttributes, NumberedSeries)
{
    XMLUtils::AddStringConstant(shared, "PARAM_IDX", "0", false);
    const SParameterAttribute series =
        ParseNode(R"(<w multi-param="P${PARAM_IDX}" param-idx-min="1" param-idx-max="4"/>)");
    EXPECT_EQ(series.paramIds, (std::vector<std::uint32_t>{11, 12, 13, 14}));
    EXPECT_EQ(series.paramNames, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(series.paramId, 11);
    EXPECT_EQ(shared.stringConstants.at("PARAM_IDX"), "4");
    EXPECT_EQ(shared.numericConstants.at("PARAM_MAX"), 4.0);

    EXPECT_TRUE(ParseNode(R"(<w multi-param="P${PARAM_IDX}" param-idx-min="4" param-idx-max="1"/>)")
                    .paramIds.empty());
    EXPECT_EQ(ErrorOf([&] { ParseNode(R"(<w multi-param="P${PARAM_IDX}" param-idx-min="1"/>)"); }),
              "Attribute (param-idx-max) required not defined");
    shared.stringConstants.erase("PARAM_IDX");
    EXPECT_EQ(
        ErrorOf([&]
                { ParseNode(R"(<w multi-param="P${PARAM_IDX}" param-idx-min="1" param-idx-max="2"/>)"); }),
        "PARAM_IDX need to be defined as string when using multi-param");
}

TEST_F(ParametersAttributes, MultipleParamsWithTheirStyle)
{
    AddStyle("strip", R"(<style><multiple_params param="Gain" title="Gain"/>)"
                      R"(<params><multiple_params param="Pan" title="Pan"/></params></style>)");
    // The widget overrides the style's Pan, twice: the last one wins.
    const SParameterAttribute strip =
        ParseNode(R"(<w predefined-style="strip"><multiple_params param="Mix" title="Pan"/>)"
                  R"(<multiple_params param="P1" title="Pan"/></w>)");
    EXPECT_EQ(strip.paramIds, (std::vector<std::uint32_t>{1, 11}));
    EXPECT_EQ(strip.paramNames, (std::vector<std::string>{"Gain", "Pan"}));
    EXPECT_EQ(strip.paramId, 1);

    // Control elements may produce the nodes.
    EXPECT_EQ(ParseNode(R"(<w><for src="i" in="1,2"><multiple_params param="P${i}"/></for></w>)").paramIds,
              (std::vector<std::uint32_t>{11, 12}));
    // An untitled node after a titled one is accepted; the reverse is not.
    EXPECT_EQ(ParseNode(R"(<w><multiple_params param="Gain" title="a"/><multiple_params param="Pan"/></w>)")
                  .paramIds,
              (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(
        ErrorOf(
            [&] {
                ParseNode(
                    R"(<w><multiple_params param="Gain"/><multiple_params param="Pan" title="b"/></w>)");
            }),
        "Component w : You cannot add multiple_params with a title after multiple_params without title.");
    EXPECT_EQ(
        ErrorOf(
            [&]
            {
                ParseNode(R"(<w predefined-style="strip"><multiple_params param="Gain" title="Mix"/>)"
                          R"(<multiple_params param="Pan" title="Mix"/></w>)");
            }),
        "Component w : There are multiple_params nodes sharing the same title, this seems to be a typo.");
    EXPECT_EQ(ErrorOf([&] { ParseNode(R"(<w><multiple_params title="t"/></w>)"); }),
              "Attribute (param) required not defined");
}

TEST_F(ParametersAttributes, InitFromXmlReplacesTheBindingAndKeepsTheFormerFirstCurrent)
{
    Corvane::Testing::LogCapture log;
    RecordingBinding binding(&generator, {5, 6});
    binding.tooltipColour = 0xFF00FF00u;
    SParameterAttribute attributes;
    attributes.paramIds = {7, 5};
    documents.push_back(Parse(R"(<w param-tooltip-name="Level" macro-param-id="Mix"/>)"));
    binding.updates.clear();
    IViewControlled::InitFromXML(documents.back()->root, "w", shared, attributes, &binding, true);
    EXPECT_EQ(binding.Ids(), (std::vector<std::int32_t>{7, 5}));
    EXPECT_EQ(binding.GetCurrentParamIdx(), 1);
    EXPECT_EQ(binding.Notified(), (std::vector<bool>{false, true}));
    EXPECT_EQ(binding.updates, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(binding.tooltipName, "Level");
    EXPECT_EQ(binding.tooltipColour, 0x00FFFFFFu);
    ASSERT_NE(binding.GetMacroController(), nullptr);
    EXPECT_EQ(binding.GetMacroController()->id, 3u);
    EXPECT_NE(std::find(generator.log.begin(), generator.log.end(), "rebind 6 to -1"), generator.log.end());

    // The former first id is gone: logged, and entry 0 is current.
    attributes.paramIds = {8, 9};
    IViewControlled::InitFromXML(documents.back()->root, "w", shared, attributes, &binding, true);
    EXPECT_TRUE(log.Contains("Cannot find param id 7 on the parameter controller list (size:2)"))
        << log.Text();
    EXPECT_EQ(binding.GetCurrentParamIdx(), 0);
    EXPECT_EQ(binding.Notified(), (std::vector<bool>{true, false}));
}

class TestTooltipManager : public TooltipManager<IViewControlled>
{
public:
    TestTooltipManager() : TooltipManager("tooltips") {}
    void timerCallback() override {}
};

TEST_F(ParametersAttributes, TooltipManagerRegistration)
{
    TestTooltipManager manager;
    DeclarativeUI::SmartComponent component("c");
    RecordingBinding binding(&generator, {1}, &component);
    SParameterAttribute attributes;
    attributes.tooltipEnabled = false;
    attributes.tooltipPopup = 1;
    TooltipManager<IViewControlled>::AddComponent(&component, &binding, &manager, attributes);
    EXPECT_TRUE(manager.GetComponents().empty());
    EXPECT_FALSE(binding.tooltipPopup);

    attributes.tooltipEnabled = true;
    attributes.tooltipDescription = false;
    TooltipManager<IViewControlled>::AddComponent(&component, &binding, &manager, attributes);
    TooltipManager<IViewControlled>::AddComponent(&component, &binding, &manager, attributes);
    EXPECT_EQ(manager.GetComponents().size(), 1u);
    EXPECT_TRUE(binding.tooltipPopup);
    EXPECT_FALSE(binding.tooltipDescription);
    EXPECT_TRUE(component.HasListener(&manager));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
