#pragma once

// Parameters for slider tests: each holds a normalised value, a default, items (discrete when
// any), a unit and a value mapping, and tells its widget of every change as the parameter set
// does. Mouse events are made on the desktop's main mouse source.

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

struct SliderParameter
{
    std::string name;
    float value = 0.0f;
    float defaultValue = 0.5f;
    std::vector<std::string> items;
    std::string unit;
    MappingTools::PotardMappingHolder mapping;
    int sets = 0;
    int gestures = 0;
    DeclarativeUI::IViewControlled* view = nullptr;
};

class SliderController : public IParameterController
{
public:
    SliderController(std::uint32_t id, SliderParameter& parameter_) : IParameterController(id), p(parameter_)
    {
    }

    float GetValue() const override { return p.value; }
    const std::uint8_t* GetRawValue() const override { return nullptr; }
    std::string GetValueAsString() const override { return GetValueText(); }
    std::uint32_t GetValueAsHex() const override { return 0; }
    bool IsValid() const override { return true; }
    bool IsDiscrete() const override { return !p.items.empty(); }
    int GetDiscreteValueCount() const override { return static_cast<int>(p.items.size()); }
    int GetDiscreteIndex() const override
    {
        const int count = GetDiscreteValueCount();
        return count == 0 ? 0 : std::max(0, std::min(count - 1, static_cast<int>(p.value * count)));
    }
    float GetScaledValue() const override { return p.value; }
    bool IsResetable() const override { return true; }
    float GetDefaultNormValue() const override { return p.defaultValue; }
    int GetAuxId() const override { return -1; }
    const std::string& GetName() const override { return p.name; }
    const std::string& GetDisplayName() const override { return p.name; }
    std::string GetDescription() const override { return p.name; }
    std::string GetValueText() const override { return FormatValue(p.value); }
    std::string FormatValue(float value) const override
    {
        return std::to_string(static_cast<int>(value * 100));
    }
    const std::string& GetNameForDisplay() const override { return p.name; }
    const std::string& GetUnit() const override { return p.unit; }
    const std::vector<std::string>& GetItems() const override { return p.items; }
    const MappingTools::PotardMappingHolder& GetMapping() const override { return p.mapping; }
    bool IsRawValue() const override { return false; }
    std::int64_t GetDataSize() const override { return 0; }
    bool IsStream() const override { return false; }
    bool BeginEdit() override
    {
        ++p.gestures;
        return true;
    }
    bool EndEdit() override { return true; }
    void SetStringValue(const std::string&, bool) override {}
    void SetValue(bool notify, float value) override
    {
        p.value = value;
        ++p.sets;
        if (notify && p.view != nullptr)
            p.view->UpdateViewFromModel(id);
    }

private:
    SliderParameter& p;
};

class SliderGenerator : public DeclarativeUI::IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController>
    CreateParameterController(std::uint32_t id, DeclarativeUI::SmartComponent*,
                              DeclarativeUI::IViewControlled* view) override
    {
        SliderParameter& parameter = Parameter(id);
        parameter.view = view;
        return std::make_unique<SliderController>(id, parameter);
    }
    void RebindParameterController(IParameterController&, std::uint32_t) override {}

    SliderParameter& Parameter(std::uint32_t id)
    {
        auto [it, added] = parameters.try_emplace(id);
        if (added)
            it->second.name = "P" + std::to_string(id);
        return it->second;
    }

    std::map<std::uint32_t, SliderParameter> parameters;
};

// A build state whose parameter lookup answers "P<n>" with n.
class SliderShared : public DeclarativeUI::SShared
{
public:
    SliderShared()
    {
        generator = &parameters;
        findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        {
            if (name.size() > 1 && name[0] == 'P')
                return static_cast<std::uint32_t>(std::stoul(name.substr(1)));
            return std::nullopt;
        };
    }
    std::uint32_t GetColour(std::string_view text) override
    {
        return static_cast<std::uint32_t>(
            std::stoul(std::string(text.substr(text[0] == '#' ? 1 : 0)), nullptr, 16));
    }

    SliderGenerator parameters;
};

inline juce::MouseEvent
MouseAt(juce::Component& c, float x, float y, juce::Point<float> down,
        juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
        bool dragged = false)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, mods, 0.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), down,
                            juce::Time::getCurrentTime(), 1, dragged);
}

// Press at `from`, drag through each point, release at the last.
template <typename Slider>
void Drag(Slider& slider, juce::Point<float> from, const std::vector<juce::Point<float>>& through,
          juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    slider.mouseDown(MouseAt(slider, from.x, from.y, from, mods));
    for (const auto& point : through)
        slider.mouseDrag(MouseAt(slider, point.x, point.y, from, mods, true));
    const auto last = through.empty() ? from : through.back();
    slider.mouseUp(MouseAt(slider, last.x, last.y, from, mods, !through.empty()));
}

} // namespace Corvane::JuceCorvaneLib::Testing
