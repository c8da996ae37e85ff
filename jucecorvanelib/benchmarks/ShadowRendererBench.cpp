// The shadow rasteriser's exact form on a 400 × 200 rounded outline for radii from 2 to 254, beside
// JUCE's own drop shadow of the same path, and the rectangle and ellipse approximations. The blur
// keeps running sums, so the time per mask pixel stays flat as the radius grows (items/s counts
// mask pixels); the mask itself grows by the radius on every side.

#include "jucecorvanelib/src/graphics/ShadowRenderer.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using Corvane::JuceCorvaneLib::ShadowRenderer;

constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 800;

juce::Path RoundedOutline()
{
    juce::Path path;
    path.addRoundedRectangle(300.0f, 300.0f, 400.0f, 200.0f, 24.0f);
    return path;
}

// The mask the exact form blurs: the outline's box grown by radius + 1, cut to the grown canvas.
std::int64_t MaskPixels(int radius)
{
    const juce::Rectangle<int> box(300, 300, 400, 200);
    const juce::Rectangle<int> canvas(0, 0, kCanvasWidth, kCanvasHeight);
    const auto area = box.expanded(radius + 1).getIntersection(canvas.expanded(radius + 1));
    return static_cast<std::int64_t>(area.getWidth()) * area.getHeight();
}

struct Canvas
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Image image{juce::Image::ARGB, kCanvasWidth, kCanvasHeight, true};
};

void BM_DrawForPath(benchmark::State& state)
{
    Canvas canvas;
    const juce::Path path = RoundedOutline();
    const int radius = static_cast<int>(state.range(0));
    const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.6f), radius, {4, 6});
    for (auto _ : state)
    {
        juce::Graphics g(canvas.image);
        ShadowRenderer::DrawForPath(shadow, g, path, false);
    }
    state.SetItemsProcessed(state.iterations() * MaskPixels(radius));
}
BENCHMARK(BM_DrawForPath)
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(254)
    ->Unit(benchmark::kMillisecond);

void BM_JuceDropShadow(benchmark::State& state)
{
    Canvas canvas;
    const juce::Path path = RoundedOutline();
    const int radius = static_cast<int>(state.range(0));
    const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.6f), radius, {4, 6});
    for (auto _ : state)
    {
        juce::Graphics g(canvas.image);
        shadow.drawForPath(g, path);
    }
    state.SetItemsProcessed(state.iterations() * MaskPixels(radius));
}
BENCHMARK(BM_JuceDropShadow)
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(254)
    ->Unit(benchmark::kMillisecond);

void BM_DrawForRectangle(benchmark::State& state)
{
    Canvas canvas;
    const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.6f), static_cast<int>(state.range(0)),
                                  {4, 6});
    for (auto _ : state)
    {
        juce::Graphics g(canvas.image);
        ShadowRenderer::DrawForRectangle(shadow, g, {300.0f, 300.0f, 400.0f, 200.0f}, false);
    }
}
BENCHMARK(BM_DrawForRectangle)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_DrawForEllipse(benchmark::State& state)
{
    Canvas canvas;
    const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.6f), static_cast<int>(state.range(0)),
                                  {4, 6});
    for (auto _ : state)
    {
        juce::Graphics g(canvas.image);
        ShadowRenderer::DrawForEllipse(shadow, g, {300.0f, 300.0f, 400.0f, 200.0f}, false);
    }
}
BENCHMARK(BM_DrawForEllipse)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
