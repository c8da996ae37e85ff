#include "logging/LogConfigReaders.h"

#include "logging/CustomFormatConfigReader.h"
#include "logging/TomlConfigReader.h"

#include <cctype>
#include <iostream>
#include <sys/stat.h>

namespace Corvane
{

namespace
{
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension with its dot ("" when the file name starts with "." or has no ".").
std::string extensionOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    if (name.empty() || name[0] == '.')
        return std::string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}
} // namespace

std::shared_ptr<IConfigReader> CreateConfigReader(const std::string& path)
{
    std::string extension = extensionOf(path);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".toml")
        return std::make_shared<TomlConfigReader>();
    return std::make_shared<CustomFormatConfigReader>();
}

CLogConfig::Settings ReadLogConfig(const std::string& path, bool verbose)
{
    auto reader = CreateConfigReader(path);
    if (verbose)
        std::cout << "## Using " << reader->GetName() << " configuration reader" << '\n';
    return reader->Read(path, verbose);
}

ELogLevel LogLevelFromName(std::string_view name)
{
    static const char* const names[] = {"debug", "info", "notice", "warning", "error", "except", "assert"};
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 7; ++i)
    {
        if (lower == names[i])
            return static_cast<ELogLevel>(i);
    }
    std::cout << "Log level " << name << " not existing." << '\n';
    return ELogLevel::Error;
}

std::string GetUserConfigPath(const std::string& mainPath)
{
    if (mainPath.empty())
        return std::string();
    const std::size_t slash = mainPath.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : mainPath.substr(0, slash + 1);
    const std::string extension = extensionOf(mainPath);
    std::vector<std::string> candidates;
    if (!extension.empty())
        candidates.push_back(folder + "loguser" + extension);
    candidates.push_back(folder + "loguser.conf");
    candidates.push_back(folder + "loguser.toml");
    for (const auto& candidate : candidates)
    {
        if (exists(candidate))
            return candidate;
    }
    return std::string();
}

CLogConfig::Settings MergeSettings(const CLogConfig::Settings& main, const CLogConfig::Settings& user)
{
    CLogConfig::Settings result = main;
    for (const auto& [category, level] : user.Categories)
        result.Categories[category] = level;
    if (!user.OutputFile.empty())
        result.OutputFile = user.OutputFile;
    if (user.LogRotate != 0)
        result.LogRotate = user.LogRotate;
    if (user.DailyRotationHour != 0)
        result.DailyRotationHour = user.DailyRotationHour;
    if (user.DailyRotationMinute != 0)
        result.DailyRotationMinute = user.DailyRotationMinute;
    if (!user.ExtendedFilename)
        result.ExtendedFilename = false;
    if (!user.LogOutputColors)
        result.LogOutputColors = false;
    if (user.LogInRelease)
        result.LogInRelease = true;
    if (user.CsvFormat)
        result.CsvFormat = true;
    if (user.DebugAllFlag)
        result.DebugAllFlag = true;
    if (user.AsyncLogging)
        result.AsyncLogging = true;
    if (user.DailyFileSink)
        result.DailyFileSink = true;
    return result;
}

} // namespace Corvane
