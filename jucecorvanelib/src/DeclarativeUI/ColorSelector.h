#pragma once

// The designers' colour picker of the "color_selector" shared component: a window in which a list
// of named colours is edited one at a time (space steps forward, Delete back), each change written
// to "color.txt" on the desktop and announced by the signal "ColorChanged".

#include "jucecorvanelib/src/DeclarativeUI/Signals.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ColorSelector : public juce::DocumentWindow, public Signals, public juce::ChangeListener
{
public:
    struct ColorEntry
    {
        std::uint32_t colour;
        std::string name;
    };

    ColorSelector();
    ~ColorSelector() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    bool keyStateChanged(bool isKeyDown) override;
    void closeButtonPressed() override;

    void SelectColorEntry();
    void WriteColorsFile() const;

    juce::ColourSelector& GetSelector() { return selector; }
    const std::vector<ColorEntry>& GetEntries() const { return entries; }
    int GetCurrentIndex() const { return currentIndex; }

private:
    juce::ColourSelector selector;
    std::vector<ColorEntry> entries;
    int currentIndex = -1;
    boost::signals2::signal<void()> colorChanged;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
