#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <deque>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A clock face bound to one parameter ("liveclock"): a hand points at the value (0 at twelve
// o'clock, a full clockwise turn at 1) and the last positions leave a fading trail of slices.
class LiveClock : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::size_t kHistory = 16;

    LiveClock(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
              std::uint32_t paramId);

    void UpdateViewFromModel(std::uint32_t paramId) override;
    void PaintContent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;

    // Angles in radians, newest first, increasing toward the newest.
    const std::deque<float>& GetHistory() const { return history; }

private:
    juce::Point<float> PointAt(float angle) const;

    std::deque<float> history;
};

} // namespace Corvane::JuceCorvaneLib
