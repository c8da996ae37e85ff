#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include "jucecorvanelib/src/PresetBrowser/BasicParameterClient.h"
#include "jucecorvanelib/src/PresetBrowser/BasicParameterController.h"
#include "jucecorvanelib/src/PresetBrowser/BasicParametersDescriptors.h"
#include "jucecorvanelib/src/PresetBrowser/BasicPresetManager.h"
#include "jucecorvanelib/src/PresetBrowser/BasicPresetParamWrapper.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;

namespace
{

class View : public BasicParameterClient
{
public:
    void OnParameterChanged(std::uint32_t paramId) override { changed.push_back(paramId); }
    std::string GetParameterValueText(std::uint32_t) override { return "12.5"; }

    std::vector<std::uint32_t> changed;
};

class BasicModel : public ::testing::Test
{
protected:
    ~BasicModel() override { Table().descriptors.clear(); }
    static BasicParametersDescriptors& Table() { return *BasicParametersDescriptors::getInstance(); }
};

} // namespace

TEST_F(BasicModel, AnEmptyTableReadsTheDefaultDescriptorAndIgnoresWrites)
{
    View view;
    BasicParameterController controller(9, &view);
    controller.SetValue(true, 0.9f);
    controller.SetStringValue("abcd", true);
    EXPECT_EQ(controller.GetValue(), 0.5f);
    EXPECT_EQ(controller.GetDefaultNormValue(), 0.5f);
    EXPECT_EQ(controller.GetName(), "");
    EXPECT_FALSE(controller.IsValid());
    EXPECT_EQ(controller.GetDescription(), "Hello world !");
    EXPECT_EQ(controller.GetValueAsHex(), 16777215u);
    EXPECT_EQ(controller.GetIntValue(), -1);
    EXPECT_EQ(controller.GetDiscreteIndex(), 0);
    EXPECT_EQ(controller.GetRawValue(), nullptr);
    EXPECT_TRUE(view.changed.empty());
    EXPECT_EQ(Table().defaultDescriptor.value, 0.5f);
    EXPECT_EQ(BasicParameterController(9, nullptr).GetValueText(), "");
}

TEST_F(BasicModel, ListIndexesStayInsideTheList)
{
    BasicParamDescriptor list;
    list.isList = true;
    list.itemNames = {"Off", "Low", "Mid", "High"};
    list.unit = "dB";
    Table().descriptors[7] = list;
    BasicParameterController controller(7, nullptr);
    const std::pair<float, int> cases[] = {{1.0f, 3}, {0.3f, 1}, {0.0f, 0}, {0.99f, 3}, {-0.5f, 0}};
    for (const auto& [value, index] : cases)
    {
        controller.SetValue(false, value);
        EXPECT_EQ(controller.GetDiscreteIndex(), index) << value;
    }
    controller.SetValue(false, 0.3f);
    EXPECT_EQ(controller.GetValueText(), "Low dB");
    EXPECT_EQ(controller.GetScaledValue(), 1.0f);
}

TEST_F(BasicModel, RawValuesAndBoundViews)
{
    Table().descriptors[3].name = "Mode";
    View first;
    View second;
    auto bound = std::make_unique<BasicParameterController>(3, &first);
    BasicParameterController other(3, &second);
    bound->SetStringValue(std::string("\x01\x00\x00\x00", 4), true);
    EXPECT_EQ(other.GetValueAsHex(), 1u);
    EXPECT_TRUE(other.IsRawValue());
    other.SetStringValue("abc", false);
    EXPECT_EQ(bound->GetValueAsHex(), 16777215u);
    EXPECT_EQ(first.changed, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(second.changed, (std::vector<std::uint32_t>{3}));

    bound->Rebind(4); // not described: it leaves the views of 3
    other.SetValue(true, 0.2f);
    EXPECT_EQ(first.changed.size(), 1u);
    EXPECT_EQ(second.changed.size(), 2u);
    bound.reset();
    EXPECT_EQ(Table().descriptors[3].clients.size(), 1u);
}

TEST_F(BasicModel, StoringAndRecallingGoesByTheParametersName)
{
    Table().descriptors[1].name = "Cutoff";
    Table().descriptors[1].value = 0.7f;
    Table().descriptors[2].name = "Wave";
    Table().descriptors[2].hasRawValue = true;
    Table().descriptors[2].rawValue = {'s', 'a', 'w'};
    BasicPresetManager manager;
    IPresetParamWrapper& wrapper = *manager.mPresetParamWrapper;
    EXPECT_EQ(wrapper.GetParameterIds(5, 5), (std::vector<std::uint32_t>{1, 2}));

    PresetData preset;
    preset.mId.mName = "Lead";
    preset.mId.mPack = "Mine";
    wrapper.StoreParameterInPreset(preset, 1);
    wrapper.StoreParameterInPreset(preset, 2);
    EXPECT_EQ(preset.mParameters.at("Cutoff"), 0.7f);
    EXPECT_EQ(preset.mStringParameters.at("Wave"), "saw");

    Table().descriptors[1].value = 0.1f;
    Table().descriptors[2].rawValue.clear();
    wrapper.SetParameterFromPreset(preset, 1, 0);
    wrapper.SetParameterFromPreset(preset, 2, 0);
    EXPECT_EQ(Table().descriptors[1].value, 0.7f);
    EXPECT_EQ(BasicParameterController(2, nullptr).GetValueAsString(), "saw");

    // A whole load recalls every described parameter.
    Table().descriptors[1].value = 0.3f;
    EXPECT_TRUE(manager.LoadPreset(preset, PresetLoadRequest()));
    EXPECT_EQ(Table().descriptors[1].value, 0.7f);
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, "Lead");
}
