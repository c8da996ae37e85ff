#include "jucecorvanelib/src/widgets/sliders/features/WithAutoFoldFader.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithAutoFoldFader::AddAttributesToMap(AttributesMap& map)
{
    using W = WithAutoFoldFader;
    WithFader::AddAttributesToMap(map);
    map.DefWrapped<W, float>(
        "fader-padding-fold-height", [](const W& w) { return w.foldedPadding.height; },
        [](W& w, float v) { w.foldedPadding.height = v; }, 0.0f);
    map.DefWrapped<W, float>(
        "fader-padding-fold-width", [](const W& w) { return w.foldedPadding.width; },
        [](W& w, float v) { w.foldedPadding.width = v; }, 0.0f);
    map.DefReadWrite<W, std::uint64_t>("fold-animation-duration-ms", &W::animationDurationMs, 500u);
}

void WithAutoFoldFader::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                      const SParameterAttribute& parameters)
{
    WithFader::SetAttributes(node, name, shared, parameters);
    unfoldedPadding = {static_cast<float>(paddingHeight), static_cast<float>(paddingWidth)};
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    foldedPadding.height = XMLUtils::GetEvaluatedAttribute<float>(
        "fader-padding-fold-height", node, style, foldedPadding.height, shared.numericConstants, kMaxFloat);
    foldedPadding.width = XMLUtils::GetEvaluatedAttribute<float>(
        "fader-padding-fold-width", node, style, foldedPadding.width, shared.numericConstants, kMaxFloat);
    animationDurationMs = XMLUtils::GetEvaluatedAttribute<std::uint64_t>(
        "fold-animation-duration-ms", node, style, animationDurationMs, shared.numericConstants);
    paddingHeight = static_cast<int>(foldedPadding.height);
    paddingWidth = static_cast<int>(foldedPadding.width);
    foldTimer.callback = [this] { AnimationStep(); };
    hoverListener.onMouseEnter = [this](const juce::MouseEvent&) { Unfold(); };
    hoverListener.onMouseExit = [this](const juce::MouseEvent&) { Fold(); };
    GetSlider().addMouseListener(&hoverListener, true);
}

void WithAutoFoldFader::StartAnimation(const Padding& target)
{
    targetPadding = target;
    startPadding = {static_cast<float>(paddingHeight), static_cast<float>(paddingWidth)};
    animationStart = now();
    foldTimer.startTimer(10);
}

void WithAutoFoldFader::Unfold()
{
    StartAnimation(unfoldedPadding);
}

void WithAutoFoldFader::Fold()
{
    StartAnimation(foldedPadding);
}

void WithAutoFoldFader::AnimationStep()
{
    const Clock::time_point time = now();
    const auto duration = std::chrono::milliseconds(static_cast<std::int64_t>(animationDurationMs));
    if (time > animationStart + duration || animationDurationMs == 0)
    {
        paddingHeight = static_cast<int>(targetPadding.height);
        paddingWidth = static_cast<int>(targetPadding.width);
        foldTimer.stopTimer();
    }
    else
    {
        const float x = std::chrono::duration<float, std::milli>(time - animationStart).count() /
                        static_cast<float>(animationDurationMs);
        const float eased = x < 0.5f ? 2.0f * x * x : (4.0f - 2.0f * x) * x - 1.0f;
        // Whole pixels at every tick: truncated, not rounded.
        paddingHeight =
            static_cast<int>(startPadding.height + eased * (targetPadding.height - startPadding.height));
        paddingWidth =
            static_cast<int>(startPadding.width + eased * (targetPadding.width - startPadding.width));
    }
    GetSlider().RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
