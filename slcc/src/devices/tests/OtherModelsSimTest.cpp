#include "slcc/src/devices/Sonicloom2StateController.h"
#include "slcc/src/devices/Sonicloom4StateController.h"
#include "slcc/src/devices/SonicloomExStateController.h"

#include "ShellFixture.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::SonicLoom::Testing::Shell;

namespace
{

using Factory = std::function<std::unique_ptr<IDeviceStateController>(
    SonicloomController&, const std::shared_ptr<SonicLoomLib::SLDevice>&, USBParameterDescriptors&)>;

template <class Controller> Factory Make()
{
    return [](SonicloomController& shell, const std::shared_ptr<SonicLoomLib::SLDevice>& device,
              USBParameterDescriptors& set)
    { return std::make_unique<Controller>(shell, device, set, std::chrono::milliseconds(5)); };
}

// A word of the simulated state image, set or expected.
struct Word
{
    int field;
    int element;
    std::uint16_t value;
};

struct ModelCase
{
    const char* model;
    const char* folder;
    Factory make;
    // Read by the full read before any change.
    const char* initialName;
    float initialValue;
    // A front-panel change and the parameter that must follow it.
    Word panel;
    const char* followingName;
    float followingValue;
    // A change made in the application and where it lands on the device.
    const char* setName;
    float setValue;
    Word landed;
};

class OtherModels : public SonicLoomLib::Testing::DeviceModel
{
protected:
    static float Scaled(USBParameterDescriptors& set, const std::string& name)
    {
        const auto& info = set.GetParamByName(name);
        return std::round(GetScaledParamValue(info, info.value.GetFloat()));
    }
};

TEST_F(OtherModels, EachModelReadsPollsAndWritesItsStateAndForwardsTheAudioSettings)
{
    const ModelCase cases[] = {
        // The packed two-channel state: byte 57 (the mode) is the high byte of simulated word 28.
        {"ra2",
         "SonicLoom2",
         Make<RA2::Sonicloom2StateController>(),
         "Input Trim 1",
         0,
         {28, 0, 0x0500},
         "Output Mode",
         5,
         "Input Trim 2",
         -3,
         {5, 0, 0xFFFD}},
        {"sl4",
         "SonicLoom4",
         Make<SL4::Sonicloom4StateController>(),
         "Input Kind 1",
         2,
         {50, 2, 7},
         "Input Kind 3",
         7,
         "Input Present 6",
         0,
         {74, 1, 0}},
        {"slex",
         "SonicLoomEx",
         Make<SLEX::SonicloomExStateController>(),
         "Channel Level 1",
         0,
         {21, 0, 2},
         "Channel Type 1",
         2,
         "Channel Switch 1",
         1,
         {12, 0, 1}},
    };
    Start();
    std::size_t announced = 0;
    for (const ModelCase& c : cases)
    {
        SCOPED_TRACE(c.model);
        const std::string serial = std::string("OM-") + c.model;
        const int number = devsim_plug((std::string(c.model) + " serial=" + serial).c_str());
        ASSERT_GT(number, 0);
        const auto device = Announced(serial, ++announced);
        ASSERT_NE(device, nullptr);

        Shell fixture(c.folder);
        auto& set = fixture.shell.GetParameterDescriptors();
        auto owned = c.make(fixture.shell, device, set);
        IDeviceStateController& controller = *owned;
        fixture.shell.SetStateController(std::move(owned));

        controller.ReadFullDeviceState();
        EXPECT_EQ(Scaled(set, c.initialName), c.initialValue);
        EXPECT_EQ(fixture.view.Values(fixture.Id(c.initialName)).size(), 1u);

        ASSERT_TRUE(controller.SetInitDone());
        ASSERT_EQ(devsim_set_parameter_word(number, c.panel.field, c.panel.element, c.panel.value), 0);
        EXPECT_TRUE(Shell::PumpUntil([&] { return Scaled(set, c.followingName) == c.followingValue; }))
            << Scaled(set, c.followingName);

        const auto& target = set.GetParamByName(c.setName);
        fixture.shell.OnParamValueChanged(target.id, "", false, GetNormalizedParamValue(target, c.setValue));
        std::uint16_t word = 0xBEEF;
        EXPECT_TRUE(Shell::PumpUntil(
            [&]
            {
                return devsim_get_parameter_word(number, c.landed.field, c.landed.element, &word) == 0 &&
                       word == c.landed.value;
            }))
            << word;

        const auto& rate = set.GetParamByName("Sample Rate");
        fixture.shell.OnParamValueChanged(rate.id, "", false, GetNormalizedParamValue(rate, 96000));
        EXPECT_TRUE(Shell::PumpUntil([&] { return devsim_get_sample_rate(number) == 96000; }));
    }
}

// The eight-preamp model writes a field only where the channel's type takes it, and follows the
// clock-source names the device reports.
TEST_F(OtherModels, EightPreampWritesFollowTheChannelTypesAndTheClockNamesFollowTheDevice)
{
    Start();
    const int number = devsim_plug("slex serial=OM-X");
    ASSERT_GT(number, 0);
    const auto device = Announced("OM-X", 1);
    ASSERT_NE(device, nullptr);
    Shell fixture("SonicLoomEx");
    auto& set = fixture.shell.GetParameterDescriptors();
    ASSERT_EQ(devsim_set_parameter_word(number, 21, 0, 2), 0); // channel 1 takes switches, not levels
    auto owned = std::make_unique<SLEX::SonicloomExStateController>(fixture.shell, device, set,
                                                                    std::chrono::milliseconds(5));
    SLEX::SonicloomExStateController& controller = *owned;
    device->AddListener(&controller);
    fixture.shell.SetStateController(std::move(owned));
    controller.ReadFullDeviceState();

    const auto& level = set.GetParamByName("Channel Level 1");
    EXPECT_FALSE(
        controller.InternalParamChanged(static_cast<int>(level.id), GetNormalizedParamValue(level, 9), {}));
    std::uint16_t word = 0xBEEF;
    ASSERT_EQ(devsim_get_parameter_word(number, 4, 0, &word), 0);
    EXPECT_EQ(word, 0);
    EXPECT_TRUE(fixture.log->Contains("Field 4 of channel 0 cannot take a value now")) << fixture.log->Text();

    const std::uint32_t clock = fixture.Id("Clock Source");
    EXPECT_TRUE(Shell::PumpUntil([&] { return set.GetParamById(clock).items.size() == 3; }));
    const auto items = set.GetParamById(clock).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "Internal "); // the current source loses its rate
    EXPECT_EQ(items[1].rfind("ADAT (", 0), 0u) << items[1];
}

} // namespace
