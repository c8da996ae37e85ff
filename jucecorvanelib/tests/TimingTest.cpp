// Scoped timers: the log line they write and what they hand to a sink.

#include "jucecorvanelib/src/DeclarativeUI/ScopedTimer.h"
#include "logging/CLog.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using Corvane::Testing::LogCapture;

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{
namespace
{

class Sink : public Performance::TimingSink
{
public:
    void Receive(const std::string& name, const std::string& unit, float value) override
    {
        received = name + " " + unit + " " + std::to_string(static_cast<int>(value));
    }
    std::string received;
};

TEST(Timing, LogsTheIntervalUpToItsStop)
{
    LogCapture log;
    Sink sink;
    {
        Performance::ScopedTimer timer("Step", &sink, 1);
        timer.Stop(); // the interval ends here, not at the end of the scope
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(log.Contains("Step : 0 ms"));
    EXPECT_EQ(sink.received, "Step ms 0");
    {
        CTiming timer("Longer", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
    const auto lines = log.Lines();
    bool found = false;
    for (const auto& line : lines)
    {
        const auto at = line.find("Longer : ");
        if (at != std::string::npos)
        {
            found = true;
            EXPECT_GE(std::stoi(line.substr(at + 9)), 12) << line;
        }
    }
    EXPECT_TRUE(found);
}

TEST(Timing, SilentWhenTheCategoryIsFiltered)
{
    LogCapture log;
    CSingleton<CLog>::getInstance()->SetCategoryLevel("timing", ELogLevel::Notice);
    {
        CTiming timer("Hidden", 1);
    }
    CSingleton<CLog>::getInstance()->SetCategoryLevel("timing", ELogLevel::Debug);
    EXPECT_FALSE(log.Contains("Hidden"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
