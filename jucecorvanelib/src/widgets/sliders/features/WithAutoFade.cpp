#include "jucecorvanelib/src/widgets/sliders/features/WithAutoFade.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr int kFadeTickMs = 17;

std::int64_t ElapsedMs(WithAutoFade::Clock::time_point from, WithAutoFade::Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

} // namespace

WithAutoFade::FadeTimer::FadeTimer(ISlider& owner, std::int64_t fadeIn, std::int64_t idle,
                                   std::int64_t fadeOut, bool hide)
    : fadeInMs(fadeIn), idleMs(idle), fadeOutMs(fadeOut), hideWhenTransparent(hide), slider(&owner)
{
}

WithAutoFade::FadeTimer::~FadeTimer()
{
    stopTimer();
}

void WithAutoFade::FadeTimer::StartFadeIn()
{
    fadeInStart = now();
    fadingIn = true;
    startTimer(kFadeTickMs);
    if (hideWhenTransparent)
        slider->Show();
}

void WithAutoFade::FadeTimer::Activity()
{
    const Clock::time_point time = now();
    lastActivity = time;
    if (!fadingOut)
        return;
    fadingIn = true;
    fadingOut = false;
    // The fade-in goes on from the alpha the fade-out had reached; a fade-out of 0 ms had
    // reached nothing.
    const double outNs = static_cast<double>(fadeOutMs) * 1e6;
    const double done = outNs > 0.0 ? static_cast<double>((time - fadeOutStart).count()) / outNs : 1.0;
    const double back = static_cast<double>(fadeInMs) * 1e6 * (1.0 - std::min(1.0, done));
    fadeInStart =
        time - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::nano>(back));
}

void WithAutoFade::FadeTimer::timerCallback()
{
    const Clock::time_point time = now();
    if (fadingIn)
    {
        const std::int64_t elapsed = ElapsedMs(fadeInStart, time);
        // A fade time of 0 switches at once.
        if (elapsed > fadeInMs || fadeInMs <= 0)
        {
            fadingIn = false;
            slider->SetAlphaRecursive(true, 1.0f);
            startTimer(static_cast<int>(std::max<std::int64_t>(1, idleMs)));
        }
        else
            slider->SetAlphaRecursive(true, static_cast<float>(elapsed) / static_cast<float>(fadeInMs));
        return;
    }
    if (fadingOut)
    {
        const std::int64_t elapsed = ElapsedMs(fadeOutStart, time);
        if (elapsed > fadeOutMs || fadeOutMs <= 0)
        {
            fadingOut = false;
            slider->SetAlphaRecursive(true, 0.0f);
            if (hideWhenTransparent)
                slider->Hide();
            stopTimer();
        }
        else
            slider->SetAlphaRecursive(true,
                                      1.0f - static_cast<float>(elapsed) / static_cast<float>(fadeOutMs));
        return;
    }
    if (idleMs * 1000000 >= (time - lastActivity).count() || forcedVisible)
        return;
    fadingOut = true;
    fadeOutStart = time;
    startTimer(kFadeTickMs);
}

void WithAutoFade::AddAttributesToMap(AttributesMap& map)
{
    using W = WithAutoFade;
    map.DefReadWrite<W, unsigned>("fade-in-time-ms", &W::fadeInTimeMs, 100u)
        .DefReadWrite<W, unsigned>("idle-time-ms", &W::idleTimeMs, 100u)
        .DefReadWrite<W, unsigned>("fade-out-time-ms", &W::fadeOutTimeMs, 100u)
        .DefReadWrite<W, bool>("hide-when-transparent", &W::hideWhenTransparent, false);
}

void WithAutoFade::SetAttributes(const xml_tools::Node* node, const std::string&, SShared& shared,
                                 const SParameterAttribute&)
{
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto number = [&](const char* name, unsigned current)
    {
        return static_cast<unsigned>(
            XMLUtils::GetEvaluatedAttribute<double>(name, node, style, current, shared.numericConstants));
    };
    fadeInTimeMs = number("fade-in-time-ms", fadeInTimeMs);
    idleTimeMs = number("idle-time-ms", fadeInTimeMs);
    fadeOutTimeMs = number("fade-out-time-ms", fadeOutTimeMs);
    hideWhenTransparent = number("hide-when-transparent", hideWhenTransparent ? 1u : 0u) != 0u;
    fadeTimer =
        std::make_unique<FadeTimer>(slider, fadeInTimeMs, idleTimeMs, fadeOutTimeMs, hideWhenTransparent);
    slider.RegisterSlot<void(int)>("SetForceFadeIn", e_void_int, [this](int on) { SetForceFadeIn(on); });
    slider.SetAlphaRecursive(true, 0.0f);
}

void WithAutoFade::ParamChanged(std::uint32_t paramId)
{
    const std::uint32_t shown = ShownId();
    const float v = SliderPosition(shown);
    const std::uint32_t previous = lastParamId;
    lastParamId = paramId;
    if (v != lastValue && shown == previous && fadeTimer)
    {
        if (fadeTimer->isTimerRunning())
            fadeTimer->Activity();
        else
            fadeTimer->StartFadeIn();
    }
    lastValue = v;
}

void WithAutoFade::SetForceFadeIn(int on)
{
    if (!fadeTimer)
        return;
    if (on == 0)
    {
        fadeTimer->forcedVisible = false;
        return;
    }
    fadeTimer->lastActivity = fadeTimer->now();
    fadeTimer->forcedVisible = true;
    if (!fadeTimer->isTimerRunning())
        fadeTimer->StartFadeIn();
    else
        fadeTimer->Activity();
}

} // namespace Corvane::JuceCorvaneLib
