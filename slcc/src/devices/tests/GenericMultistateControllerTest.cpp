#include "slcc/src/devices/GenericMultistateController.h"
#include "slcc/src/devices/ZentorStateHandlers.h"

#include "logging/CLog.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{

// Answers like the rack's control processor, from scripted update replies.
class FakeDevice : public IMultistateDevice
{
public:
    bool GetState(std::uint8_t stateId, std::uint8_t* data, std::uint16_t length) override
    {
        stateReads.push_back(stateId);
        if (failState)
            return false;
        auto& image = images[stateId];
        image.resize(length);
        std::copy(image.begin(), image.end(), data);
        return true;
    }
    int GetUpdate(std::uint8_t stateId, std::uint16_t counter, std::uint8_t* data,
                  std::uint16_t length) override
    {
        updateReads.push_back(stateId);
        counters.push_back(counter);
        if (failUpdate)
            return -1;
        if (replies.empty())
            return Reply({Header(0, stateId)}, data, length);
        auto words = replies.front();
        if (replies.size() > 1 || !repeatLast)
            replies.pop_front();
        return Reply(words, data, length);
    }
    bool SetString(std::uint16_t, const std::string&, std::uint8_t) override { return true; }
    bool PresetLoad(std::uint16_t slot) override
    {
        presets.push_back(-int(slot));
        return true;
    }
    bool PresetSave(std::uint16_t slot) override
    {
        presets.push_back(slot);
        return true;
    }
    bool ReceiveScreenshot(DeviceScreenshot& out) override
    {
        out = screenshot;
        return screenshotArrives;
    }

    static std::uint16_t Header(int status, int block)
    {
        return static_cast<std::uint16_t>(status << 3 | block);
    }

    std::map<int, std::vector<std::uint8_t>> images;
    std::deque<std::vector<std::uint16_t>> replies;
    bool repeatLast = false;
    bool failUpdate = false;
    bool failState = false;
    std::vector<int> stateReads, updateReads, counters;
    std::vector<int> presets; // saved slots, loaded ones negated
    DeviceScreenshot screenshot;
    bool screenshotArrives = true;

private:
    static int Reply(const std::vector<std::uint16_t>& words, std::uint8_t* data, std::uint16_t length)
    {
        int n = 0;
        for (std::uint16_t w : words)
        {
            if (n + 2 > length)
                break;
            data[n++] = static_cast<std::uint8_t>(w & 0xFF);
            data[n++] = static_cast<std::uint8_t>(w >> 8);
        }
        return n;
    }
};

// The protocol alone: no full read, no polling of its own.
class Multistate : public GenericMultistateController
{
public:
    using GenericMultistateController::GenericMultistateController;
    void ReadFullDeviceState() override {}
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}
};

// Two blocks whose records count their get behaviour per field index.
class Protocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log.Clear();
        CSingleton<CLog>::getInstance()->SetCategoryLevel("state", ELogLevel::Debug);
        info.name = "P";
        info.id = 100;
        info.valType = SUSBParameterInfo::kValValue;
        for (int index : {1, 2})
            volatiles.records.emplace_back(
                info, index, 0, [this, index](VolatilesParamHandler*) { ++gets[index]; }, nullptr);
        main.records.emplace_back(
            info, 3, 0, [this](MainParamHandler*) { ++gets[1003]; }, nullptr);
        controller.AddStateHandler(&volatiles);
        controller.AddStateHandler(&main);
    }
    std::chrono::steady_clock::time_point Now() const { return clock; }

    LogCapture log;
    SUSBParameterInfo info;
    VolatilesStateHandler volatiles;
    MainStateHandler main;
    std::map<int, int> gets;
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::chrono::steady_clock::time_point clock{};
    SonicloomController shell;
    Multistate controller{shell,
                          nullptr,
                          shell.GetParameterDescriptors(),
                          device,
                          std::chrono::seconds(5),
                          [this] { return Now(); }};
};

TEST_F(Protocol, FullReadFillsTheBlockAndNotifies)
{
    device->images[1] = std::vector<std::uint8_t>(1672, 0);
    device->images[1][6] = 0x34;
    device->images[1][7] = 0x12;
    controller.ReadStateBlock(1, true);
    EXPECT_TRUE(log.Contains("Received GET_STATE reply. STATE_ID = 1"));
    std::uint16_t v = 0;
    EXPECT_TRUE(main.GetParamValue(100, v));
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(gets[1003], 1);

    controller.ReadStateBlock(5, true);
    EXPECT_TRUE(log.Contains("[STATE] StateId doesn't exist"));

    device->failState = true; // a failed read notifies nobody
    controller.ReadStateBlock(1, true);
    EXPECT_EQ(gets[1003], 1);
}

TEST_F(Protocol, HeaderStatusesAreFollowed)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::uint16_t>> replies;
        std::vector<int> updateReads;
        std::vector<int> stateReads;
        std::map<int, int> gets;
        const char* logged;
    };
    const Case cases[] = {
        {"entries applied in order",
         {{FakeDevice::Header(0, 0), 1, 0, 7, 2, 0, 8, 9, 0, 1}},
         {0},
         {},
         {{1, 1}, {2, 1}},
         nullptr},
        {"more, then the named block",
         {{FakeDevice::Header(1, 1), 1, 0, 5}, {FakeDevice::Header(0, 1), 3, 0, 6}},
         {0, 1},
         {},
         {{1, 1}, {1003, 1}},
         nullptr},
        {"unknown block",
         {{FakeDevice::Header(16, 0)}},
         {0},
         {},
         {},
         "RECEIVED UPDATE ERROR : State Id doesn't exist. STATE_ID = 0"},
        // The device's block is all zeros: the fields set by the cases above changed back.
        {"re-read", {{FakeDevice::Header(17, 0)}}, {0}, {0}, {{1, 1}, {2, 1}}, nullptr},
        {"overflow re-read",
         {{FakeDevice::Header(18, 0)}},
         {0},
         {0},
         {},
         "Device asks for a GET_STATE. STATE_ID = 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        gets.clear();
        device->updateReads.clear();
        device->stateReads.clear();
        device->replies.assign(c.replies.begin(), c.replies.end());
        controller.UpdateStates();
        EXPECT_EQ(device->updateReads, c.updateReads);
        EXPECT_EQ(device->stateReads, c.stateReads);
        EXPECT_EQ(gets, c.gets);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        }
    }
}

TEST_F(Protocol, ReReadNotifiesOnlyChangedFields)
{
    device->images[0] = std::vector<std::uint8_t>(136, 0);
    controller.ReadStateBlock(0, true);
    gets.clear();
    device->images[0][2 * 2] = 1; // word 2: inside index 0, which no record holds
    device->images[0][2 * 4] = 1; // word 4: index 2
    device->replies = {{FakeDevice::Header(17, 0)}};
    controller.UpdateStates();
    EXPECT_EQ(gets, (std::map<int, int>{{2, 1}}));
}

TEST_F(Protocol, EndlessMoreIsCutOff)
{
    device->replies = {{FakeDevice::Header(1, 0)}};
    device->repeatLast = true;
    controller.UpdateStates();
    EXPECT_EQ(device->updateReads.size(),
              static_cast<std::size_t>(GenericMultistateController::kMaxUpdateHops + 1));
    device->updateReads.clear();
    controller.UpdateStates(); // not left marked as updating
    EXPECT_FALSE(device->updateReads.empty());
}

TEST_F(Protocol, CounterCountsRepliesAndRestartsAfterAFullRead)
{
    device->replies = {{FakeDevice::Header(0, 0)},
                       {FakeDevice::Header(0, 0)},
                       {FakeDevice::Header(17, 0)},
                       {FakeDevice::Header(0, 0)}};
    for (int i = 0; i < 4; ++i)
        controller.UpdateStates();
    EXPECT_EQ(device->counters, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(Protocol, NothingIsAskedWhileLoadingOrWithoutHandlers)
{
    shell.SetLoadingScreenHeld(true);
    controller.UpdateStates();
    EXPECT_TRUE(device->updateReads.empty());
    Multistate empty(shell, nullptr, shell.GetParameterDescriptors(), device);
    shell.SetLoadingScreenHeld(false);
    empty.UpdateStates();
    EXPECT_TRUE(device->updateReads.empty());
}

TEST_F(Protocol, RepeatedFailuresAreLoggedAtABoundedRate)
{
    device->failUpdate = true;
    for (int i = 0; i < 40; ++i)
    {
        controller.UpdateStates();
        clock += std::chrono::milliseconds(25);
    }
    const std::string text = log.Text();
    auto count = [&](const std::string& part)
    {
        int n = 0;
        for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Didn't receive GET_UPDATE response for state 0"), 1);
    clock += std::chrono::seconds(5);
    controller.UpdateStates();
    EXPECT_TRUE(
        log.Contains("Didn't receive GET_UPDATE response for state 0 (39 more since the last report)"))
        << log.Text();
}

TEST_F(Protocol, ParamChangeAsksEveryHandler)
{
    int sets = 0;
    volatiles.records.front().onParamChanged = [&](VolatilesParamHandler*) { ++sets; };
    main.records.front().onParamChanged = [&](MainParamHandler*) { ++sets; };
    EXPECT_TRUE(controller.SpecificInternalParamChanged(100, 0.f, {}));
    EXPECT_EQ(sets, 2);
    EXPECT_FALSE(controller.SpecificInternalParamChanged(101, 0.f, {}));
}

TEST_F(Protocol, ScreenshotsArriveWholeOrNotAtAll)
{
    struct Case
    {
        const char* what;
        bool arrives;
        std::uint16_t width, height;
        std::size_t pixels;
        bool result;
    };
    const Case cases[] = {
        {"whole", true, 2, 3, 6, true},
        {"missing page", false, 2, 3, 6, false},
        {"fewer pixels than the size says", true, 2, 3, 5, false},
        {"empty display", true, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        device->screenshotArrives = c.arrives;
        device->screenshot =
            DeviceScreenshot{c.width, c.height, std::vector<std::uint32_t>(c.pixels, 0xFF00FF00u)};
        DeviceScreenshot shot;
        EXPECT_EQ(controller.ReceiveScreenshot(shot), c.result);
        EXPECT_EQ(shot.pixels.size(), c.result ? c.pixels : 0u);
        EXPECT_EQ(log.Contains("Cannot get screenshot : missing page or unknown screenshot format"),
                  !c.result);
    }
}

TEST_F(Protocol, PresetSlotsGoToTheDevice)
{
    EXPECT_TRUE(controller.SaveDevicePreset(3));
    EXPECT_TRUE(controller.LoadDevicePreset(5));
    EXPECT_EQ(device->presets, (std::vector<int>{3, -5}));
}

TEST_F(Protocol, GoneDeviceAsksNothing)
{
    device.reset();
    controller.UpdateStates();
    controller.ReadStateBlock(0, true);
    EXPECT_FALSE(controller.SetDeviceString(0, "x", 2));
    EXPECT_FALSE(controller.SaveDevicePreset(1));
    EXPECT_FALSE(controller.LoadDevicePreset(1));
    DeviceScreenshot shot;
    EXPECT_FALSE(controller.ReceiveScreenshot(shot));
}

} // namespace
