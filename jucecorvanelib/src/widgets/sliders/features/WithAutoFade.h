#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that keeps the slider transparent until its shown parameter changes: it then
// fades in, stays visible while the value keeps changing, and fades out after a quiet period.
// A slot holds it visible.
class WithAutoFade : public SliderFeature
{
public:
    using Clock = std::chrono::steady_clock;

    // Drives the slider's alpha: fade-in and fade-out ticks every 17 ms, the visible wait at the
    // idle period.
    class FadeTimer : public juce::Timer
    {
    public:
        FadeTimer(ISlider& slider, std::int64_t fadeInMs, std::int64_t idleMs, std::int64_t fadeOutMs,
                  bool hideWhenTransparent);
        ~FadeTimer() override;
        void timerCallback() override;
        // A change of the shown value or a forced fade-in while the timer runs.
        void Activity();
        // From stopped: the fade-in starts now.
        void StartFadeIn();

        Clock::time_point fadeOutStart{};
        Clock::time_point lastActivity{};
        Clock::time_point fadeInStart{};
        std::int64_t fadeInMs = 0;
        std::int64_t idleMs = 0;
        std::int64_t fadeOutMs = 0;
        bool fadingIn = false;
        bool fadingOut = false;
        bool forcedVisible = false;
        bool hideWhenTransparent = false;
        ISlider* slider = nullptr;
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    void SetForceFadeIn(int on);

    unsigned fadeInTimeMs = 100;
    unsigned idleTimeMs = 100;
    unsigned fadeOutTimeMs = 100;
    bool hideWhenTransparent = false;
    std::uint32_t lastParamId = ISlider::kNoParam;
    float lastValue = 3.4028235e38f;
    std::unique_ptr<FadeTimer> fadeTimer;
};

} // namespace Corvane::JuceCorvaneLib
