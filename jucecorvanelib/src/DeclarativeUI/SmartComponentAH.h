#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SmartComponent;

// The accessibility handler of a plain smart component: no role of its own, the title,
// description and help texts that the accessibility layers give it.
class SmartComponentAH : public juce::AccessibilityHandler
{
public:
    explicit SmartComponentAH(SmartComponent& component);
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
