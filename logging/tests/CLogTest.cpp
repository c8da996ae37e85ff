#include "logging/CLog.h"
#include "CapturingSink.h"
#include "logging/CLogConfig.h"
#include "logging/Log.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using Corvane::CLogCategoryFilter;

namespace
{
// A receiver of the facade's lines, the hook these tests are about (tests of other libraries read
// the log through testsupport's LogCapture); the tests flush when they mean to.
class CapturedOutput : public CLog::Output
{
public:
    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// A facade configured from `content`, with the console's noise kept out of the test output.
CLog* freshFacade(const std::string& configFile)
{
    CSingleton<CLog>::deleteInstance();
    CLog* log = CSingleton<CLog>::getInstance();
    testing::internal::CaptureStdout();
    log->Init(configFile, "", false, true);
    testing::internal::GetCapturedStdout();
    return log;
}

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const auto& line : lines)
    {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}
} // namespace

class CLogFacade : public ::testing::Test
{
protected:
    Corvane::Testing::TempFolder folder{"sl_logging", Corvane::Testing::TempFolder::AsRoot::Yes};
    void TearDown() override
    {
        CSingleton<CLog>::getInstance()->SetOutput(nullptr);
        CSingleton<CLog>::deleteInstance();
    }
};

TEST(CLogCategoryFilter, Thresholds)
{
    const struct
    {
        CLogCategoryFilter::LevelMap levels;
        ELogLevel defaultLevel;
        bool logInRelease;
        bool fileOutput;
        const char* category;
        int lowestPassing; // 7: nothing passes
    } cases[] = {
        {{}, ELogLevel::Warning, false, false, "gui", 7},
        {{}, ELogLevel::Warning, true, false, "gui", 3},
        {{}, ELogLevel::Warning, false, true, "gui", 3},
        {{}, ELogLevel::Debug, true, false, "gui", 0},
        {{{"gui", ELogLevel::Assert}}, ELogLevel::Debug, true, false, "gui", 6},
        {{{"usb.update", ELogLevel::Debug}}, ELogLevel::Warning, true, false, "usb", 3},
        {{{"usb.update", ELogLevel::Debug}}, ELogLevel::Warning, true, false, "usb.update", 0},
        {{{"Usb", ELogLevel::Debug}}, ELogLevel::Warning, true, false, "usb", 3},
    };
    for (const auto& c : cases)
    {
        CLogCategoryFilter filter(c.levels, c.defaultLevel, c.logInRelease, c.fileOutput);
        for (int level = 0; level <= 6; ++level)
            EXPECT_EQ(filter.shouldLog(c.category, static_cast<ELogLevel>(level)), level >= c.lowestPassing)
                << c.category << " level " << level << " lowest " << c.lowestPassing;
    }
}

TEST(CLogCategoryFilter, SetLevelReplacesTheWholeMap)
{
    CLogCategoryFilter filter({}, ELogLevel::Warning, true, false);
    filter.setLevel("gui", ELogLevel::Debug);
    filter.setLevel("usb", ELogLevel::Assert);
    filter.setLevel("gui", ELogLevel::Error);
    EXPECT_EQ(filter.getLevels(),
              (CLogCategoryFilter::LevelMap{{"gui", ELogLevel::Error}, {"usb", ELogLevel::Assert}}));
    EXPECT_FALSE(filter.shouldLog("gui", ELogLevel::Warning));
    EXPECT_TRUE(filter.shouldLog("other", ELogLevel::Warning));
}

TEST_F(CLogFacade, NothingPassesBeforeInit)
{
    CSingleton<CLog>::deleteInstance();
    CLog* log = CSingleton<CLog>::getInstance();
    CapturedOutput output;
    log->SetOutput(&output);
    for (int level = 0; level <= 6; ++level)
        log->buildLog("before_init", static_cast<ELogLevel>(level), "message ", level);
    CLog::LogInfo("before_init", "info");
    CLog::Flush();
    EXPECT_TRUE(output.Lines().empty());
}

TEST_F(CLogFacade, NothingPassesWithoutReleaseLoggingOrFile)
{
    CLog* log = freshFacade(folder.Write("log.conf", "DebugAllFlag 1\n"));
    for (int level = 0; level <= 6; ++level)
        EXPECT_FALSE(log->GetFilter()->shouldLog("gui", static_cast<ELogLevel>(level)));
}

TEST_F(CLogFacade, ValuesAreStreamedWithoutSeparators)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\nLogOutputColors 0\n"));
    CapturedOutput output;
    log->SetOutput(&output);
    log->buildLog("stream", ELogLevel::Warning, "a", 1, 'c', std::string("d"));
    log->buildLog("stream", ELogLevel::Notice, "below the default level");
    CLog::LogWarning(std::string("stream\0tail", 11), "warned");
    CLog::LogInfo("stream", "as error");
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(" ▶ stream      ● WARNING  │ a1cd\n"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("WARNING  │ warned\n"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("ERROR    │ as error\n"), std::string::npos) << lines[2];
}

TEST_F(CLogFacade, SetCategoryLevelAnnouncesAndApplies)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\n"));
    EXPECT_FALSE(log->GetFilter()->shouldLog("gui", ELogLevel::Debug));
    testing::internal::CaptureStdout();
    log->SetCategoryLevel("gui", ELogLevel::Debug);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[LOG] Setting category gui to level debug\n");
    EXPECT_TRUE(log->GetFilter()->shouldLog("gui", ELogLevel::Debug));
    EXPECT_FALSE(log->GetFilter()->shouldLog("gui.sub", ELogLevel::Debug));
}

TEST_F(CLogFacade, AssertionThrowsOnlyWhereExceptPasses)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\nstrict except\nlax assert\n"));
    try
    {
        log->OnAssertFailure("strict", "index < size");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "index < size");
    }
    EXPECT_THROW(log->OnAssertFailure("internal", "x"), std::logic_error);
    EXPECT_NO_THROW(log->OnAssertFailure("lax", "x"));
}

TEST_F(CLogFacade, DeleteInstanceStartsAgainFromTheConstructorState)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\n"));
    EXPECT_TRUE(log->GetFilter()->shouldLog("gui", ELogLevel::Error));
    CSingleton<CLog>::deleteInstance();
    CLog* again = CSingleton<CLog>::getInstance();
    EXPECT_FALSE(again->GetFilter()->shouldLog("gui", ELogLevel::Assert));
    EXPECT_TRUE(again->GetSettings()->ExtendedFilename);
    EXPECT_FALSE(again->GetSettings()->LogInRelease);
}

TEST_F(CLogFacade, CsvSettingReachesTheLines)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\nCsvFormat 1\n"));
    CapturedOutput output;
    log->SetOutput(&output);
    log->buildLog("csvcat", ELogLevel::Error, "say \"hi\"");
    ASSERT_EQ(output.Lines().size(), 1u);
    EXPECT_NE(output.Lines()[0].find(",csvcat,error,\"say \"\"hi\"\"\"\n"), std::string::npos)
        << output.Lines()[0];
}

TEST_F(CLogFacade, RemovedOutputNoLongerReceivesLines)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\n"));
    CapturedOutput first;
    log->SetOutput(&first);
    log->buildLog("view_a", ELogLevel::Error, "one");
    log->SetOutput(nullptr);
    log->buildLog("view_a", ELogLevel::Error, "two");
    log->buildLog("view_b", ELogLevel::Error, "three");
    CapturedOutput second;
    log->SetOutput(&second);
    log->buildLog("view_a", ELogLevel::Error, "four"); // view_a keeps the sinks it was made with
    log->buildLog("view_c", ELogLevel::Error, "five");

    EXPECT_EQ(first.Lines().size(), 1u);
    EXPECT_TRUE(contains(first.Lines(), "│ one"));
    EXPECT_EQ(second.Lines().size(), 1u);
    EXPECT_TRUE(contains(second.Lines(), "│ five"));
}

namespace
{
// A value whose output operator logs, as device objects do when they describe themselves.
struct SelfLogging
{
    int id;
};
std::ostream& operator<<(std::ostream& out, const SelfLogging& value)
{
    WriteLog("nested", ELogLevel::Error, "describing ", value.id);
    return out << "device#" << value.id;
}

std::string streamed(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

TEST_F(CLogFacade, MessagesReadLikeAStandardStream)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\nLogOutputColors 0\n"));
    CapturedOutput output;
    log->SetOutput(&output);
    const double numbers[] = {3.5, 0.1, 1e-5, 1234567.0, 123456.0, -0.0, 1.0 / 3.0, 1e300, 2.5e-310};
    for (double number : numbers)
    {
        log->buildLog("numbers", ELogLevel::Error, number, "|", static_cast<float>(number));
        const std::string line = output.Lines().back();
        EXPECT_EQ(line.substr(line.find("│ ") + 4),
                  streamed(number) + "|" + streamed(static_cast<float>(number)) + "\n");
    }
    // Manipulators apply within their own message only.
    log->buildLog("numbers", ELogLevel::Error, std::hex, 255, " ", std::fixed, 1.5);
    log->buildLog("numbers", ELogLevel::Error, 255, " ", 1.5);
    const auto lines = output.Lines();
    EXPECT_NE(lines[lines.size() - 2].find("│ ff 1.500000\n"), std::string::npos) << lines[lines.size() - 2];
    EXPECT_NE(lines.back().find("│ 255 1.5\n"), std::string::npos) << lines.back();
}

TEST_F(CLogFacade, ValueThatLogsWhileBeingWritten)
{
    CLog* log = freshFacade(folder.Write("log.conf", "LogInRelease 1\nLogOutputColors 0\n"));
    CapturedOutput output;
    log->SetOutput(&output);
    log->buildLog("outer", ELogLevel::Error, "found ", SelfLogging{7}, " on the bus");
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("│ describing 7\n"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("│ found device#7 on the bus\n"), std::string::npos) << lines[1];
}
