#include "jucecorvanelib/src/DeclarativeUI/SmartComponentOver.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void SmartComponentOver::PaintDebugOverlay(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    SmartComponent::PaintDebugOverlay(g);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
