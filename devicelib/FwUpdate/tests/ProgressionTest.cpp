#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/IProgressionListener.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::FwUpdate
{
namespace
{

ProgressionStep Step(const std::string& name, uint64_t weight, float check, float upload, float install)
{
    return ProgressionStep{name, weight, check, upload, install};
}

class Recorder : public IProgressionListener
{
public:
    void ProgressionChanged(int32_t status, uint64_t, const ProgressionStep&, size_t, float,
                            float overall) override
    {
        calls.emplace_back(status, overall);
    }
    std::vector<std::pair<int32_t, float>> calls;
};

TEST(ProgressionTest, FirmwareStepHalfInstalled)
{
    Progression progression;
    Recorder recorder;
    progression.AddListener(&recorder);
    progression.AddStep(Step("fw.bin", 2000, 0.0f, 0.01f, 0.99f));
    progression.SetStatus(Installing, 0.5f);
    EXPECT_FLOAT_EQ(progression.GetOverall(), 0.505f);
    EXPECT_FLOAT_EQ(progression.GetStepProgression(), 0.505f);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.calls[0].second, 0.505f);

    progression.SetStatus(Installing, 0.5f);
    EXPECT_EQ(recorder.calls.size(), 1u) << "an unchanged status tells nobody";
    progression.SetStatus(Done, 1.0f);
    EXPECT_FLOAT_EQ(progression.GetStepProgression(), 1.0f);
    progression.SetStatus(UnknownStatus, 0.0f);
    EXPECT_FLOAT_EQ(progression.GetStepProgression(), 2.0f);
    EXPECT_FLOAT_EQ(progression.GetOverall(), 1.0f) << "the unknown status keeps the overall progress";
    progression.RemoveListener(&recorder);
}

// Overall progress of a two-step run: an OS image of 2,000,000 bytes and an FW image of 1,000
// bytes weigh the same.
TEST(ProgressionTest, WeightedStepsAndPhases)
{
    Progression progression;
    progression.AddStep(Step("os.bin", 2000, 0.0f, 0.0f, 1.0f));
    progression.AddStep(Step("fw.bin", 1 * 2000, 0.0f, 0.01f, 0.99f));
    struct Case
    {
        bool advance;
        int32_t status;
        float progress;
        float overall;
        float step;
    };
    const Case cases[] = {
        {false, Installing, 0.5f, 0.25f, 0.5f},
        {false, Done, 1.0f, 0.5f, 1.0f},
        {true, Uploading, 1.0f, 0.505f, 0.01f},
        {false, Installing, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        if (c.advance)
            progression.AdvanceStep();
        progression.SetStatus(c.status, c.progress);
        EXPECT_FLOAT_EQ(progression.GetOverall(), c.overall) << c.status << " " << c.progress;
        EXPECT_FLOAT_EQ(progression.GetStepProgression(), c.step) << c.status << " " << c.progress;
    }
    progression.AdvanceStep();
    EXPECT_FLOAT_EQ(progression.GetStepProgression(), 2.0f) << "past the last step";
}

TEST(ProgressionTest, WithoutStepsOnlyStatusIsKept)
{
    Corvane::Testing::LogCapture lines;
    Progression progression;
    Recorder recorder;
    progression.AddListener(&recorder);
    progression.SetStatus(Uploading, 0.25f);
    EXPECT_EQ(progression.GetStatus(), Uploading);
    EXPECT_FLOAT_EQ(progression.GetProgress(), 0.25f);
    EXPECT_FLOAT_EQ(progression.GetOverall(), 0.0f);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(lines.Contains("Status: "));
    progression.RemoveListener(&recorder);

    progression.AddStep(Step("", 10, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(lines.Contains("Package #")) << "an unnamed step is not logged";
    EXPECT_THROW(progression.SetStatus(9, 0.0f), std::out_of_range);
    EXPECT_THROW(Progression::StatusName(-1), std::out_of_range);
}

} // namespace
} // namespace Corvane::FwUpdate
