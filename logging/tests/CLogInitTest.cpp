#include "logging/CLog.h"
#include "logging/CLogConfig.h"
#include "logging/Log.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/common.h>

#include <ctime>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
// Runs Init on a fresh facade and returns what it wrote to standard output.
std::string initFresh(const std::string& configFile, bool verbose, const std::string& outputOverride = "",
                      bool reportMissing = true)
{
    CSingleton<CLog>::deleteInstance();
    testing::internal::CaptureStdout();
    CSingleton<CLog>::getInstance()->Init(configFile, outputOverride, verbose, reportMissing);
    return testing::internal::GetCapturedStdout();
}

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
} // namespace

class CLogInit : public ::testing::Test
{
protected:
    Corvane::Testing::TempFolder folder{"sl_logging", Corvane::Testing::TempFolder::AsRoot::Yes};
    void TearDown() override
    {
        CSingleton<CLog>::deleteInstance();
        ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_F(CLogInit, RotationCyclesThroughTheIndexes)
{
    const std::string conf =
        folder.Write("log.conf", "OutputFile ${CONF_DIR}/app.log\nLogRotate 3\nLogInRelease 1\n");
    const char* expectedCounter[] = {"0", "1", "2", "0"};
    for (int run = 0; run < 4; ++run)
    {
        initFresh(conf, false);
        WriteLog("rotation" + std::to_string(run), ELogLevel::Warning, "run ", run);
        CLog::Flush();
        EXPECT_EQ(folder.Read("app_N.log"), expectedCounter[run]) << run;
    }
    EXPECT_EQ(filesIn(folder.Root()),
              (std::set<std::string>{"log.conf", "app_N.log", "app_0.log", "app_1.log", "app_2.log"}));
    EXPECT_NE(folder.Read("app_0.log").find("│ run 3\n"), std::string::npos);
    EXPECT_EQ(folder.Read("app_0.log").find("run 0"), std::string::npos);
    EXPECT_NE(folder.Read("app_2.log").find("│ run 2\n"), std::string::npos);
}

TEST_F(CLogInit, RotationNamesAroundTheLastDotOfTheFileName)
{
    fs::create_directories(folder.Root() / "logs.old");
    const std::string base = folder.Path("logs.old/app");
    EXPECT_EQ(CLog::BuildOutputFileName(base, 3, true, std::chrono::system_clock::now()), base + "_0");
    EXPECT_EQ(folder.Read("logs.old/app_N"), "0");

    folder.Write("counter_N.txt", "41");
    EXPECT_EQ(CLog::BuildOutputFileName(folder.Path("counter.txt"), 5, false, {}),
              folder.Path("counter_2.txt"));
    folder.Write("junk_N.txt", "not a number");
    EXPECT_EQ(CLog::BuildOutputFileName(folder.Path("junk.txt"), 5, false, {}), folder.Path("junk_0.txt"));
    EXPECT_EQ(CLog::BuildOutputFileName(folder.Path("plain.txt"), 0, false, {}), folder.Path("plain.txt"));
}

TEST_F(CLogInit, ExtendedFileNameCarriesTheStartTime)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const auto tuesday = std::chrono::system_clock::from_time_t(1797375400); // 2026-12-15 22:56:40
    const auto fifth = std::chrono::system_clock::from_time_t(1796461384);   // 2026-12-05 09:03:04
    EXPECT_EQ(CLog::BuildOutputFileName("/x/app.log", 0, true, tuesday), "/x/app.log_2026_Dec_15_22-56-40");
    EXPECT_EQ(CLog::BuildOutputFileName("/x/app.log", 0, true, fifth), "/x/app.log_2026_Dec__5_09-03-04");
}

TEST_F(CLogInit, DailyFileIsNamedByDate)
{
    std::cout << std::left;
    Corvane::CLogConfig::Settings settings;
    settings.DailyFileSink = true;
    settings.DailyRotationHour = 0;
    settings.DailyRotationMinute = 5;
    testing::internal::CaptureStdout();
    auto sink = CLog::CreateFileSink(folder.Path("daily/app.log"), settings);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "#### Logging to daily rotating file " + folder.Path("daily/app.log") + " (rotates at 0:05)\n");
    std::cout << std::right;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "app_%Y-%m-%d.log", &local);
    EXPECT_TRUE(fs::exists(folder.Root() / "daily" / name)) << name;

    settings.DailyRotationHour = 24;
    testing::internal::CaptureStdout();
    try
    {
        CLog::CreateFileSink(folder.Path("daily/bad.log"), settings);
        ADD_FAILURE() << "invalid rotation time accepted";
    }
    catch (const spdlog::spdlog_ex& error)
    {
        EXPECT_STREQ(error.what(), "daily_file_sink: Invalid rotation time in ctor");
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(CLogInit, PlainFileIsTruncatedAndAnnounced)
{
    folder.Write("plain.log", "old content\n");
    Corvane::CLogConfig::Settings settings;
    testing::internal::CaptureStdout();
    CLog::CreateFileSink(folder.Path("plain.log"), settings);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "#### Logging to file " + folder.Path("plain.log") + "\n");
    EXPECT_EQ(folder.Read("plain.log"), "");
}

TEST_F(CLogInit, VerboseDiagnostics)
{
    const std::string conf =
        folder.Write("log.conf", "OutputFile ${CONF_DIR}/v.log\nExtendedFilename 0\nLogInRelease 1\n");
    const std::string printed = initFresh(conf, true);
    const std::string expected = "## Config File : " + conf +
                                 "\n"
                                 "###################### \n"
                                 "## Log Conf parsing ## \n"
                                 "###################### \n"
                                 "## Using Custom configuration reader\n"
                                 "## OutputFile : ${CONF_DIR}/v.log\n"
                                 "## ExtendedFilename : 0\n"
                                 "## LogInRelease : 1\n"
                                 "###################### \n"
                                 "## Final Output File : " +
                                 folder.Path("v.log") + "\n#### Logging to file " + folder.Path("v.log") +
                                 "\n";
    EXPECT_EQ(printed, expected);
}

TEST_F(CLogInit, MissingConfigurationKeepsLoggingOff)
{
    EXPECT_EQ(initFresh(folder.Path("none.conf"), false),
              "Conf file " + folder.Path("none.conf") + " not found.\n");
    EXPECT_EQ(initFresh(folder.Path("none.conf"), false, "", false), "");
    EXPECT_FALSE(CSingleton<CLog>::getInstance()->GetFilter()->shouldLog("gui", ELogLevel::Assert));
    EXPECT_EQ(initFresh("", false), "#### Log conf file empty.\n");
}

TEST_F(CLogInit, OutputOverrideOpensAFileWithoutConfiguration)
{
    initFresh("", false, folder.Path("override.log"));
    CLog* log = CSingleton<CLog>::getInstance();
    EXPECT_TRUE(log->GetFilter()->getFileOutput());
    log->buildLog("override", ELogLevel::Warning, "to the file");
    log->buildLog("override", ELogLevel::Notice, "below the default");
    CLog::Flush();
    // Without a configuration the start time is part of the name.
    std::string content;
    for (const auto& name : filesIn(folder.Root()))
    {
        if (name.rfind("override.log_20", 0) == 0)
            content = folder.Read(name);
    }
    EXPECT_NE(content.find("│ to the file\n"), std::string::npos);
    EXPECT_EQ(content.find("below the default"), std::string::npos);
}

TEST_F(CLogInit, UnopenableFileLeavesLoggingOff)
{
    folder.Write("blocker", "a file where a folder should be");
    const std::string conf =
        folder.Write("log.conf", "OutputFile ${CONF_DIR}/blocker/app.log\nExtendedFilename 0\n");
    const std::string printed = initFresh(conf, true);
    EXPECT_NE(printed.find("#### Output file could not be opened (" + folder.Path("blocker/app.log") + "): "),
              std::string::npos)
        << printed;
    const CLog* log = CSingleton<CLog>::getInstance();
    EXPECT_FALSE(log->GetFilter()->getFileOutput());
    EXPECT_FALSE(log->GetFilter()->shouldLog("gui", ELogLevel::Assert));
}

TEST_F(CLogInit, UserOverrideIsMergedQuietly)
{
    const std::string conf = folder.Write("log.conf", "LogInRelease 1\nLogRotate 3\ngui error\n");
    folder.Write("loguser.conf", "LogOutputColors 0\nLogRotate 0\ngui debug\nusb info\n");
    const std::string printed = initFresh(conf, true);
    EXPECT_NE(printed.find("## Loading user config overrides from: " + folder.Path("loguser.conf") + "\n"),
              std::string::npos);
    EXPECT_EQ(printed.find("## LogOutputColors"), std::string::npos); // the user file is read quietly
    const auto settings = CSingleton<CLog>::getInstance()->GetSettings();
    EXPECT_FALSE(settings->LogOutputColors);
    EXPECT_EQ(settings->LogRotate, 3);
    EXPECT_EQ(settings->Categories.at("gui"), ELogLevel::Debug);
    EXPECT_TRUE(CSingleton<CLog>::getInstance()->GetFilter()->shouldLog("usb", ELogLevel::Info));
}

TEST_F(CLogInit, MalformedUserOverrideDoesNotStopStartUp)
{
    const std::string conf = folder.Write("log.conf", "LogInRelease 1\nusb error\n");
    folder.Write("loguser.toml", "[logging\ncsv_format = \n");
    std::string printed;
    ASSERT_NO_THROW(printed = initFresh(conf, false));
    EXPECT_NE(printed.find("#### User config overrides ignored (" + folder.Path("loguser.toml") + "): "),
              std::string::npos)
        << printed;
    const CLog* log = CSingleton<CLog>::getInstance();
    EXPECT_TRUE(log->GetSettings()->LogInRelease);
    EXPECT_FALSE(log->GetSettings()->CsvFormat);
    EXPECT_FALSE(log->GetFilter()->shouldLog("usb", ELogLevel::Warning));
    EXPECT_TRUE(log->GetFilter()->shouldLog("usb", ELogLevel::Error));
}

TEST_F(CLogInit, MalformedMainTomlReachesTheCaller)
{
    const std::string conf = folder.Write("log.toml", "[logging\n");
    CSingleton<CLog>::deleteInstance();
    testing::internal::CaptureStdout();
    EXPECT_ANY_THROW(CSingleton<CLog>::getInstance()->Init(conf, "", false, true));
    testing::internal::GetCapturedStdout();
}

TEST_F(CLogInit, SetOutputKeepsWritingTheOpenedLogFile)
{
    const std::string conf =
        folder.Write("log.conf", "OutputFile ${CONF_DIR}/kept.log\nExtendedFilename 0\nLogInRelease 1\n");
    initFresh(conf, false);
    CLog* log = CSingleton<CLog>::getInstance();
    log->buildLog("kept_before", ELogLevel::Error, "before the view");
    struct Discard : CLog::Output
    {
        void Write(const std::string&) override {}
    } view;
    testing::internal::CaptureStdout();
    log->SetOutput(&view);
    testing::internal::GetCapturedStdout();
    log->buildLog("kept_after", ELogLevel::Error, "after the view");
    log->SetOutput(nullptr);
    CLog::Flush();
    const std::string content = folder.Read("kept.log");
    EXPECT_NE(content.find("before the view"), std::string::npos);
    EXPECT_NE(content.find("after the view"), std::string::npos);
}
