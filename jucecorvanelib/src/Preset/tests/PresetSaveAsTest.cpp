#include "jucecorvanelib/src/Preset/tests/ManagerDoubles.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include "jucecorvanelib/src/Preset/PresetSaveAsHelper.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace ManagerDoubles;
using Corvane::Testing::LogCapture;

namespace
{

// A save popup without a window: the name entry answers from another thread, the checks are
// scripted and recorded.
class ScriptedSaveAs : public PresetSaveAsHelper
{
public:
    using PresetSaveAsHelper::PresetSaveAsHelper;
    ~ScriptedSaveAs() = default;

    bool CheckSaveAsStep1(PresetDataId&) override { return Step(1); }
    bool CheckSaveAsStep2(PresetDataId&) override { return Step(2); }
    bool CheckSaveAsStep3(PresetDataId&) override { return Step(3); }
    bool CheckSaveAsStep4(PresetDataId&) override { return Step(4); }
    void AskSaveAsName(PresetDataId&, NameCallback onName) override
    {
        std::thread([onName, this] { onName(confirm, "New Lead"); }).join();
    }

    bool confirm = true;
    int refuseAt = 0;
    std::vector<int> steps;

private:
    bool Step(int step)
    {
        steps.push_back(step);
        return step == refuseAt;
    }
};

PresetDataId FactorySource()
{
    PresetDataId id;
    id.mName = "Glass";
    id.mPack = "Factory Keys";
    id.mIsFactory = true;
    return id;
}

struct Flow
{
    std::optional<PresetDataId> accepted;
    int calls = 0;
};

void RunFlow(ScriptedSaveAs& helper, Flow& flow)
{
    PresetDataId offered = FactorySource();
    helper.CheckCanSaveAsPreset(offered,
                                [&flow](bool ok, PresetDataId& id)
                                {
                                    ++flow.calls;
                                    if (ok)
                                        flow.accepted = id;
                                });
    // The checks run in a task on the message thread, never inside the call.
    EXPECT_TRUE(helper.steps.empty());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
}

} // namespace

TEST(PresetSaveAs, AFactoryPresetSavedAsBecomesAUserPresetThatRemembersIt)
{
    TestManager manager;
    ScriptedSaveAs helper(&manager, FactorySource());
    Flow flow;
    RunFlow(helper, flow);
    EXPECT_EQ(helper.steps, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_TRUE(flow.accepted);
    EXPECT_EQ(flow.calls, 1);
    EXPECT_EQ(flow.accepted->mName, "New Lead");
    EXPECT_FALSE(flow.accepted->mIsFactory);
    EXPECT_TRUE(flow.accepted->mOriginalFactory);
    EXPECT_EQ(flow.accepted->mOriginalPackName, "Factory Keys");
    EXPECT_EQ(flow.accepted->mOriginalPresetName, "Glass");
    EXPECT_GT(flow.accepted->mStamp, 1700000000u);
}

TEST(PresetSaveAs, SoundDesignModeSavesIntoFactoryAndLogsEvenWhenCancelled)
{
    LogCapture log;
    TestManager manager;
    manager.soundDesign = true;
    ScriptedSaveAs helper(&manager, FactorySource());
    Flow flow;
    RunFlow(helper, flow);
    ASSERT_TRUE(flow.accepted);
    EXPECT_TRUE(flow.accepted->mIsFactory);
    EXPECT_FALSE(flow.accepted->mOriginalFactory);
    EXPECT_EQ(log.Count("Sound Design Mode : save into Factory"), 1);

    helper.confirm = false;
    helper.steps.clear();
    Flow cancelled;
    RunFlow(helper, cancelled);
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_TRUE(helper.steps.empty());
    EXPECT_EQ(log.Count("Sound Design Mode : save into Factory"), 2);
}

TEST(PresetSaveAs, TheFirstRefusingCheckEndsTheFlow)
{
    for (int refuseAt : {1, 2, 4})
    {
        TestManager manager;
        ScriptedSaveAs helper(&manager, FactorySource());
        helper.refuseAt = refuseAt;
        Flow flow;
        RunFlow(helper, flow);
        EXPECT_EQ(helper.steps.back(), refuseAt);
        EXPECT_EQ(helper.steps.size(), static_cast<std::size_t>(refuseAt));
        EXPECT_EQ(flow.calls, 0);
    }
}
