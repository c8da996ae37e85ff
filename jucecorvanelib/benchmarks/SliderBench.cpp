// A frame of 100 knobs and 100 bars painted into an offscreen image, and 10,000 drag steps on a
// bar, beside the same number of juce::Slider widgets drawn and dragged by JUCE's own look and
// feel.

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvane;
using namespace Corvane::JuceCorvaneLib;

constexpr int kWidgets = 100;
constexpr int kDragSteps = 10000;

// A parameter that only keeps its value.
class ValueController : public IParameterController
{
public:
    explicit ValueController(std::uint32_t id) : IParameterController(id) {}
    float GetValue() const override { return value; }
    const std::uint8_t* GetRawValue() const override { return nullptr; }
    std::string GetValueAsString() const override { return {}; }
    std::uint32_t GetValueAsHex() const override { return 0; }
    bool IsValid() const override { return true; }
    bool IsDiscrete() const override { return false; }
    int GetDiscreteValueCount() const override { return 0; }
    int GetDiscreteIndex() const override { return 0; }
    float GetScaledValue() const override { return value; }
    bool IsResetable() const override { return true; }
    float GetDefaultNormValue() const override { return 0.5f; }
    int GetAuxId() const override { return -1; }
    const std::string& GetName() const override { return name; }
    const std::string& GetDisplayName() const override { return name; }
    std::string GetDescription() const override { return {}; }
    std::string GetValueText() const override { return {}; }
    std::string FormatValue(float) const override { return {}; }
    const std::string& GetNameForDisplay() const override { return name; }
    const std::string& GetUnit() const override { return name; }
    const std::vector<std::string>& GetItems() const override { return items; }
    const MappingTools::PotardMappingHolder& GetMapping() const override { return mapping; }
    bool IsRawValue() const override { return false; }
    std::int64_t GetDataSize() const override { return 0; }
    bool IsStream() const override { return false; }
    bool BeginEdit() override { return true; }
    bool EndEdit() override { return true; }
    void SetStringValue(const std::string&, bool) override {}
    void SetValue(bool, float v) override { value = v; }

private:
    float value = 0.3f;
    std::string name;
    std::vector<std::string> items;
    MappingTools::PotardMappingHolder mapping;
};

class Generator : public DeclarativeUI::IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t id,
                                                                    DeclarativeUI::SmartComponent*,
                                                                    DeclarativeUI::IViewControlled*) override
    {
        return std::make_unique<ValueController>(id);
    }
    void RebindParameterController(IParameterController&, std::uint32_t) override {}
};

struct Scene
{
    juce::ScopedJuceInitialiser_GUI juce;
    Generator generator;
    std::vector<std::unique_ptr<ISlider>> sliders;
    std::vector<std::unique_ptr<juce::Slider>> stock;
    juce::Image image{juce::Image::ARGB, 1000, 800, true};

    Scene()
    {
        for (int i = 0; i < kWidgets; ++i)
        {
            const std::vector<std::uint32_t> ids{static_cast<std::uint32_t>(i)};
            ISliderAttribute settings;
            settings.unboundedDrag = false;
            auto knob = std::make_unique<SoftKnob>("knob", settings, &generator, &ids);
            knob->setBounds((i % 10) * 50, (i / 10) * 50, 48, 48);
            knob->rizoviColour = juce::Colour(0xFF808080u);
            knob->UpdateAfterChildrenLoading();
            auto bar = std::make_unique<SoftBar>("bar", settings, &generator, &ids);
            bar->setBounds(500 + (i % 10) * 50, (i / 10) * 80, 20, 76);
            bar->UpdateAfterChildrenLoading();
            for (ISlider* s : {static_cast<ISlider*>(knob.get()), static_cast<ISlider*>(bar.get())})
            {
                s->GetBackground().SetColour(juce::Colour(0xFF404040u));
                s->GetForeground().SetColour(juce::Colour(0xFFFF8000u));
            }
            sliders.push_back(std::move(knob));
            sliders.push_back(std::move(bar));
            auto rotary =
                std::make_unique<juce::Slider>(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
            rotary->setBounds((i % 10) * 50, (i / 10) * 50, 48, 48);
            auto linear =
                std::make_unique<juce::Slider>(juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
            linear->setBounds(500 + (i % 10) * 50, (i / 10) * 80, 20, 76);
            stock.push_back(std::move(rotary));
            stock.push_back(std::move(linear));
        }
    }

    template <typename List> void PaintFrame(List& widgets)
    {
        juce::Graphics g(image);
        for (auto& widget : widgets)
        {
            juce::Graphics::ScopedSaveState state(g);
            g.setOrigin(widget->getPosition());
            widget->paintEntireComponent(g, true);
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

juce::MouseEvent At(juce::Component& c, float y, bool dragged)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, y},
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 0, 0, 0, 0, 0, &c, &c,
                            juce::Time(), {10.0f, 40.0f}, juce::Time(), 1, dragged);
}

template <typename Widget> void DragSteps(Widget& widget)
{
    widget.mouseDown(At(widget, 40.0f, false));
    for (int step = 0; step < kDragSteps; ++step)
        widget.mouseDrag(At(widget, 40.0f - static_cast<float>(step % 60 - 30), true));
    widget.mouseUp(At(widget, 40.0f, true));
}

void BM_SliderFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.PaintFrame(scene.sliders);
    state.SetItemsProcessed(state.iterations() * 2 * kWidgets);
}
BENCHMARK(BM_SliderFrame)->Unit(benchmark::kMillisecond);

void BM_JuceSliderFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.PaintFrame(scene.stock);
    state.SetItemsProcessed(state.iterations() * 2 * kWidgets);
}
BENCHMARK(BM_JuceSliderFrame)->Unit(benchmark::kMillisecond);

void BM_SliderDrag(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        DragSteps(*scene.sliders[1]);
    state.SetItemsProcessed(state.iterations() * kDragSteps);
}
BENCHMARK(BM_SliderDrag)->Unit(benchmark::kMillisecond);

void BM_JuceSliderDrag(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        DragSteps(*scene.stock[1]);
    state.SetItemsProcessed(state.iterations() * kDragSteps);
}
BENCHMARK(BM_JuceSliderDrag)->Unit(benchmark::kMillisecond);

} // namespace
