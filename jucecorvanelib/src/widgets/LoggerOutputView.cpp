#include "jucecorvanelib/src/widgets/LoggerOutputView.h"

#include "logging/CSingleton.h"

#include <array>
#include <utility>

namespace Corvane::JuceCorvaneLib
{

namespace
{
struct Level
{
    const char* name;
    juce::uint32 colour;
};
constexpr std::array<Level, 7> kLevels{{{"debug", 0xff0000ffu},
                                        {"info", 0xff000000u},
                                        {"notice", 0xff000000u},
                                        {"warning", 0xffffa500u},
                                        {"error", 0xffff0000u},
                                        {"except", 0xff800080u},
                                        {"assert", 0xffff0000u}}};
} // namespace

int LoggerOutputView::CodeTok::readNextToken(juce::CodeDocument::Iterator& source)
{
    juce::String text;
    while (!source.isEOF() && source.peekNextChar() != '\n')
        text += source.nextChar();
    const std::string line = text.toStdString();
    for (std::size_t type = 0; type < kLevels.size(); ++type)
    {
        if (line.find(kLevels[type].name) != std::string::npos)
            lastLevel = static_cast<int>(type);
    }
    if (!source.isEOF())
        source.skip();
    return lastLevel;
}

juce::CodeEditorComponent::ColourScheme LoggerOutputView::CodeTok::getDefaultColourScheme()
{
    juce::CodeEditorComponent::ColourScheme scheme;
    for (const Level& level : kLevels)
        scheme.set(level.name, juce::Colour(level.colour));
    return scheme;
}

LoggerOutputView::LoggerOutputView(const std::string& name, int drainPeriodMs, int maxLines_)
    : SmartComponent(name), editor(document, &tokeniser), maxLines(maxLines_)
{
    // No undo history: the document would otherwise keep every line ever received.
    document.getUndoManager().setMaxNumberOfStoredUnits(0, 0);
    editor.setReadOnly(true);
    addAndMakeVisible(editor);
    startTimer(drainPeriodMs);
}

LoggerOutputView::~LoggerOutputView()
{
    CSingleton<CLog>::getInstance()->SetOutput(nullptr);
    stopTimer();
}

void LoggerOutputView::Write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(pendingMutex);
    if (pending.size() >= kMaxPendingLines)
    {
        pending.pop_front();
        ++dropped;
    }
    pending.push_back(line);
}

std::size_t LoggerOutputView::GetPendingCount()
{
    std::lock_guard<std::mutex> lock(pendingMutex);
    return pending.size();
}

std::size_t LoggerOutputView::GetDroppedCount()
{
    std::lock_guard<std::mutex> lock(pendingMutex);
    return dropped;
}

void LoggerOutputView::DrainPending()
{
    std::deque<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        lines.swap(pending);
    }
    if (lines.empty())
        return;
    const double start = juce::Time::getMillisecondCounterHiRes();
    // Only the last maxLines can stay: older queued lines are not inserted at all.
    const std::size_t keep = static_cast<std::size_t>(std::max(maxLines, 0));
    const std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i)
        text += lines[i];
    document.insertText(document.getNumCharacters(),
                        juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    // A document ending with a newline has an empty last line, which is not a line received.
    const int received = document.getNumLines() - 1;
    if (received > maxLines)
        document.deleteSection(0,
                               juce::CodeDocument::Position(document, received - maxLines, 0).getPosition());
    document.clearUndoHistory();
    const double took = juce::Time::getMillisecondCounterHiRes() - start;
    longestDrainMs = std::max(longestDrainMs, took);
}

void LoggerOutputView::timerCallback()
{
    DrainPending();
}

void LoggerOutputView::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    editor.setBounds(0, 0, getWidth(), getHeight());
}

} // namespace Corvane::JuceCorvaneLib
