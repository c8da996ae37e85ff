#pragma once

// How code logs (every subsystem, every thread):
//
//     #include "logging/CLog.h"
//     CSingleton<CLog>::getInstance()->buildLog("usb", ELogLevel::Error, "Device not found: ", id, " after ",
//     ms, " ms");
//
// The category is any non-empty text (compared exactly: "usb.update" is not "usb"); the values
// are streamed with operator<< into one message, with nothing between them. Below the
// category's threshold nothing is formatted at all. Until CLog::Init has run nothing passes.
// Code that builds its own std::ostringstream asks GetFilter()->shouldLog(...) first and then
// calls CLog::RecordLog. Assertions log at ELogLevel::Error and then call OnAssertFailure.

#include "logging/CLogCategoryFilter.h"
#include "logging/CSingleton.h"
#include "logging/ELogLevel.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace spdlog::sinks
{
class sink;
}

namespace Corvane
{
class CLogConsoleManager;
template <typename Mutex> class CustomOutputSink;
namespace CLogConfig
{
struct Settings;
}
namespace SpdlogWrapper
{
class SpdlogBackend;
}
} // namespace Corvane

// The logging facade of the whole system: filters messages per category and level, hands the
// finished text to the spdlog back end, applies the logging configuration and carries the
// assertion policy and the flush run before risky operations and at shutdown.
class CLog : public CSingleton<CLog>
{
public:
    // Receiver of formatted lines (each with its final newline), e.g. the GUI's log view.
    // Called on whichever thread writes the line.
    class Output
    {
    public:
        virtual void Write(const std::string& line) = 0;
        virtual ~Output() = default;
    };

    CLog();
    ~CLog() override;
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    template <class... Values>
    void buildLog(std::string_view category, ELogLevel level, const Values&... values)
    {
        if (!m_filter || !m_filter->shouldLog(category, level))
            return;
        StreamLease lease;
        if (lease.stream != nullptr)
        {
            (Insert(*lease.stream, values), ...);
            RecordText(category, level, *lease.text);
            return;
        }
        std::ostringstream message;
        (Insert(message, values), ...);
        RecordLog(category, level, message);
    }

    static void RecordLog(std::string_view category, ELogLevel level, const std::ostringstream& message);
    static void LogInfo(const std::string& category, const std::string& text);    // at ELogLevel::Error
    static void LogWarning(const std::string& category, const std::string& text); // at ELogLevel::Warning

    // Writes "[LOG] Setting category <c> to level <name>" to standard output, then applies it.
    void SetCategoryLevel(std::string_view category, ELogLevel level);
    static void Flush();
    // Flushes; throws std::logic_error(expression) when the category admits level 5 ("except").
    void OnAssertFailure(std::string_view category, std::string_view expression);

    // Applies the configuration file (line format, or TOML for ".toml") and its user override.
    void Init(const std::string& configFile, const std::string& outputFileOverride = std::string(),
              bool verbose = false, bool reportMissingFile = true);
    // Installs a receiver of formatted lines (nullptr removes the current one).
    void SetOutput(Output* output);

    static std::string BuildOutputFileName(const std::string& path, std::int32_t rotate, bool extended,
                                           std::chrono::system_clock::time_point startTime);
    static std::shared_ptr<spdlog::sinks::sink> CreateFileSink(const std::string& path,
                                                               const Corvane::CLogConfig::Settings& settings);
    static void ApplyBackendSettings(Corvane::SpdlogWrapper::SpdlogBackend& backend,
                                     const Corvane::CLogConfig::Settings& settings, unsigned categoryWidth);

    const Corvane::CLogCategoryFilter* GetFilter() const { return m_filter.get(); }
    std::shared_ptr<const Corvane::CLogConfig::Settings> GetSettings() const;

    // operator<<, except that a float or double under the stream's default formatting is written
    // by the much faster std::to_chars, which gives the same text ("%g", six significant digits).
    template <class Value> static void Insert(std::ostream& stream, const Value& value)
    {
        if constexpr (std::is_same_v<Value, double> || std::is_same_v<Value, float>)
        {
            constexpr auto defaultFlags = std::ios_base::dec | std::ios_base::skipws;
            if (stream.flags() == defaultFlags && stream.precision() == 6 && stream.width() == 0)
            {
                char text[32];
                const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                                  std::chars_format::general, 6);
                if (result.ec == std::errc())
                {
                    stream.write(text, result.ptr - text);
                    return;
                }
            }
        }
        stream << value;
    }

private:
    // The calling thread's message stream, emptied and reset to default formatting; null while the
    // thread is already building a message (a value whose operator<< logs). Making a stream, and
    // copying its text out, cost more than formatting most messages, so each thread keeps one that
    // writes straight into a reusable string.
    class StreamLease
    {
    public:
        StreamLease();
        ~StreamLease();
        StreamLease(const StreamLease&) = delete;
        StreamLease& operator=(const StreamLease&) = delete;
        std::ostream* stream;
        const std::string* text; // what has been written to the stream
    };

    static void RecordText(std::string_view category, ELogLevel level, const std::string& text);

    void StoreSettings(std::shared_ptr<const Corvane::CLogConfig::Settings> settings);

    std::uint8_t m_categoryWidth = 11;
    std::unique_ptr<Corvane::CLogCategoryFilter> m_filter;
    std::unique_ptr<Corvane::CLogConsoleManager> m_consoleManager;
    std::shared_ptr<const Corvane::CLogConfig::Settings> m_settings;
    std::chrono::system_clock::time_point m_startTime;
    std::shared_ptr<Corvane::CustomOutputSink<std::mutex>> m_outputSink;
    std::shared_ptr<spdlog::sinks::sink> m_fileSink;
};
