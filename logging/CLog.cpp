#include "logging/CLog.h"

#include "logging/CLogConfig.h"
#include "logging/CLogConsoleManager.h"
#include "logging/CustomOutputSink.h"
#include "logging/LogConfigReaders.h"
#include "logging/SpdlogBackend.h"

#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <stdexcept>

using Corvane::CLogCategoryFilter;
using Corvane::CLogConfig::Settings;
using Corvane::SpdlogWrapper::SpdlogBackend;

namespace
{
constexpr std::size_t asyncQueueSize = 8192;

spdlog::sink_ptr makeConsoleSink()
{
    return std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
}

// Local time in the form of ctime(): "Tue Dec 15 22:56:40 2026\n", English names whatever the locale.
std::string ctimeText(std::chrono::system_clock::time_point time)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}
} // namespace

namespace
{
// Appends everything written to it to one string, which keeps its capacity between messages.
class MessageBuffer : public std::streambuf
{
public:
    std::string text;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

struct ThreadStream
{
    MessageBuffer buffer;
    std::ostream stream{&buffer};
    bool inUse = false;
};

ThreadStream& threadStream()
{
    thread_local ThreadStream local;
    return local;
}
} // namespace

CLog::StreamLease::StreamLease() : stream(nullptr), text(nullptr)
{
    ThreadStream& local = threadStream();
    if (local.inUse)
        return;
    local.inUse = true;
    local.buffer.text.clear();
    local.stream.clear();
    local.stream.flags(std::ios_base::dec | std::ios_base::skipws);
    local.stream.precision(6);
    local.stream.width(0);
    local.stream.fill(' ');
    stream = &local.stream;
    text = &local.buffer.text;
}

CLog::StreamLease::~StreamLease()
{
    if (stream != nullptr)
        threadStream().inUse = false;
}

CLog::CLog()
    : m_filter(std::make_unique<CLogCategoryFilter>()),
      m_consoleManager(std::make_unique<Corvane::CLogConsoleManager>()),
      m_settings(std::make_shared<const Settings>()), m_startTime(std::chrono::system_clock::now())
{
    SpdlogBackend::getInstance().initialize({makeConsoleSink()});
}

CLog::~CLog()
{
    // A receiver may be gone once the facade is; loggers that still hold the sink must not reach it.
    if (m_outputSink)
        m_outputSink->setTarget(nullptr);
}

void CLog::RecordLog(std::string_view category, ELogLevel level, const std::ostringstream& message)
{
    RecordText(category, level, message.str());
}

void CLog::RecordText(std::string_view category, ELogLevel level, const std::string& text)
{
    SpdlogBackend& backend = SpdlogBackend::getInstance();
    spdlog::logger* logger = backend.getLogger(category);
    backend.log(logger, level, text);
}

void CLog::LogInfo(const std::string& category, const std::string& text)
{
    getInstance()->buildLog(std::string_view(category.c_str()), ELogLevel::Error, text.c_str());
}

void CLog::LogWarning(const std::string& category, const std::string& text)
{
    getInstance()->buildLog(std::string_view(category.c_str()), ELogLevel::Warning, text.c_str());
}

void CLog::SetCategoryLevel(std::string_view category, ELogLevel level)
{
    {
        static std::mutex consoleLock;
        std::lock_guard<std::mutex> lock(consoleLock);
        std::string line = "[LOG] Setting category ";
        line.append(category).append(" to level ").append(GetLogLevelName(level)).append("\n");
        std::cout << line << std::flush;
    }
    if (m_filter)
        m_filter->setLevel(category, level);
    SpdlogBackend::getInstance().setCategoryLevel(category, level);
}

void CLog::Flush()
{
    SpdlogBackend::getInstance().flushAll();
}

void CLog::OnAssertFailure(std::string_view category, std::string_view expression)
{
    Flush();
    if (m_filter && m_filter->shouldLog(category, ELogLevel::Except))
        throw std::logic_error(std::string(expression));
}

std::shared_ptr<const Settings> CLog::GetSettings() const
{
    return std::atomic_load(&m_settings);
}

void CLog::StoreSettings(std::shared_ptr<const Settings> settings)
{
    std::atomic_store(&m_settings, std::move(settings));
}

void CLog::Init(const std::string& configFile, const std::string& outputFileOverride, bool verbose,
                bool reportMissingFile)
{
    if (configFile.empty())
    {
        std::cout << "#### Log conf file empty." << '\n';
    }
    else
    {
        std::cout << std::left;
        if (verbose)
            std::cout << "## Config File : " << configFile << '\n';
        bool readable = false;
        {
            std::ifstream probe(configFile);
            readable = probe.is_open();
        }
        if (!readable)
        {
            if (reportMissingFile)
                std::cout << "Conf file " << configFile << " not found." << '\n';
        }
        else
        {
            if (verbose)
                std::cout << "###################### " << '\n'
                          << "## Log Conf parsing ## " << '\n'
                          << "###################### " << '\n';
            Settings settings = Corvane::ReadLogConfig(configFile, verbose);
            const std::string userFile = Corvane::GetUserConfigPath(configFile);
            if (!userFile.empty())
            {
                if (verbose)
                    std::cout << "## Loading user config overrides from: " << userFile << '\n';
                // The user's own file must never keep the program from starting.
                try
                {
                    settings = Corvane::MergeSettings(settings, Corvane::ReadLogConfig(userFile, false));
                }
                catch (const std::exception& error)
                {
                    std::cout << "#### User config overrides ignored (" << userFile << "): " << error.what()
                              << '\n';
                }
            }
            if (verbose)
                std::cout << "###################### " << '\n';

            StoreSettings(std::make_shared<const Settings>(settings));
            if (m_filter)
                m_filter = std::make_unique<CLogCategoryFilter>(
                    CLogCategoryFilter::LevelMap(settings.Categories.begin(), settings.Categories.end()),
                    settings.DebugAllFlag ? ELogLevel::Debug : ELogLevel::Warning, settings.LogInRelease,
                    false);
        }
    }

    if (!outputFileOverride.empty())
    {
        auto copy = std::make_shared<Settings>(*GetSettings());
        copy->OutputFile = outputFileOverride;
        StoreSettings(std::move(copy));
    }

    const std::shared_ptr<const Settings> settings = GetSettings();
    SpdlogBackend& backend = SpdlogBackend::getInstance();
    if (settings->AsyncLogging)
    {
        spdlog::init_thread_pool(asyncQueueSize, 1);
        backend.setAsyncLogging(true);
        if (verbose)
            std::cout << "## Async logging initialized with queue size 8192 and 1 background thread" << '\n';
    }

    std::vector<spdlog::sink_ptr> sinks{makeConsoleSink()};
    m_fileSink.reset();
    if (!settings->OutputFile.empty())
    {
        const std::string finalPath =
            BuildOutputFileName(settings->OutputFile, settings->LogRotate,
                                settings->LogRotate == 0 && settings->ExtendedFilename, m_startTime);
        if (verbose)
            std::cout << "## Final Output File : " << finalPath << '\n';
        try
        {
            m_fileSink = CreateFileSink(finalPath, *settings);
            sinks.push_back(m_fileSink);
            if (m_filter)
                m_filter->setFileOutput(true);
        }
        catch (const spdlog::spdlog_ex& error)
        {
            if (verbose)
                std::cout << "#### Output file could not be opened (" << finalPath << "): " << error.what()
                          << '\n';
            if (m_filter)
                m_filter->setFileOutput(false);
        }
    }
    std::cout << std::flush;

    backend.initialize(sinks);
    ApplyBackendSettings(backend, *settings, m_categoryWidth);
}

std::string CLog::BuildOutputFileName(const std::string& path, std::int32_t rotate, bool extended,
                                      std::chrono::system_clock::time_point startTime)
{
    std::string result = path;
    if (rotate > 0)
    {
        std::size_t insertAt = path.rfind('.');
        if (insertAt == std::string::npos || path.find_first_of("/\\", insertAt) != std::string::npos)
            insertAt = path.size();
        std::string counterFile = path;
        counterFile.insert(insertAt, "_N");

        long long index = 0;
        {
            std::ifstream in(counterFile);
            long long stored = 0;
            if (in && (in >> stored))
                index = (stored + 1) % rotate;
        }
        {
            std::ofstream out(counterFile, std::ios::trunc);
            if (out)
                out << index;
        }
        result.insert(insertAt, "_" + std::to_string(index));
    }
    else if (extended)
    {
        std::string text = ctimeText(startTime);
        std::string cleaned;
        for (char c : text)
        {
            if (c == ' ')
                cleaned += '_';
            else if (c == ':')
                cleaned += '-';
            else if (c != '\n')
                cleaned += c;
        }
        const std::string year = cleaned.substr(cleaned.rfind('_') + 1);
        const std::string head = cleaned.substr(0, cleaned.size() >= 5 ? cleaned.size() - 5 : 0);
        const std::size_t firstUnderscore = head.find('_');
        const std::string rest =
            firstUnderscore == std::string::npos ? std::string() : head.substr(firstUnderscore);
        result += "_" + year + rest;
    }
    return result;
}

std::shared_ptr<spdlog::sinks::sink> CLog::CreateFileSink(const std::string& path, const Settings& settings)
{
    if (settings.DailyFileSink)
    {
        std::ostringstream line;
        line << "#### Logging to daily rotating file " << path << " (rotates at "
             << settings.DailyRotationHour << ":" << std::right << std::setw(2) << std::setfill('0')
             << settings.DailyRotationMinute << ")" << '\n';
        std::cout << line.str() << std::flush;
        return std::make_shared<spdlog::sinks::daily_file_sink<std::mutex>>(
            path, settings.DailyRotationHour, settings.DailyRotationMinute, false, 0);
    }
    std::cout << "#### Logging to file " << path << '\n' << std::flush;
    return std::make_shared<spdlog::sinks::basic_file_sink<std::mutex>>(path, true);
}

void CLog::ApplyBackendSettings(SpdlogBackend& backend, const Settings& settings, unsigned categoryWidth)
{
    backend.setCsvFormat(settings.CsvFormat);
    backend.setColorsEnabled(settings.LogOutputColors);
    backend.setCategoryWidth(categoryWidth);
    for (const auto& [category, level] : settings.Categories)
        backend.setCategoryLevel(category, level);
}

void CLog::SetOutput(Output* output)
{
    SpdlogBackend& backend = SpdlogBackend::getInstance();
    if (m_outputSink)
        m_outputSink->setTarget(nullptr);
    if (output != nullptr)
        m_outputSink = std::make_shared<Corvane::CustomOutputSink<std::mutex>>(output);
    else
        m_outputSink.reset();

    const std::shared_ptr<const Settings> settings = GetSettings();
    std::vector<spdlog::sink_ptr> sinks{makeConsoleSink()};
    // The file opened by Init is reused: opening the configured path again would truncate the log
    // written so far (or start a second file beside the rotated one).
    if (m_fileSink)
        sinks.push_back(m_fileSink);
    if (m_outputSink)
        sinks.push_back(m_outputSink);
    backend.initialize(sinks);
    ApplyBackendSettings(backend, *settings, m_categoryWidth);
}
