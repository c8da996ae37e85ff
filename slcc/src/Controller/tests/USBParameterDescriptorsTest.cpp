#include "slcc/src/Controller/USBParameterDescriptors.h"

#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "slcc/src/Controller/IParameterSetOwner.h"
#include "slcc/src/Controller/USBParameterController.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using Corvane::IParameterSetOwner;
using Corvane::SUSBParameterInfo;
using Corvane::USBParameterController;
using Corvane::USBParameterDescriptors;

namespace
{

class CountingView : public Corvane::JuceCorvaneLib::DeclarativeUI::IViewControlled
{
public:
    void UpdateViewFromModel(std::uint32_t paramId) override { ++updates[paramId]; }
    std::string GetParamValueString(std::uint32_t) override { return "0.500000"; }
    std::map<std::uint32_t, int> updates;
};

// The device controller's part: owns the set, records the changes it is told about.
class Owner : public IParameterSetOwner
{
public:
    USBParameterDescriptors& GetParameterDescriptors() override { return set; }
    void OnParamValueChanged(std::uint32_t id, const std::string& text, bool fromDevice, float value) override
    {
        changes.push_back({id, text, fromDevice, value});
    }
    struct Change
    {
        std::uint32_t id;
        std::string text;
        bool fromDevice;
        float value;
    };
    USBParameterDescriptors set;
    std::vector<Change> changes;
};

// A base file and a device file in a temporary resources folder, both loaded.
class ParameterSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log.Clear();
        folder.Write("param_base.xml", R"(<rootnode><internal>
            <p name="BASE_Language" paramid="3"><item text="en"/><item text="fr"/></p>
            <p name="BASE_Size" paramid="4"/>
          </internal></rootnode>)");
        devicePath = folder.Write("devices/M/param.xml", R"(<rootnode>
            <usb vendor-id="1" product-id="2" sku="S"><interface type="audio-control" interface-id="0">
              <param name="Rate" paramid="next" type="sample-rate" entity-id="41"/>
              <memory-block block-id="1"><param name="Blob" paramid="next" bytesize="4"/></memory-block>
            </interface></usb>
            <internal>
              <p name="Base_Language" paramid="110"/>
              <p name="BASE" paramid="111"/>
              <p name="Twin" paramid="121"/>
              <p name="Twin" paramid="120"/>
              <p name="Mode" paramid="130"><item text="a"/><item text="b"/><item text="c"/><item text="d"/></p>
              <p name="In 3 Volume" paramid="131"/>
              <p name="Gain" paramid="132" mapping-min="-10" mapping-max="10" mapping-precision="1"/>
              <p name="Other" paramid="133" unit="ms"/>
              <p name="Hex" paramid="134" data="1a2B" data-size="8"/>
            </internal></rootnode>)");
        CSingleton<Corvane::Resources>::getInstance()->SetResourcesFolder(folder.Root().string() + "/");
    }

    void LoadBoth()
    {
        ASSERT_TRUE(owner.set.LoadBaseParameters());
        ASSERT_TRUE(owner.set.LoadDeviceParameters(devicePath));
    }

    LogCapture log;
    TempFolder folder;
    std::string devicePath;
    Owner owner;
};

std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::out_of_range& error)
    {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST_F(ParameterSet, LookupsChooseTheTableByIdAndPrefix)
{
    LoadBoth();
    USBParameterDescriptors& set = owner.set;
    EXPECT_EQ(set.GetParamByName("BASE_Language").id, 3u);
    EXPECT_EQ(set.GetParamByName("Base_Language").id, 110u);
    EXPECT_EQ(set.GetParamByName("BASE").id, 111u);
    // The first of two equal names in id order.
    EXPECT_EQ(set.GetParamByName("Twin").id, 120u);
    EXPECT_EQ(set.GetParamById(100).name, "Rate");
    EXPECT_EQ(set.GetParamById(4).name, "BASE_Size");
    EXPECT_EQ(ErrorOf([&] { set.GetParamById(4294967295u); }), "no parameter with id -1");
    EXPECT_EQ(ErrorOf([&] { set.GetParamById(99); }), "no parameter with id 99");
    EXPECT_EQ(ErrorOf([&] { set.GetParamByName("BASE_Size "); }), "no parameter with name BASE_Size ");
    EXPECT_EQ(ErrorOf([&] { set.GetParamByName("BASE_Twin"); }), "no parameter with name BASE_Twin");
    EXPECT_EQ(set.GetParamFolderName(), "M");
    EXPECT_EQ(set.GetDeviceDescriptor().sku, "S");

    SUSBParameterInfo out;
    set.GetSampleRateParameterInfo(0, 41, out);
    EXPECT_EQ(out.name, "Rate");
    SUSBParameterInfo untouched;
    set.GetSampleRateParameterInfo(0, 42, untouched);
    EXPECT_TRUE(untouched.name.empty());
    EXPECT_TRUE(log.Contains("Sample rate parameter not found (interface:0, unit:42)"));
}

TEST_F(ParameterSet, TolerantLookupOnlyForEmptyTables)
{
    USBParameterDescriptors& set = owner.set;
    EXPECT_TRUE(set.GetParamByIdTolerant(120).name.empty());
    ASSERT_TRUE(set.LoadBaseParameters());
    EXPECT_TRUE(set.GetParamByIdTolerant(120).name.empty());
    EXPECT_THROW(set.GetParamByIdTolerant(7), std::out_of_range);
}

TEST_F(ParameterSet, SettingValuesNotifiesAttachedViews)
{
    USBParameterDescriptors& set = owner.set;
    CountingView view;
    set.SetParamValue(3, true, 0.3f); // before the base is loaded: dropped
    LoadBoth();
    EXPECT_FLOAT_EQ(set.GetParamById(3).value.GetFloat(), 0.0f);

    set.AttachView(130, &view);
    set.AttachView(130, &view);
    set.SetParamValue(130, true, 0.5f);
    set.SetParamValue(130, true, 0.5f);
    set.SetParamValue(130, false, 0.7f);
    EXPECT_EQ(view.updates[130], 2);
    EXPECT_FLOAT_EQ(set.GetParamById(130).value.GetFloat(), 0.7f);

    set.AttachView(101, &view);
    set.SetParamValue(101, std::string("abcd"), true);
    set.SetParamValue(101, std::string("abcd"), true);
    EXPECT_EQ(view.updates[101], 1);
    set.SetParamValue(101, std::string("abcdef"), true); // too long: logged, kept, still notified
    EXPECT_EQ(view.updates[101], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.GetParamById(101).value.GetBytes()), 4), "abcd");

    set.DetachView(130, &view);
    set.SetParamValue(130, true, 0.1f);
    EXPECT_EQ(view.updates[130], 2);

    set.SetParamValue(999, true, 0.1f);
    set.AttachView(999, &view);
    EXPECT_TRUE(log.Contains("SetParamValue failed: no parameter with id 999"));
    EXPECT_TRUE(log.Contains("AttachView failed: no parameter with id 999"));
}

TEST_F(ParameterSet, ControllerReadsAndForwards)
{
    LoadBoth();
    CountingView view;
    {
        USBParameterController mode(130, &owner, &view);
        EXPECT_EQ(owner.set.GetParamById(130).views.count(&view), 1u);
        struct Case
        {
            float value;
            int index;
        };
        for (const Case c : {Case{1.0f, 3}, Case{0.26f, 1}, Case{0.0f, 0}})
        {
            mode.SetValue(true, c.value);
            EXPECT_EQ(mode.GetDiscreteIndex(), c.index) << c.value;
            EXPECT_FLOAT_EQ(mode.GetScaledValue(), static_cast<float>(c.index));
            EXPECT_EQ(mode.GetValueText(),
                      owner.set.GetParamById(130).items[static_cast<std::size_t>(c.index)]);
        }
        ASSERT_EQ(owner.changes.size(), 3u);
        EXPECT_EQ(owner.changes[0].id, 130u);
        EXPECT_FALSE(owner.changes[0].fromDevice);
        EXPECT_FLOAT_EQ(owner.changes[0].value, 1.0f);
        EXPECT_EQ(view.updates[130], 3);
    }
    EXPECT_TRUE(owner.set.GetParamById(130).views.empty());

    USBParameterController plain(133, &owner, nullptr);
    EXPECT_EQ(plain.GetDiscreteIndex(), 0);
    EXPECT_EQ(plain.GetValueText(), ""); // no view to ask
    USBParameterController withView(133, &owner, &view);
    EXPECT_EQ(withView.GetValueText(), "0.500000 ms");

    USBParameterController volume(131, &owner, nullptr);
    volume.SetValue(false, 0.0f);
    EXPECT_EQ(volume.GetValueText(), "-inf");
    volume.SetValue(false, 1.0f);
    EXPECT_EQ(volume.GetValueText(), "12.0 dB");
    volume.SetValue(false, 0.5f);
    EXPECT_EQ(volume.GetValueText(), "-26.0 dB");

    USBParameterController gain(132, &owner, nullptr);
    gain.SetValue(false, 0.75f);
    EXPECT_FLOAT_EQ(gain.GetScaledValue(), 5.0f);
    EXPECT_EQ(gain.GetValueText(), "5.0");

    USBParameterController hex(134, &owner, nullptr);
    EXPECT_TRUE(hex.IsRawValue());
    EXPECT_EQ(hex.GetValueAsString(), "1a2B");
    EXPECT_EQ(hex.GetValueAsHex(), 0x1A2Bu);
    hex.SetStringValue(std::string("zz\0\0\0\0\0\0", 8), true);
    EXPECT_EQ(hex.GetValueAsHex(), 0u);
    EXPECT_EQ(owner.changes.back().text, std::string("zz\0\0\0\0\0\0", 8));

    USBParameterController missing(555, &owner, nullptr);
    EXPECT_THROW(missing.GetValue(), std::out_of_range);
    EXPECT_THROW(missing.IsValid(), std::out_of_range);
}

TEST(DecibelText, FixedPointSteps)
{
    struct Case
    {
        float value, low, high;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, -64.0f, 12.0f, "-inf"},   {1.0f, -64.0f, 12.0f, "12.0 dB"}, {0.5f, -64.0f, 12.0f, "-26.0 dB"},
        {0.0f, 0.0f, 20.0f, "0.0 dB"},   {1.0f, -128.0f, 0.0f, "0.0 dB"},  {0.0f, -128.0f, 0.0f, "-inf"},
        {0.0001f, -64.0f, 0.0f, "-inf"}, {0.5f, -64.0f, 0.0f, "-32.0 dB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(USBParameterController::DecibelText(c.value, c.low, c.high), c.text)
            << c.value << " " << c.low;
}

TEST(BaseParameterFile, ResourceLoadsWithTheNamedParameters)
{
    LogCapture log;
    const char* source = std::getenv("SL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    CSingleton<Corvane::Resources>::getInstance()->SetResourcesFolder(std::string(source) + "/resources/");
    USBParameterDescriptors set;
    ASSERT_TRUE(set.LoadBaseParameters());
    for (const char* name : {"BASE_Device Selection", "BASE_UpdatesEnabled", "BASE_Size",
                             "BASE_Show_Loading_Screen", "BASE_ImportingPreset", "BASE_Language"})
        EXPECT_LT(set.GetParamByName(name).id, 100u) << name;
    EXPECT_EQ(set.GetParamByName("BASE_ImportFromFileSentinel").id, 99u);
}
