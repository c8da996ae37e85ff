// Widgets read from layout elements and bound by parameter name to the rack's parameter set:
// they follow its changes and write their values back through their controllers.

#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "slcc/src/Controller/IParameterSetOwner.h"
#include "slcc/src/Controller/USBParameterController.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// The device controller's part: owns the set and writes down the changes widgets make.
class Owner : public IParameterSetOwner
{
public:
    USBParameterDescriptors& GetParameterDescriptors() override { return set; }
    void OnParamValueChanged(std::uint32_t id, const std::string&, bool, float value) override
    {
        changes.emplace_back(id, value);
    }
    USBParameterDescriptors set;
    std::vector<std::pair<std::uint32_t, float>> changes;
};

// The builder's part: one controller of the set per bound parameter.
class SetGenerator : public IParameterControllerGenerator
{
public:
    explicit SetGenerator(Owner& owner_) : owner(owner_) {}
    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t paramId, SmartComponent*,
                                                                    IViewControlled* view) override
    {
        return std::make_unique<USBParameterController>(paramId, &owner, view);
    }
    void RebindParameterController(IParameterController&, std::uint32_t) override {}

private:
    Owner& owner;
};

// A widget that shows the value text of the parameter it was told of.
class TextWidget : public SmartComponent, public IViewControlled
{
public:
    TextWidget(const std::string& name, IParameterControllerGenerator* generator,
               const std::vector<std::uint32_t>& ids)
        : SmartComponent(name), IViewControlled(generator, ids, this)
    {
    }
    void UpdateViewFromModel(std::uint32_t paramId) override { shown.push_back(GetParamValueText(paramId)); }
    std::vector<std::string> shown;
};

class ViewControlledParameterSet : public ::testing::Test
{
protected:
    ViewControlledParameterSet()
    {
        const char* source = std::getenv("SL_SOURCE_DIR");
        const std::string resources = std::string(source != nullptr ? source : ".") + "/resources/";
        CSingleton<Resources>::getInstance()->SetResourcesFolder(resources);
        EXPECT_TRUE(owner.set.LoadBaseParameters());
        EXPECT_TRUE(owner.set.LoadDeviceParameters(resources + "devices/Zentor/param.xml"));
        root.setBounds(0, 0, 400, 300);
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [this](const std::string& name) -> std::optional<std::uint32_t>
        {
            try
            {
                return owner.set.GetParamByName(name).id;
            }
            catch (const std::out_of_range&)
            {
                return std::nullopt;
            }
        };
    }

    // Builds a widget as the factories do: the binding from the parsed ids, then the node's
    // remaining parameter attributes and its generic attributes.
    TextWidget& Build(const std::string& element, bool bindParams)
    {
        documents.push_back(Testing::Parse(element));
        const xml_tools::Node* node = documents.back()->root;
        const SParameterAttribute attributes = ParseParametersAttributes(node, "w", shared, "param", 5);
        std::vector<std::uint32_t> ids;
        if (!bindParams && attributes.paramId != -1)
            ids.push_back(static_cast<std::uint32_t>(attributes.paramId));
        widgets.push_back(std::make_unique<TextWidget>("w", attributes.generator, ids));
        TextWidget& widget = *widgets.back();
        IViewControlled::InitFromXML(node, "w", shared, attributes, &widget, bindParams);
        root.addChildComponent(widget);
        SmartComponent::GetSmartComponentAttribute(node, widget, shared);
        return widget;
    }

    std::uint32_t Id(const std::string& name) { return owner.set.GetParamByName(name).id; }

    Owner owner;
    SetGenerator generator{owner};
    SShared shared;
    SmartComponent root{"root"};
    std::vector<std::unique_ptr<XmlDocument>> documents;
    std::vector<std::unique_ptr<TextWidget>> widgets;
};

TEST_F(ViewControlledParameterSet, WidgetsFollowTheirParametersAndWriteThemBack)
{
    TextWidget& single = Build(R"(<w param="ForceRearInput_0" x="0" y="0" w="50" h="20"/>)", false);
    XMLUtils::AddStringConstant(shared, "PARAM_IDX", "0", false);
    TextWidget& series = Build(R"(<w multi-param="ForceRearInput_${PARAM_IDX}" param-idx-min="0" )"
                               R"(param-idx-max="1" x="PW-50" y="0" w="50" h="20"/>)",
                               true);
    EXPECT_EQ(series.getBounds(), juce::Rectangle<int>(350, 0, 50, 20));
    const std::uint32_t first = Id("ForceRearInput_0");
    const std::uint32_t second = Id("ForceRearInput_1");
    ASSERT_EQ(series.GetParams().size(), 2u);
    EXPECT_EQ(series.GetParams()[1].paramId, second);

    // A change of the set reaches every widget bound to the parameter, with its new text.
    single.shown.clear();
    series.shown.clear();
    owner.set.SetParamValue(first, true, 1.0f);
    ASSERT_EQ(single.shown.size(), 1u);
    EXPECT_EQ(single.shown, series.shown);
    EXPECT_EQ(single.shown[0], owner.set.GetParamById(first).items.back());
    owner.set.SetParamValue(second, true, 1.0f);
    EXPECT_EQ(single.shown.size(), 1u);
    EXPECT_EQ(series.shown.size(), 2u);

    // Written back through the controllers: the set holds it and the owner hears of it.
    series.SwitchParam(1);
    series.SetNotifiedParamsValue(false, 0.0f);
    EXPECT_EQ(owner.set.GetParamById(second).value.GetFloat(), 0.0f);
    EXPECT_EQ(owner.set.GetParamById(first).value.GetFloat(), 1.0f);
    ASSERT_FALSE(owner.changes.empty());
    EXPECT_EQ(owner.changes.back(), std::make_pair(second, 0.0f));
    EXPECT_EQ(series.GetParamName(IViewControlled::kDefaultParam), "ForceRearInput_1");

    // A destroyed widget is detached from the set.
    widgets.clear();
    owner.set.SetParamValue(first, true, 0.0f);
    EXPECT_TRUE(owner.set.GetParamById(first).views.empty());
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
