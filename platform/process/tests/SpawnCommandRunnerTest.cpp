#include "platform/process/SpawnCommandRunner.h"

#include <gtest/gtest.h>

using Corvane::SpawnCommandRunner;

TEST(SpawnCommandRunner, ArgumentsReachTheToolUnchanged)
{
    SpawnCommandRunner runner;
    // Blanks, quotes and shell characters stay one argument each; nothing is expanded.
    const std::string tricky = "a b \"c\" $(false); `x` *";
    const auto result = runner.Run({"printf", "%s|%s", tricky, "$HOME"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, tricky + "|$HOME");
}

TEST(SpawnCommandRunner, ExitStatusAndMissingTool)
{
    SpawnCommandRunner runner;
    const auto failed = runner.Run({"sh", "-c", "exit 3"});
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitStatus, 3);

    const auto missing = runner.Run({"no-such-tool-anywhere"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(runner.Run({}).started);
}

TEST(SpawnCommandRunner, LongOutputIsCutNotBlocking)
{
    SpawnCommandRunner runner;
    const auto result = runner.Run({"head", "-c", "3000000", "/dev/zero"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output.size(), SpawnCommandRunner::kMaxOutputBytes);
}
