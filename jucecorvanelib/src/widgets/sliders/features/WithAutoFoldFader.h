#pragma once

#include "jucecorvanelib/src/Browser/MouseListener.h"
#include "jucecorvanelib/src/Browser/Timer.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFader.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace Corvane::JuceCorvaneLib
{

// A fader whose thumb paddings fold while the mouse is away from the slider and unfold to the
// fader's own paddings while it is over it, with an eased animation in whole pixels.
class WithAutoFoldFader : public WithFader
{
public:
    using Clock = std::chrono::steady_clock;

    struct Padding
    {
        float height = 0.0f;
        float width = 0.0f;
    };

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void Unfold();
    void Fold();
    void AnimationStep();

    MouseListener hoverListener;
    Timer foldTimer;
    Clock::time_point animationStart{};
    Padding foldedPadding;
    Padding unfoldedPadding;
    Padding targetPadding;
    Padding startPadding;
    std::uint64_t animationDurationMs = 500;
    // The clock the animation reads; tests step it by hand.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

private:
    void StartAnimation(const Padding& target);
};

} // namespace Corvane::JuceCorvaneLib
