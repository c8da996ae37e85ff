#include "jucecorvanelib/src/DeclarativeUI/SmartComponentAH.h"

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

SmartComponentAH::SmartComponentAH(SmartComponent& component)
    : juce::AccessibilityHandler(component, juce::AccessibilityRole::unspecified)
{
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
