#include "slcc/src/devices/tests/ZentorRackFixture.h"

#include "slcc/src/Controller/ParamValueConversions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using namespace Corvane::SonicLoom::Testing;

namespace
{

// Every id a registration of the block holds, its own and its related parameters'.
template <class Handler> void CollectIds(const Handler& handler, std::set<std::uint32_t>& ids)
{
    for (const auto& record : handler.records)
        for (const auto& [role, info] : record.params)
            ids.insert(info->id);
}

// The behaviours over the rack's own description and the simulated rack: every name they build
// exists, and the words of the device arrive where they belong.
TEST_F(ZentorRack, FullReadRunsEveryGetBehaviour)
{
    Open();
    ASSERT_EQ(devsim_set_state_word(processor, 1, 64, 2, 66), 0); // output "Analog1" <- "Analog3"
    ASSERT_EQ(devsim_set_state_word(processor, 1, 36, 0, static_cast<std::uint16_t>(-1536)), 0); // -6 dB
    ASSERT_EQ(devsim_set_state_word(processor, 1, 84, 5, 2), 0); // immersive 5 -> "Analog1"
    ASSERT_EQ(devsim_set_state_text(processor, 3, 7, "Studio A"), 0);
    ASSERT_NO_THROW(controller->ReadFullDeviceState());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);

    EXPECT_FLOAT_EQ(Value("OutputSourceSelection_2"), 66.0f);
    EXPECT_FLOAT_EQ(Value("Matrix_Analog1_Analog3"), 1.0f);
    EXPECT_FLOAT_EQ(Value("Matrix_Analog1_Analog4"), 0.0f);
    // A gain word is linear in decibels over the parameter's range (-128..12 dB).
    EXPECT_FLOAT_EQ(Value("MainMixLevelChannel_0"), 122.0f / 140.0f);
    EXPECT_FLOAT_EQ(Value("ImmersiveChannelDestination_5"), 2.0f);
    const SUSBParameterInfo& destination = Set().GetParamByName("ImDst5");
    EXPECT_FLOAT_EQ(Value("ImDst5"), GetNormalizedParamValue(destination, 3.0f));
    const ParamValue& name = Set().GetParamByName("DeviceName").value;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.GetBytes())), "Studio A");
}

TEST_F(ZentorRack, EveryRegisteredParameterIsSentWithoutFailure)
{
    Open();
    controller->ReadFullDeviceState();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    std::set<std::uint32_t> ids;
    CollectIds(controller->Volatiles(), ids);
    CollectIds(controller->MainState(), ids);
    CollectIds(controller->Names(), ids);
    CollectIds(controller->Globals(), ids);
    ASSERT_GT(ids.size(), 6000u);

    devsim_clear_requests();
    for (std::uint32_t id : ids)
    {
        const SUSBParameterInfo& info = Set().GetParamById(id);
        const float value = info.value.GetType() == ParamValue::kType_Float ? info.value.GetFloat() : 0.0f;
        EXPECT_NO_THROW(controller->SpecificInternalParamChanged(static_cast<int>(id), value, {}))
            << info.name;
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    // Word writes of the main block reached the device.
    EXPECT_FALSE(RequestsOf(processor, 0x10 + 1).empty());
}

} // namespace
