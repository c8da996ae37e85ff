#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// A smart component whose skin lies over its children instead of under them (frames, glass
// panes): it paints the skin in its over-children step.
class SmartComponentOver : public SmartComponent
{
public:
    explicit SmartComponentOver(const std::string& name) : SmartComponent(name) {}

    void PaintContent(juce::Graphics&) override {}
    void PaintDebugOverlay(juce::Graphics& g) override;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
