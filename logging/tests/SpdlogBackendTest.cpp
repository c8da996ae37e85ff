#include "logging/SpdlogBackend.h"
#include "CapturingSink.h"
#include "logging/BackendState.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

using namespace Corvane::SpdlogWrapper;

TEST(SpdlogBackend, MapsTheSevenLevels)
{
    const std::pair<int, spdlog::level::level_enum> cases[] = {
        {0, spdlog::level::debug},    {1, spdlog::level::info}, {2, spdlog::level::info},
        {3, spdlog::level::warn},     {4, spdlog::level::err},  {5, spdlog::level::critical},
        {6, spdlog::level::critical}, {7, spdlog::level::info}, {-1, spdlog::level::info},
    };
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(BackendState::toSpdlogLevel(static_cast<ELogLevel>(level)), expected) << level;
}

TEST(SpdlogBackend, ExistingCategoriesKeepTheirSinks)
{
    SpdlogBackend backend;
    auto first = std::make_shared<CapturingSink>();
    auto second = std::make_shared<CapturingSink>();
    backend.initialize({first});
    backend.log(backend.getLogger("old"), ELogLevel::Info, "one");
    backend.initialize({second});
    backend.log(backend.getLogger("old"), ELogLevel::Info, "two");
    backend.log(backend.getLogger("new"), ELogLevel::Info, "three");

    ASSERT_EQ(first->lines().size(), 2u);
    EXPECT_NE(first->lines()[1].find("│ two\n"), std::string::npos);
    ASSERT_EQ(second->lines().size(), 1u);
    EXPECT_NE(second->lines()[0].find("▶ new"), std::string::npos);
}

TEST(SpdlogBackend, CategoryLevelsApplyNowOrWhenTheLoggerIsMade)
{
    SpdlogBackend backend;
    auto sink = std::make_shared<CapturingSink>();
    backend.initialize({sink});
    spdlog::logger* existing = backend.getLogger("existing");
    backend.setCategoryLevel("existing", ELogLevel::Error);
    backend.setCategoryLevel("later", ELogLevel::Except);
    EXPECT_EQ(existing->level(), spdlog::level::err);
    spdlog::logger* later = backend.getLogger("later");
    EXPECT_EQ(later->level(), spdlog::level::critical);
    EXPECT_EQ(backend.getLogger("untouched")->level(), spdlog::level::debug);

    backend.log(existing, ELogLevel::Warning, "dropped");
    backend.log(existing, ELogLevel::Error, "kept");
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_NE(sink->lines()[0].find("kept"), std::string::npos);
}

TEST(SpdlogBackend, FormattingChangesReachSinksAndLoggers)
{
    SpdlogBackend backend;
    auto sink = std::make_shared<CapturingSink>();
    backend.initialize({sink});
    spdlog::logger* logger = backend.getLogger("fmt");
    backend.log(logger, ELogLevel::Info, "wide");
    backend.setCategoryWidth(4);
    backend.log(logger, ELogLevel::Info, "narrow");
    backend.setCsvFormat(true);
    backend.log(logger, ELogLevel::Info, "csv");

    const auto lines = sink->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("▶ fmt          ● INFO"), std::string::npos) << lines[0]; // default width 12
    EXPECT_NE(lines[1].find("▶ fmt  ● INFO"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",fmt,info,\"csv\"\n"), std::string::npos) << lines[2];
}

TEST(SpdlogBackend, LoggerBeforeInitializeHasAConsoleSinkOfItsOwn)
{
    SpdlogBackend backend;
    spdlog::logger* early = backend.getLogger("early");
    ASSERT_EQ(early->sinks().size(), 1u);
    backend.initialize({});
    spdlog::logger* empty = backend.getLogger("after_empty_list");
    ASSERT_EQ(empty->sinks().size(), 1u);
    EXPECT_NE(early->sinks()[0], empty->sinks()[0]);
}
