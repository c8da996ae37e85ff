#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// A busy indicator ("spinner"): it turns its skin's text layer (an icon glyph) about its centre,
// one turn a period, while it spins and is on screen; the slot "SetSpinning" starts and stops it.
class Spinner : public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    static constexpr int kTickMs = 20;

    // period: seconds a turn.
    Spinner(const std::string& name, float period);
    ~Spinner() override;

    static std::unique_ptr<Spinner> Create(const DeclarativeUI::ComponentRequest& request);

    void SetSpinning(int spinning);
    bool IsSpinning() const { return spinning; }
    // Radians a tick.
    float GetStep() const { return step; }

    void visibilityChanged() override;
    void timerCallback() override;

private:
    void ResetRotation();

    bool spinning = true;
    float step;
};

} // namespace Corvane::JuceCorvaneLib
