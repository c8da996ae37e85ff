#include "logging/TomlConfigReader.h"

#include "logging/ConfigReaderSupport.h"
#include "logging/LogConfigReaders.h"

#include <toml++/toml.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

namespace Corvane
{

namespace
{
constexpr auto int32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t toNumber(const toml::node& node)
{
    if (const auto* integer = node.as_integer())
    {
        const std::int64_t value = integer->get();
        return (value >= int32Min && value <= int32Max) ? static_cast<std::int32_t>(value) : 0;
    }
    if (const auto* floating = node.as_floating_point())
    {
        const double value = floating->get();
        if (std::isfinite(value) && value == std::trunc(value) && value >= int32Min && value <= int32Max)
            return static_cast<std::int32_t>(value);
        return 0;
    }
    if (const auto* boolean = node.as_boolean())
        return boolean->get() ? 1 : 0;
    return 0;
}

bool toFlag(const toml::node& node, bool invalidValue)
{
    if (const auto* boolean = node.as_boolean())
        return boolean->get();
    if (const auto* integer = node.as_integer())
        return integer->get() != 0;
    return invalidValue;
}

std::int32_t toRange(const toml::node& node, std::int32_t highest)
{
    const std::int32_t value = toNumber(node);
    return (value >= 0 && value <= highest) ? value : 0;
}
} // namespace

CLogConfig::Settings TomlConfigReader::Read(const std::string& path, bool verbose)
{
    CLogConfig::Settings settings;
    const toml::table root = toml::parse_file(path);

    if (const toml::table* logging = root["logging"].as_table())
    {
        auto show = [verbose](const char* key, auto value)
        {
            if (verbose)
                std::cout << "## " << key << " : " << value << '\n';
        };
        auto flag = [&](const char* tomlKey, const char* key, bool& field, bool invalidValue)
        {
            if (const toml::node* node = logging->get(tomlKey))
            {
                field = toFlag(*node, invalidValue);
                show(key, field ? 1 : 0);
            }
        };

        if (const toml::node* node = logging->get("output_file"))
        {
            const auto* text = node->as_string();
            settings.OutputFile = text != nullptr ? text->get() : std::string();
            show("OutputFile", settings.OutputFile);
            ConfigReaderSupport::FinishOutputFile(settings.OutputFile, path);
        }
        if (const toml::node* node = logging->get("log_rotate"))
        {
            settings.LogRotate = toNumber(*node);
            if (settings.LogRotate > 0)
                settings.ExtendedFilename = false;
            show("LogRotate", settings.LogRotate);
        }
        if (settings.LogRotate == 0)
            flag("extended_filename", "ExtendedFilename", settings.ExtendedFilename, false);
        flag("log_in_release", "LogInRelease", settings.LogInRelease, false);
        flag("log_output_colors", "LogOutputColors", settings.LogOutputColors, true);
        flag("csv_format", "CsvFormat", settings.CsvFormat, false);
        flag("debug_all_flag", "DebugAllFlag", settings.DebugAllFlag, false);
        flag("async_logging", "AsyncLogging", settings.AsyncLogging, false);
        flag("daily_file_sink", "DailyFileSink", settings.DailyFileSink, false);
        if (const toml::node* node = logging->get("daily_rotation_hour"))
        {
            settings.DailyRotationHour = toRange(*node, 23);
            show("DailyRotationHour", settings.DailyRotationHour);
        }
        if (const toml::node* node = logging->get("daily_rotation_minute"))
        {
            settings.DailyRotationMinute = toRange(*node, 59);
            show("DailyRotationMinute", settings.DailyRotationMinute);
        }
    }

    if (const toml::table* categories = root["categories"].as_table())
    {
        for (const auto& [key, node] : *categories)
        {
            const std::string name(key.str());
            const auto* text = node.as_string();
            const std::string levelName = text != nullptr ? text->get() : std::string();
            if (verbose)
                std::cout << "## Category : " << name << " level : " << levelName << '\n';
            if (settings.Categories.find(name) == settings.Categories.end())
                settings.Categories.emplace(name, settings.DebugAllFlag ? ELogLevel::Debug
                                                                        : LogLevelFromName(levelName));
        }
    }
    return settings;
}

std::vector<std::string> TomlConfigReader::GetSupportedExtensions() const
{
    return {"toml"};
}

std::string TomlConfigReader::GetName() const
{
    return "TOML";
}

} // namespace Corvane
