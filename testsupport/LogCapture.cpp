#include "testsupport/LogCapture.h"

#include "logging/CLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <unistd.h>

namespace Corvane::Testing
{

namespace
{

// Keeps the lines the facade hands it, from whichever thread writes them.
class Receiver : public CLog::Output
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
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Turns every category and level on, from a configuration file of its own (so that no user
// configuration is read), and installs the receiver.
Receiver& TheReceiver()
{
    static Receiver* const receiver = []
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("sl-test-log-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto config = (folder / "log.conf").string();
        std::ofstream(config) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
        CLog* log = CSingleton<CLog>::getInstance();
        log->Init(config, std::string(), false, false);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        auto* made = new Receiver; // lives until exit: the back end may write to it to the end
        log->SetOutput(made);
        return made;
    }();
    return *receiver;
}

} // namespace

LogCapture::LogCapture()
{
    Clear();
}

std::vector<std::string> LogCapture::Lines()
{
    Receiver& receiver = TheReceiver();
    CLog::Flush();
    return receiver.Lines();
}

std::string LogCapture::Text()
{
    std::string text;
    for (const std::string& line : Lines())
        text += line;
    return text;
}

int LogCapture::Count(std::string_view text)
{
    const std::vector<std::string> lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [text](const std::string& line)
                                          { return line.find(text) != std::string::npos; }));
}

bool LogCapture::Contains(std::string_view text)
{
    return Text().find(text) != std::string::npos;
}

void LogCapture::Clear()
{
    Receiver& receiver = TheReceiver();
    CLog::Flush();
    receiver.Clear();
}

} // namespace Corvane::Testing
