#include "logging/CLog.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
// Collects the formatted lines handed to the GUI-side receiver.
class CapturedOutput : public CLog::Output
{
public:
    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lines.push_back(line);
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lines;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};
} // namespace

TEST(CLogFacade, NothingPassesBeforeInit)
{
    CSingleton<CLog>::deleteInstance();
    CLog* log = CSingleton<CLog>::getInstance();
    CapturedOutput output;
    log->SetOutput(&output);
    for (int level = 0; level <= 6; ++level)
        log->buildLog("before_init", static_cast<ELogLevel>(level), "message ", level);
    CLog::Flush();
    EXPECT_TRUE(output.lines().empty());
    for (int level = 0; level <= 6; ++level)
        EXPECT_FALSE(log->GetFilter()->shouldLog("before_init", static_cast<ELogLevel>(level)));
    log->SetOutput(nullptr);
    CSingleton<CLog>::deleteInstance();
}

TEST(CLogFacade, SetCategoryLevelAnnouncesTheChange)
{
    CSingleton<CLog>::deleteInstance();
    testing::internal::CaptureStdout();
    CSingleton<CLog>::getInstance()->SetCategoryLevel("gui", ELogLevel::Debug);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "[LOG] Setting category gui to level debug\n");
    CSingleton<CLog>::deleteInstance();
}
