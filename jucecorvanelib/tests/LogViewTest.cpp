// The log view: level colouring, the queue drained on the message thread into a capped read-only
// document, and a logging thread that keeps writing while the message thread is busy, the view is
// destroyed or the output switched (also under the sanitizers).

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/LoggerOutputView.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "logging/CSingleton.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// Every category and level on, from a configuration of its own.
void InitLogging()
{
    static const bool done = []
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("sl-logview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto config = (folder / "log.conf").string();
        std::ofstream(config) << "LogInRelease 1\nDebugAllFlag 1\nLogOutputColors 0\n";
        CSingleton<CLog>::getInstance()->Init(config, std::string(), false, false);
        std::filesystem::remove_all(folder);
        return true;
    }();
    (void)done;
}

std::unique_ptr<LoggerOutputView> MakeInstalledView()
{
    DeclarativeUI::ComponentFactory factory;
    DeclarativeUI::RegisterLibraryComponents(factory);
    const auto document = DeclarativeUI::Testing::Parse("<logger_output/>");
    DeclarativeUI::SShared shared;
    std::unique_ptr<DeclarativeUI::SmartComponent> made =
        factory.Find("logger_output")->create({*document->root, "Log", shared});
    return std::unique_ptr<LoggerOutputView>(dynamic_cast<LoggerOutputView*>(made.release()));
}

TEST(LogViewTokens, ALineTakesTheLastLevelItNamesOrThePreviousLinesType)
{
    const struct
    {
        const char* line;
        int type;
    } lines[] = {
        {"starting up", 0},        // names no level: debug
        {"info then error", 4},    // the later name in table order wins
        {"warning with debug", 3}, //
        {"INFO in capitals", 3},   // no exact lower-case name: the previous type
        {"", 3},                   // an empty line too
        {"an except here", 5},
        {"notice", 2},
        {"assert", 6},
    };
    juce::String text;
    for (const auto& l : lines)
        text << l.line << "\n";
    juce::CodeDocument document;
    document.replaceAllContent(text);
    juce::CodeDocument::Iterator source(document);
    LoggerOutputView::CodeTok tokeniser;
    for (const auto& l : lines)
    {
        const int start = source.getPosition();
        EXPECT_EQ(tokeniser.readNextToken(source), l.type) << '"' << l.line << '"';
        EXPECT_EQ(source.getPosition() - start, static_cast<int>(std::strlen(l.line)) + 1)
            << "line and newline";
    }
    const auto scheme = tokeniser.getDefaultColourScheme();
    ASSERT_EQ(scheme.types.size(), 7);
    EXPECT_EQ(scheme.types[3].name, "warning");
    EXPECT_EQ(scheme.types[3].colour.getARGB(), 0xffffa500u);
    EXPECT_EQ(scheme.types[5].colour.getARGB(), 0xff800080u);
}

TEST(LogView, LinesAreQueuedThenDrainedIntoACappedReadOnlyDocument)
{
    LoggerOutputView view("Log", LoggerOutputView::kDefaultDrainPeriodMs, 4);
    view.setBounds(0, 0, 300, 100);
    EXPECT_TRUE(view.GetEditor().isReadOnly());
    EXPECT_EQ(view.GetEditor().getBounds(), view.getLocalBounds());
    for (int i = 1; i <= 3; ++i)
        view.Write("line " + std::to_string(i) + "\n");
    EXPECT_EQ(view.GetDocument().getNumCharacters(), 0) << "nothing reaches the document off the timer";
    view.DrainPending();
    EXPECT_EQ(view.GetDocument().getAllContent(), "line 1\nline 2\nline 3\n");
    for (int i = 4; i <= 10; ++i)
        view.Write("line " + std::to_string(i) + "\n");
    view.DrainPending();
    EXPECT_EQ(view.GetDocument().getAllContent(), "line 7\nline 8\nline 9\nline 10\n");
    EXPECT_FALSE(view.GetDocument().getUndoManager().canUndo()) << "no history of trimmed lines";

    for (std::size_t i = 0; i < LoggerOutputView::kMaxPendingLines + 5; ++i)
        view.Write("x\n");
    EXPECT_EQ(view.GetPendingCount(), LoggerOutputView::kMaxPendingLines);
    EXPECT_EQ(view.GetDroppedCount(), 5u);
}

TEST(LogViewThreads, TheLoggerNeverWaitsForTheMessageThreadNorForADyingView)
{
    InitLogging();
    auto view = MakeInstalledView();
    ASSERT_NE(view, nullptr);

    // The message thread (this one) is busy waiting: a writer that needed it would never finish.
    auto writer = std::async(std::launch::async,
                             []
                             {
                                 for (int i = 0; i < 2000; ++i)
                                     WriteLog("logview", ELogLevel::Info, "queued line ", i);
                             });
    ASSERT_EQ(writer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    CLog::Flush();
    view->DrainPending();
    EXPECT_TRUE(view->GetDocument().getAllContent().contains("queued line 1999"));

    // Keep logging while the output is switched to a second view and the first one dies.
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread busy(
        [&]
        {
            while (!stop.load())
            {
                WriteLog("logview", ELogLevel::Warning, "busy line ", written.load());
                written.fetch_add(1);
            }
        });
    while (written.load() < 200)
        std::this_thread::yield();
    auto second = MakeInstalledView();
    view->DrainPending();
    view.reset();
    const int before = written.load();
    while (written.load() < before + 200)
        std::this_thread::yield();
    stop.store(true);
    busy.join();
    CLog::Flush();

    // The dying first view removed the output, whichever view had installed it.
    second->DrainPending();
    WriteLog("logview", ELogLevel::Error, "after both");
    CLog::Flush();
    EXPECT_EQ(second->GetPendingCount(), 0u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
