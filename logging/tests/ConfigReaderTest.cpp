#include "logging/CustomFormatConfigReader.h"
#include "logging/LogConfigReaders.h"
#include "logging/TomlConfigReader.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <functional>

using namespace Corvane;
using Corvane::CLogConfig::Settings;

class ConfigReader : public ::testing::Test
{
protected:
    Corvane::Testing::TempFolder folder{"sl_logging", Corvane::Testing::TempFolder::AsRoot::Yes};
    std::string desktop() const { return folder.Root().string() + "/home/Desktop/"; }
};

TEST_F(ConfigReader, DefaultsOfARecordWithoutConfiguration)
{
    const std::string comments = folder.Write("log.conf", "# comment\n\n   \t\n// other comment\n");
    for (const std::string& file : {folder.Write("empty.conf", ""), comments, folder.Path("missing.conf")})
    {
        const Settings s = ReadLogConfig(file, false);
        EXPECT_TRUE(s.Categories.empty());
        EXPECT_TRUE(s.OutputFile.empty());
        EXPECT_EQ(s.LogRotate, 0);
        EXPECT_TRUE(s.ExtendedFilename);
        EXPECT_TRUE(s.LogOutputColors);
        EXPECT_FALSE(s.LogInRelease || s.CsvFormat || s.DebugAllFlag || s.AsyncLogging || s.DailyFileSink);
        EXPECT_EQ(s.DailyRotationHour + s.DailyRotationMinute, 0);
    }
}

TEST_F(ConfigReader, LineFormatValues)
{
    struct Case
    {
        const char* content;
        std::function<void(const Settings&)> check;
    };
    const Case cases[] = {
        {"ExtendedFilename true\n", [](const Settings& s) { EXPECT_FALSE(s.ExtendedFilename); }},
        {"LogOutputColors yes\n", [](const Settings& s) { EXPECT_TRUE(s.LogOutputColors); }},
        {"LogOutputColors 0\n", [](const Settings& s) { EXPECT_FALSE(s.LogOutputColors); }},
        {"LogInRelease 7\r\nCsvFormat 5x\nAsyncLogging -1\n",
         [](const Settings& s)
         {
             EXPECT_TRUE(s.LogInRelease);
             EXPECT_TRUE(s.CsvFormat);
             EXPECT_FALSE(s.AsyncLogging);
         }},
        {"LogRotate 5\nExtendedFilename 1\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.LogRotate, 5);
             EXPECT_FALSE(s.ExtendedFilename);
         }},
        {"ExtendedFilename 1\nLogRotate 5\n", [](const Settings& s) { EXPECT_FALSE(s.ExtendedFilename); }},
        {"LogRotate 99999999999\n", [](const Settings& s) { EXPECT_EQ(s.LogRotate, 0); }},
        {"DailyRotationHour 24\nDailyRotationMinute -5\n",
         [](const Settings& s) { EXPECT_EQ(s.DailyRotationHour + s.DailyRotationMinute, 0); }},
        {"DailyRotationHour 23\nDailyRotationMinute 59\nDailyFileSink 1\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.DailyRotationHour, 23);
             EXPECT_EQ(s.DailyRotationMinute, 59);
             EXPECT_TRUE(s.DailyFileSink);
         }},
        {"gui debug\ngui error\nusb Warning\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.Categories.at("gui"), ELogLevel::Debug);
             EXPECT_EQ(s.Categories.at("usb"), ELogLevel::Warning);
         }},
        {"before error\nDebugAllFlag 1\nusb error\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.Categories.at("before"), ELogLevel::Error);
             EXPECT_EQ(s.Categories.at("usb"), ELogLevel::Debug);
             EXPECT_TRUE(s.DebugAllFlag);
         }},
        {"PERF_Timing 1 2 3\nthree tokens here\n  #x debug\nlogrotate 3\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.Categories.size(), 2u); // "#" after blanks and the misspelt key are categories
             EXPECT_EQ(s.Categories.at("#x"), ELogLevel::Debug);
             EXPECT_EQ(s.Categories.at("logrotate"), ELogLevel::Error);
             EXPECT_EQ(s.LogRotate, 0);
         }},
        {"   LogInRelease\t\t1   \n", [](const Settings& s) { EXPECT_TRUE(s.LogInRelease); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content);
        c.check(ReadLogConfig(folder.Write("case.conf", c.content), false));
    }
}

TEST_F(ConfigReader, OverlongLineKeepsTheRestOfTheFile)
{
    const std::string content = "LogRotate " + std::string(400, '7') + "\nLogInRelease 1\n";
    const Settings s = ReadLogConfig(folder.Write("long.conf", content), false);
    EXPECT_TRUE(s.LogInRelease);
}

TEST_F(ConfigReader, UnknownLevelNameCountsAsErrorAndSaysSo)
{
    testing::internal::CaptureStdout();
    const Settings s = ReadLogConfig(folder.Write("levels.conf", "usb verbose\n"), false);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.Categories.at("usb"), ELogLevel::Error);
    EXPECT_EQ(printed, "Log level verbose not existing.\n");

    const std::pair<const char*, ELogLevel> names[] = {
        {"DEBUG", ELogLevel::Debug},     {"Info", ELogLevel::Info},   {"notice", ELogLevel::Notice},
        {"warning", ELogLevel::Warning}, {"error", ELogLevel::Error}, {"except", ELogLevel::Except},
        {"ASSERT", ELogLevel::Assert},   {"", ELogLevel::Error},      {"warn", ELogLevel::Error},
    };
    testing::internal::CaptureStdout();
    for (const auto& [name, level] : names)
        EXPECT_EQ(LogLevelFromName(name), level) << name;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Log level  not existing.\n"), std::string::npos);
}

TEST_F(ConfigReader, VerboseLineFormatDiagnostics)
{
    const std::string file = folder.Write("v.conf", "LogRotate 2\nusb error\na b c\n");
    testing::internal::CaptureStdout();
    std::cout << std::left;
    ReadLogConfig(file, true);
    const std::string printed = testing::internal::GetCapturedStdout();
    std::cout << std::right;
    EXPECT_EQ(printed, "## Using Custom configuration reader\n"
                       "## LogRotate : 2\n"
                       "## Category : usb          level : error\n"
                       "## WARNING : this line is ignored as not well-formed a b c\n");
}

TEST_F(ConfigReader, OutputFileFolders)
{
    const std::string conf = folder.Write("conf/log.conf", "");
    const std::pair<std::string, std::string> cases[] = {
        {"app.log", desktop() + "/app.log"},
        {"${CONF_DIR}/app.log", folder.Path("conf") + "/app.log"},
        {"${HOME_DIR}/app.log", "${HOME_DIR}/app.log"},
        {"${DESKTOP_DIR}app.log", desktop() + "app.log"},
        {"/var/x/app.log", "/var/x/app.log"},
    };
    for (const auto& [value, expected] : cases)
    {
        folder.Write("conf/log.conf", "OutputFile " + value + "\n");
        EXPECT_EQ(ReadLogConfig(conf, false).OutputFile, expected) << value;
        folder.Write("conf/log.toml", "[logging]\noutput_file = \"" + value + "\"\n");
        EXPECT_EQ(ReadLogConfig(folder.Path("conf/log.toml"), false).OutputFile, expected) << value;
    }
}

TEST_F(ConfigReader, TomlValues)
{
    struct Case
    {
        const char* content;
        std::function<void(const Settings&)> check;
    };
    const Case cases[] = {
        {"[categories]\nusb = \"notice\"\n[logging]\ndebug_all_flag = true\n",
         [](const Settings& s) { EXPECT_EQ(s.Categories.at("usb"), ELogLevel::Debug); }},
        {"[categories]\nusb = \"Warning\"\ngui = 3\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.Categories.at("usb"), ELogLevel::Warning);
             EXPECT_EQ(s.Categories.at("gui"), ELogLevel::Error);
         }},
        {"[logging]\nextended_filename = true\nlog_rotate = 3.0\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.LogRotate, 3);
             EXPECT_FALSE(s.ExtendedFilename);
         }},
        {"[logging]\nlog_rotate = 2.5\nextended_filename = 0\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.LogRotate, 0);
             EXPECT_FALSE(s.ExtendedFilename);
         }},
        {"[logging]\nlog_rotate = true\nlog_in_release = 2\ncsv_format = \"yes\"\nlog_output_colors = "
         "\"no\"\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.LogRotate, 1);
             EXPECT_TRUE(s.LogInRelease);
             EXPECT_FALSE(s.CsvFormat);
             EXPECT_TRUE(s.LogOutputColors);
         }},
        {"[logging]\ndaily_rotation_hour = 24\ndaily_rotation_minute = 30\noutput_file = 5\n",
         [](const Settings& s)
         {
             EXPECT_EQ(s.DailyRotationHour, 0);
             EXPECT_EQ(s.DailyRotationMinute, 30);
             EXPECT_EQ(s.OutputFile.substr(s.OutputFile.size() - 1), "/"); // empty name lands on the desktop
         }},
        {"[logging]\nlog_rotate = 5000000000\n", [](const Settings& s) { EXPECT_EQ(s.LogRotate, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content);
        testing::internal::CaptureStdout();
        const Settings s = ReadLogConfig(folder.Write("case.toml", c.content), false);
        testing::internal::GetCapturedStdout();
        c.check(s);
    }
}

TEST_F(ConfigReader, TomlSyntaxErrorReachesTheCaller)
{
    EXPECT_THROW(ReadLogConfig(folder.Write("bad.toml", "[logging\nlog_rotate = \n"), false),
                 toml::parse_error);
    EXPECT_THROW(ReadLogConfig(folder.Path("missing.toml"), false), toml::parse_error);
}

TEST_F(ConfigReader, ReaderChosenByExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a/log.toml", "TOML"},   {"a/log.TOML", "TOML"}, {"a/log.conf", "Custom"}, {"a/.toml", "Custom"},
        {"a.toml/log", "Custom"}, {"a\\b.toml", "TOML"},  {"log", "Custom"},        {"x.cfg", "Custom"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(CreateConfigReader(file)->GetName(), name) << file;
    EXPECT_EQ(CustomFormatConfigReader().GetSupportedExtensions(), (std::vector<std::string>{"conf", "cfg"}));
    EXPECT_EQ(TomlConfigReader().GetSupportedExtensions(), (std::vector<std::string>{"toml"}));
}

TEST_F(ConfigReader, UserOverrideFileSearchOrder)
{
    EXPECT_EQ(GetUserConfigPath(""), "");
    const std::string main = folder.Write("log.cfg", "");
    EXPECT_EQ(GetUserConfigPath(main), "");
    folder.Write("loguser.toml", "");
    EXPECT_EQ(GetUserConfigPath(main), folder.Path("loguser.toml"));
    folder.Write("loguser.conf", "");
    EXPECT_EQ(GetUserConfigPath(main), folder.Path("loguser.conf"));
    folder.Write("loguser.cfg", "");
    EXPECT_EQ(GetUserConfigPath(main), folder.Path("loguser.cfg"));
}

TEST_F(ConfigReader, MergeLetsTheUserChangeOnlyWhatDiffersFromDefaults)
{
    Settings main;
    main.Categories = {{"gui", ELogLevel::Error}, {"usb", ELogLevel::Info}};
    main.OutputFile = "/a.log";
    main.LogRotate = 3;
    main.LogInRelease = true;
    main.DailyRotationHour = 4;
    Settings user;
    user.Categories = {{"usb", ELogLevel::Debug}, {"new", ELogLevel::Assert}};
    user.LogRotate = 0;
    user.LogOutputColors = false;
    user.LogInRelease = false;
    user.CsvFormat = true;
    user.DailyRotationMinute = 7;

    const Settings merged = MergeSettings(main, user);
    EXPECT_EQ(merged.Categories.size(), 3u);
    EXPECT_EQ(merged.Categories.at("gui"), ELogLevel::Error);
    EXPECT_EQ(merged.Categories.at("usb"), ELogLevel::Debug);
    EXPECT_EQ(merged.OutputFile, "/a.log");
    EXPECT_EQ(merged.LogRotate, 3);
    EXPECT_TRUE(merged.LogInRelease);
    EXPECT_FALSE(merged.LogOutputColors);
    EXPECT_TRUE(merged.CsvFormat);
    EXPECT_EQ(merged.DailyRotationHour, 4);
    EXPECT_EQ(merged.DailyRotationMinute, 7);
}

TEST_F(ConfigReader, PathVariables)
{
    const std::string home = folder.Root().string() + "/home/";
    const struct
    {
        std::string in;
        std::string out;
        bool result;
    } cases[] = {
        {"${DESKTOP_DIR}app.log", home + "Desktop/app.log", true},
        {"${DOWNLOADS_DIR}app.log", home + "Downloads/app.log", true},
        {"${USER_DIR}a/${USER_DIR}", home + "a/${USER_DIR}", true},
        {"${CONF_DIR}/x", "/conf/x", true},
        {"${HOME_DIR}/x", "${HOME_DIR}/x", false},
        {"$", "$", true},
        {"a$b{c}", "a$b{c}", true},
        {"${OPEN", "${OPEN", true},
    };
    for (const auto& c : cases)
    {
        std::string value = c.in;
        EXPECT_EQ(CLogConfig::ExpandPathVariables(value, "/conf"), c.result) << c.in;
        EXPECT_EQ(value, c.out) << c.in;
    }
}
