#include "slcc/src/devices/GenericMultistateController.h"
#include "slcc/src/devices/ZentorStateHandlers.h"

#include "devicelib/GenericUsbDevice.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "logging/CLog.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "testsupport/LogCapture.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <map>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{

// A block the rack does not have.
class MissingBlock : public IStateHandler
{
public:
    std::uint8_t GetStateId() const override { return 4; }
    std::uint16_t GetStateSize() const override { return 2; }
    std::uint8_t* GetStateData() override { return data; }
    void SavePreviousState() override {}
    void ApplyUpdate(const StateUpdateEntry&) override {}
    bool GetParamValue(int, std::uint16_t&) override { return false; }
    void NotifyStateChanges(bool) override {}
    bool OnParamChanged(int) override { return false; }
    std::uint8_t data[2] = {};
};

// The protocol alone: no full read, no polling of its own.
class Multistate : public GenericMultistateController
{
public:
    using GenericMultistateController::GenericMultistateController;
    void ReadFullDeviceState() override {}
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}
};

class RackProtocol : public SonicLoomLib::Testing::DeviceModel
{
};

TEST_F(RackProtocol, ReadsFollowsUpdatesAndReReadsTheSimulatedRack)
{
    LogCapture log;
    CSingleton<CLog>::getInstance()->SetCategoryLevel("state", ELogLevel::Debug);
    Start();
    const int number = devsim_plug("rack serial=E-RK");
    ASSERT_GT(number, 0);
    auto device = std::dynamic_pointer_cast<SonicLoomLib::GenericUsbDevice>(Announced("E-RK", 1));
    ASSERT_NE(device, nullptr);
    const int processor = devsim_partner(number);

    SUSBParameterInfo word, name;
    word.id = 100;
    word.valType = SUSBParameterInfo::kValValue;
    name.id = 101;
    name.valType = SUSBParameterInfo::kValString;
    name.dataSize = 12;
    std::map<int, int> gets;
    MainStateHandler main;
    main.records.emplace_back(
        word, 20, 3, [&](MainParamHandler*) { ++gets[100]; }, nullptr);
    NamesStateHandler names;
    names.records.emplace_back(
        name, 7, 0, [&](NamesParamHandler*) { ++gets[101]; }, nullptr);
    VolatilesStateHandler volatiles;
    GlobalsStateHandler globals;
    MissingBlock missing;

    SonicloomController shell;
    Multistate controller(shell, device, shell.GetParameterDescriptors());
    for (IStateHandler* h :
         std::initializer_list<IStateHandler*>{&volatiles, &main, &names, &globals, &missing})
        controller.AddStateHandler(h);

    controller.ReadStateBlock(1, true);
    EXPECT_TRUE(log.Contains("Received GET_STATE reply. STATE_ID = 1")) << log.Text();
    EXPECT_EQ(gets[100], 1);

    // A front-panel change of block 1 arrives through the update chain.
    ASSERT_EQ(devsim_set_state_word(processor, 1, 20, 3, 0x1234), 0);
    for (int i = 0; i < 4; ++i)
        controller.UpdateStates();
    std::uint16_t v = 0;
    EXPECT_TRUE(main.GetParamValue(100, v));
    EXPECT_EQ(v, 0x1234);
    EXPECT_GE(gets[100], 2);

    // A text write makes the device ask for a full read; the host diffs the names block.
    controller.ReadStateBlock(2, true);
    gets[101] = 0;
    ASSERT_EQ(devsim_set_state_text(processor, 2, 7, "Kick"), 0);
    for (int i = 0; i < 4; ++i)
        controller.UpdateStates();
    EXPECT_EQ(gets[101], 1);
    EXPECT_EQ(names.GetStateData()[2 * 42], 'K');

    controller.ReadStateUpdate(4);
    EXPECT_TRUE(log.Contains("RECEIVED UPDATE ERROR : State Id doesn't exist. STATE_ID = 4")) << log.Text();
}

} // namespace
