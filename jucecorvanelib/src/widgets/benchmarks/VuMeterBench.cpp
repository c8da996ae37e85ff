// 64 soft meters driven with random levels at 25 Hz: per frame, the levels reach the meters, one
// 40 ms tick of their ballistics runs, and the area they asked to repaint is painted. Counters:
// repaints a frame (meters that asked) and painted pixels a frame. Beside it, JUCE's own level
// meter (LookAndFeel_V4::drawLevelMeter) in a grid of the same size, which repaints every meter
// every frame.

#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/SoftVuMeter.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace Corvane::JuceCorvaneLib;

constexpr int kColumns = 16;
constexpr int kRows = 4;
constexpr int kMeterWidth = 12;
constexpr int kMeterHeight = 120;
constexpr int kPitchX = 20;
constexpr int kPitchY = 130;

// Collects the areas repainted inside the panel.
struct DirtyRecorder : juce::CachedComponentImage
{
    juce::RectangleList<int> areas;
    int requests = 0;
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        ++requests;
        areas.add(area);
        return true;
    }
    void releaseResources() override {}
};

// A new random level for every meter, as a device sends them: mostly small moves, sometimes a
// jump.
class Levels
{
public:
    float Next(float previous)
    {
        if (jump(random) < 0.1f)
            return unit(random);
        return std::clamp(previous + step(random), 0.0f, 1.0f);
    }

private:
    std::mt19937 random{25};
    std::uniform_real_distribution<float> unit{0.0f, 1.0f};
    std::uniform_real_distribution<float> jump{0.0f, 1.0f};
    std::normal_distribution<float> step{0.0f, 0.02f};
};

struct Grid
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component panel;
    juce::Image canvas{juce::Image::ARGB, kColumns* kPitchX, kRows* kPitchY, true};
    DirtyRecorder* recorder = new DirtyRecorder;

    Grid()
    {
        panel.setBounds(canvas.getBounds());
        panel.setVisible(true);
        panel.setCachedComponentImage(recorder);
    }
    ~Grid() { panel.setCachedComponentImage(nullptr); }

    // Paints what was asked since the last frame; answers the painted pixels.
    std::int64_t PaintDirty()
    {
        std::int64_t pixels = 0;
        juce::Graphics g(canvas);
        for (const juce::Rectangle<int>& area : recorder->areas)
        {
            pixels += static_cast<std::int64_t>(area.getWidth()) * area.getHeight();
            juce::Graphics::ScopedSaveState state(g);
            g.reduceClipRegion(area);
            for (int i = 0; i < panel.getNumChildComponents(); ++i)
            {
                juce::Component* child = panel.getChildComponent(i);
                if (!child->getBounds().intersects(area))
                    continue;
                juce::Graphics::ScopedSaveState childState(g);
                g.setOrigin(child->getPosition());
                child->paintEntireComponent(g, false);
            }
        }
        recorder->areas.clear();
        recorder->requests = 0;
        return pixels;
    }
};

void BM_SoftMeterFrame(benchmark::State& state)
{
    Grid grid;
    DeclarativeUI::Testing::FakeGenerator generator;
    DeclarativeUI::SShared shared;
    const auto document = DeclarativeUI::Testing::Parse(
        R"(<softvumeter release-time="400" peak-hold-time="800" peak-cursor-size="3" backlight="1">
           <optionalcolor color="#20C040" threshold="-20"/><optionalcolor color="#E0C020" threshold="-6"/>
           <optionalclippingcolor color="#FF2020" threshold="0"/></softvumeter>)");
    std::vector<std::unique_ptr<SoftVuMeter>> meters;
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        auto meter = std::make_unique<SoftVuMeter>("m" + std::to_string(i), &generator, i);
        meter->SetAttributes(*document->root, shared);
        meter->GetForeground().SetColour(juce::Colour(0xFF2060C0u));
        meter->setBounds((i % kColumns) * kPitchX, (i / kColumns) * kPitchY, kMeterWidth, kMeterHeight);
        grid.panel.addAndMakeVisible(*meter);
        meter->UpdateAfterChildrenLoading();
        meters.push_back(std::move(meter));
    }
    Levels levels;
    std::int64_t repaints = 0;
    std::int64_t pixels = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < meters.size(); ++i)
        {
            auto& parameter = generator.Parameter(static_cast<std::uint32_t>(i));
            parameter.value = levels.Next(parameter.value);
            meters[i]->UpdateViewFromModel(static_cast<std::uint32_t>(i));
            meters[i]->timerCallback();
        }
        repaints += grid.recorder->requests;
        pixels += grid.PaintDirty();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["repaints/frame"] = static_cast<double>(repaints) / frames;
    state.counters["pixels/frame"] = static_cast<double>(pixels) / frames;
}
BENCHMARK(BM_SoftMeterFrame)->Unit(benchmark::kMicrosecond);

// JUCE's level meter, which has no test of what changed: every meter repaints every frame.
class JuceMeter : public juce::Component
{
public:
    float level = 0.0f;
    void paint(juce::Graphics& g) override { lookAndFeel.drawLevelMeter(g, getWidth(), getHeight(), level); }

private:
    juce::LookAndFeel_V4 lookAndFeel;
};

void BM_JuceLevelMeterFrame(benchmark::State& state)
{
    Grid grid;
    std::vector<std::unique_ptr<JuceMeter>> meters;
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        auto meter = std::make_unique<JuceMeter>();
        meter->setBounds((i % kColumns) * kPitchX, (i / kColumns) * kPitchY, kMeterWidth, kMeterHeight);
        grid.panel.addAndMakeVisible(*meter);
        meters.push_back(std::move(meter));
    }
    Levels levels;
    std::int64_t repaints = 0;
    std::int64_t pixels = 0;
    for (auto _ : state)
    {
        for (auto& meter : meters)
        {
            meter->level = levels.Next(meter->level);
            meter->repaint();
        }
        repaints += grid.recorder->requests;
        pixels += grid.PaintDirty();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["repaints/frame"] = static_cast<double>(repaints) / frames;
    state.counters["pixels/frame"] = static_cast<double>(pixels) / frames;
}
BENCHMARK(BM_JuceLevelMeterFrame)->Unit(benchmark::kMicrosecond);

} // namespace
