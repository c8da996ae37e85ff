#include "logging/CLogPatternFormatter.h"
#include "logging/CsvFormatter.h"
#include "logging/StandardFormatter.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Corvane::SpdlogWrapper;
using Clock = std::chrono::system_clock;

namespace
{
std::string formatWith(spdlog::formatter& formatter, const char* category, spdlog::level::level_enum level,
                       const std::string& payload, std::size_t thread = 1234)
{
    spdlog::details::log_msg msg(category, level, payload);
    msg.thread_id = thread;
    spdlog::memory_buf_t buffer;
    formatter.format(msg, buffer);
    return std::string(buffer.data(), buffer.size());
}

// The elapsed time is taken while formatting; pull it out and check it lies just after `expectedMs`.
std::string withoutElapsed(const std::string& line, const std::regex& elapsed, long long expectedMs)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_search(line, match, elapsed)) << line;
    if (match.empty())
        return line;
    const long long ms = std::stoll(match[1].str());
    EXPECT_GE(ms, expectedMs);
    EXPECT_LT(ms, expectedMs + 1000);
    return match.prefix().str() + "<ms>" + match.suffix().str();
}
} // namespace

TEST(StandardFormatter, WritesTheColumnsOfAPlainLine)
{
    StandardFormatter formatter(Clock::now() - std::chrono::milliseconds(1500), 11, false);
    const std::string line = formatWith(formatter, "usb", spdlog::level::err, "Device not found");
    EXPECT_EQ(line.substr(0, 6), "[00000");
    EXPECT_EQ(withoutElapsed(line, std::regex(R"(\[(\d{9})ms\])"), 1500),
              "<ms> ⟨T1234⟩ ▶ usb         ● ERROR    │ Device not found\n");
}

TEST(StandardFormatter, PadsCategoryAndLevelOnlyUpToTheirWidths)
{
    const struct
    {
        const char* category;
        spdlog::level::level_enum level;
        const char* tail;
    } cases[] = {
        {"update_manager", spdlog::level::warn, " ▶ update_manager ● WARNING  │ m\n"},
        {"gui", spdlog::level::debug, " ▶ gui         ● DEBUG    │ m\n"},
        {"gui", spdlog::level::info, " ▶ gui         ● INFO     │ m\n"},
        {"gui", spdlog::level::critical, " ▶ gui         ● CRITICAL │ m\n"},
        {"gui", spdlog::level::trace, " ▶ gui         ● UNKNOWN  │ m\n"},
        {"elevenchars", spdlog::level::info, " ▶ elevenchars ● INFO     │ m\n"},
    };
    StandardFormatter formatter(Clock::now(), 11, false);
    for (const auto& c : cases)
    {
        const std::string line = formatWith(formatter, c.category, c.level, "m", 7);
        const std::size_t thread = line.find("⟨T7⟩");
        ASSERT_NE(thread, std::string::npos) << line;
        EXPECT_EQ(line.substr(thread + std::string("⟨T7⟩").size()), c.tail);
    }
}

TEST(StandardFormatter, WritesEveryDigitOfALongElapsedTime)
{
    StandardFormatter formatter(Clock::now() - std::chrono::milliseconds(1234567890), 11, false);
    const std::string line = formatWith(formatter, "usb", spdlog::level::info, "x");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, std::regex(R"(^\[(\d+)ms\])")));
    EXPECT_EQ(match[1].str().size(), 10u);
    EXPECT_GE(std::stoll(match[1].str()), 1234567890LL);
}

TEST(StandardFormatter, ColoursMarkTimeCategoryAndLevel)
{
    StandardFormatter formatter(Clock::now(), 11, true);
    const std::string critical = formatWith(formatter, "usb", spdlog::level::critical, "boom");
    EXPECT_EQ(critical.substr(0, 5), "\x1b[2m[");
    const std::string expectedTail =
        "ms] ⟨T1234⟩\x1b[m\x1b[96m ▶ usb\x1b[m         \x1b[1m\x1b[41m●\x1b[m CRITICAL │ boom\n";
    EXPECT_EQ(critical.substr(critical.find("ms]")), expectedTail);

    const std::string trace = formatWith(formatter, "usb", spdlog::level::trace, "t");
    EXPECT_NE(trace.find("         ● UNKNOWN  │ t\n"), std::string::npos) << trace;
}

TEST(CsvFormatter, QuotesOnlyThePayload)
{
    CsvFormatter formatter(Clock::now() - std::chrono::milliseconds(1500));
    const std::regex elapsed(R"(^(\d+))");
    EXPECT_EQ(
        withoutElapsed(formatWith(formatter, "usb", spdlog::level::err, "Device not found"), elapsed, 1500),
        "<ms>,1234,usb,error,\"Device not found\"\n");
    EXPECT_EQ(withoutElapsed(formatWith(formatter, "a,b", spdlog::level::warn, "a\"b\nc"), elapsed, 1500),
              "<ms>,1234,a,b,warning,\"a\"\"b\nc\"\n");
    EXPECT_EQ(withoutElapsed(formatWith(formatter, "x", spdlog::level::off, ""), elapsed, 1500),
              "<ms>,1234,x,unknown,\"\"\n");
}

TEST(CLogPatternFormatter, ChoosesTheInnerFormatterAndClonesSettings)
{
    const auto start = Clock::now();
    CLogPatternFormatter csv(true, start, 11, true);
    CLogPatternFormatter standard(false, start, 4, false);
    const std::string csvLine = formatWith(*csv.clone(), "usb", spdlog::level::info, "m");
    EXPECT_NE(csvLine.find(",1234,usb,info,\"m\"\n"), std::string::npos) << csvLine;
    const std::string standardLine = formatWith(*standard.clone(), "usb", spdlog::level::info, "m");
    EXPECT_NE(standardLine.find("▶ usb  ● INFO     │ m\n"), std::string::npos) << standardLine;
}
