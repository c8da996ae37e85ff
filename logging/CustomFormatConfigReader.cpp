#include "logging/CustomFormatConfigReader.h"

#include "logging/ConfigReaderSupport.h"
#include "logging/LogConfigReaders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>

namespace Corvane
{

namespace
{
constexpr std::size_t maxLineLength = 255;

// Base-10 like std::stoi: leading blanks and a sign, stops at the first non-digit.
std::optional<std::int32_t> parseInt(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool parseFlag(const std::string& text, bool invalidValue)
{
    const auto value = parseInt(text);
    return value ? *value > 0 : invalidValue;
}

std::int32_t parseRange(const std::string& text, std::int32_t highest)
{
    const auto value = parseInt(text);
    return (value && *value >= 0 && *value <= highest) ? *value : 0;
}

std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> result;
    std::size_t pos = 0;
    while (pos < line.size())
    {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos)
            break;
        const std::size_t end = line.find_first_of(" \t", pos);
        result.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
    return result;
}
} // namespace

CLogConfig::Settings CustomFormatConfigReader::Read(const std::string& path, bool verbose)
{
    CLogConfig::Settings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        if (verbose)
            std::cout << "## ERROR: Failed to open file: " << path << '\n';
        return settings;
    }

    std::string line;
    while (std::getline(in, line))
    {
        // The rest of an over-long line is dropped.
        if (line.size() > maxLineLength)
            line.resize(maxLineLength);
        std::string clean;
        for (char c : line)
        {
            if (c != '\n' && c != '\r')
                clean += c;
        }
        if (clean.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (clean[0] == '#' || clean.compare(0, 2, "//") == 0)
            continue;
        const auto parts = tokens(clean);
        if (!parts.empty() && parts[0].compare(0, 5, "PERF_") == 0)
            continue;
        if (parts.size() != 2)
        {
            if (verbose)
                std::cout << "## WARNING : this line is ignored as not well-formed " << clean << '\n';
            continue;
        }

        const std::string& key = parts[0];
        const std::string& value = parts[1];
        const bool known = key == "OutputFile" || key == "LogRotate" || key == "ExtendedFilename" ||
                           key == "LogInRelease" || key == "LogOutputColors" || key == "CsvFormat" ||
                           key == "DebugAllFlag" || key == "AsyncLogging" || key == "DailyFileSink" ||
                           key == "DailyRotationHour" || key == "DailyRotationMinute";
        if (known && verbose)
            std::cout << "## " << key << " : " << value << '\n';

        if (key == "OutputFile")
        {
            settings.OutputFile = value;
            ConfigReaderSupport::FinishOutputFile(settings.OutputFile, path);
        }
        else if (key == "LogRotate")
        {
            settings.LogRotate = parseInt(value).value_or(0);
            if (settings.LogRotate > 0)
                settings.ExtendedFilename = false;
        }
        else if (key == "ExtendedFilename")
        {
            if (settings.LogRotate == 0)
                settings.ExtendedFilename = parseFlag(value, false);
        }
        else if (key == "LogInRelease")
            settings.LogInRelease = parseFlag(value, false);
        else if (key == "LogOutputColors")
            settings.LogOutputColors = parseFlag(value, true);
        else if (key == "CsvFormat")
            settings.CsvFormat = parseFlag(value, false);
        else if (key == "DebugAllFlag")
            settings.DebugAllFlag = parseFlag(value, false);
        else if (key == "AsyncLogging")
            settings.AsyncLogging = parseFlag(value, false);
        else if (key == "DailyFileSink")
            settings.DailyFileSink = parseFlag(value, false);
        else if (key == "DailyRotationHour")
            settings.DailyRotationHour = parseRange(value, 23);
        else if (key == "DailyRotationMinute")
            settings.DailyRotationMinute = parseRange(value, 59);
        else
        {
            if (verbose)
                std::cout << "## Category : " << std::setw(12) << key << " level : " << value << '\n';
            if (settings.Categories.find(key) == settings.Categories.end())
                settings.Categories.emplace(key, settings.DebugAllFlag ? ELogLevel::Debug
                                                                       : LogLevelFromName(value));
        }
    }
    return settings;
}

std::vector<std::string> CustomFormatConfigReader::GetSupportedExtensions() const
{
    return {"conf", "cfg"};
}

std::string CustomFormatConfigReader::GetName() const
{
    return "Custom";
}

} // namespace Corvane
