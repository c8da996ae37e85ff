#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "logging/CLog.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A read-only view of the program's log as it is written, each line coloured by the level it
// names. The logging thread only queues lines (it never waits for the GUI); a timer on the
// message thread moves them into the document, which keeps the last lines only.
class LoggerOutputView : public DeclarativeUI::SmartComponent, public CLog::Output, private juce::Timer
{
public:
    // Colours a line by the last level name it contains; a line naming none takes the type of the
    // line read before it.
    class CodeTok : public juce::CodeTokeniser
    {
    public:
        int readNextToken(juce::CodeDocument::Iterator& source) override;
        juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
        int GetLastLevel() const { return lastLevel; }

    private:
        int lastLevel = 0;
    };

    static constexpr int kDefaultDrainPeriodMs = 50;
    static constexpr int kDefaultMaxLines = 5000;
    // Lines queued beyond this are dropped, oldest first, and counted.
    static constexpr std::size_t kMaxPendingLines = 20000;

    explicit LoggerOutputView(const std::string& name, int drainPeriodMs = kDefaultDrainPeriodMs,
                              int maxLines = kDefaultMaxLines);
    // Removes the log output first (whichever view installed it), then nothing reaches the view.
    ~LoggerOutputView() override;

    // Any thread: queues the line.
    void Write(const std::string& line) override;
    // Message thread: moves the queued lines into the document and trims it.
    void DrainPending();
    void ApplyChildLayout() override;

    juce::CodeDocument& GetDocument() { return document; }
    juce::CodeEditorComponent& GetEditor() { return editor; }
    std::size_t GetPendingCount();
    std::size_t GetDroppedCount();
    // The longest time one drain took on the message thread, in milliseconds.
    double GetLongestDrainMs() const { return longestDrainMs; }

private:
    void timerCallback() override;

    CodeTok tokeniser;
    juce::CodeDocument document;
    juce::CodeEditorComponent editor;
    int maxLines;
    double longestDrainMs = 0.0;

    std::mutex pendingMutex;
    std::deque<std::string> pending;
    std::size_t dropped = 0;
};

} // namespace Corvane::JuceCorvaneLib
