#include "jucecorvanelib/src/DeclarativeUI/ColorSelector.h"

#include "basictools/AtomicFile.h"
#include "basictools/StandardFolders.h"

#include <cstdio>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// The selector shows its alpha channel, so picked colours keep their alpha.
constexpr bool kShowsAlpha = true;

} // namespace

ColorSelector::ColorSelector()
    : juce::DocumentWindow("Color Selector", juce::Colours::white, juce::DocumentWindow::allButtons, true),
      selector((kShowsAlpha ? juce::ColourSelector::showAlphaChannel : 0) |
                   juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders,
               4, 7)
{
    RegisterSignal("ColorChanged", e_void_void, &colorChanged);
    selector.addChangeListener(this);
    entries.push_back({0xFFFF0000u, "MyColor"});
    currentIndex = 0;

    setVisible(true);
    setContentNonOwned(&selector, false);
    setResizable(true, true);
    setSize(400, 200);
    selector.setSize(getWidth(), getHeight() * 2);
    SelectColorEntry();
}

ColorSelector::~ColorSelector()
{
    selector.removeChangeListener(this);
    clearContentComponent();
}

void ColorSelector::SelectColorEntry()
{
    if (currentIndex < 0)
        return;
    const ColorEntry& entry = entries.at(static_cast<std::size_t>(currentIndex));
    setName("Color Selector : " + entry.name);
    // Asynchronously: a synchronous notice reaches the selector's sliders one by one, and each
    // rebuilds the colour from the others' old values.
    selector.setCurrentColour(juce::Colour(entry.colour), juce::sendNotificationAsync);
}

void ColorSelector::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (currentIndex >= 0)
    {
        std::uint32_t colour = selector.getCurrentColour().getARGB();
        if (!kShowsAlpha)
            colour |= 0xFF000000u;
        entries.at(static_cast<std::size_t>(currentIndex)).colour = colour;
    }
    WriteColorsFile();
    colorChanged();
}

bool ColorSelector::keyStateChanged(bool)
{
    const int count = static_cast<int>(entries.size());
    if (juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::deleteKey))
        currentIndex = (currentIndex - 1 + count) % count;
    else if (juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey))
        currentIndex = (currentIndex + 1) % count;
    SelectColorEntry();
    return true;
}

void ColorSelector::closeButtonPressed()
{
    setVisible(false);
}

void ColorSelector::WriteColorsFile() const
{
    std::string folder;
    if (!GetStandardFolderPath(StandardFolder::kDesktop, folder))
        return;
    std::string content;
    for (const ColorEntry& entry : entries)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(entry.colour));
        content.append(entry.name).append(" : ").append(hex).append("\n");
    }
    // A desktop that cannot be written is not reported: the file is only a designer's aid.
    WriteFileAtomically(folder + "color.txt", content);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
