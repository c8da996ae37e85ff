#pragma once

// A slider composed of one view and the feature mixins under test, calling the mixins' hooks in
// the order the composer will: mixin after mixin, in the order given. Compose() builds it from a
// layout element with the creator's steps (settings, view, view attributes, binding, the mixins'
// attributes, then the first value shown).

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"
#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

namespace Hooks
{
#define SL_FEATURE_HOOK(Name, ...)                                                                           \
    template <class M, class = void> struct Has##Name : std::false_type                                      \
    {                                                                                                        \
    };                                                                                                       \
    template <class M>                                                                                       \
    struct Has##Name<M, std::void_t<decltype(std::declval<M&>().Name(__VA_ARGS__))>> : std::true_type        \
    {                                                                                                        \
    };
SL_FEATURE_HOOK(SetAttributes, std::declval<const xml_tools::Node*>(), std::declval<const std::string&>(),
                std::declval<DeclarativeUI::SShared&>(), std::declval<const SParameterAttribute&>())
SL_FEATURE_HOOK(ParamChanged, std::uint32_t{})
SL_FEATURE_HOOK(Paint, std::declval<juce::Graphics&>())
SL_FEATURE_HOOK(HitTest, 0, 0)
SL_FEATURE_HOOK(FillTooltipInfo, std::declval<std::vector<TooltipRecord>&>())
SL_FEATURE_HOOK(HandleMouseEvent, 0, std::declval<const juce::MouseEvent&>(), std::declval<std::uint32_t*>())
SL_FEATURE_HOOK(HandleMouseWheel, std::declval<const juce::MouseEvent&>(),
                std::declval<const juce::MouseWheelDetails&>(), std::declval<std::uint32_t*>())
SL_FEATURE_HOOK(GetDragSensitivity, std::declval<const juce::MouseEvent&>(), std::uint32_t{}, 0.0f)
SL_FEATURE_HOOK(AdjustDraggedValue, std::uint32_t{}, 0.0f, 0.0f)
#undef SL_FEATURE_HOOK

template <class M, class = void> struct HasAttributes : std::false_type
{
};
template <class M>
struct HasAttributes<
    M, std::void_t<decltype(M::AddAttributesToMap(std::declval<DeclarativeUI::AttributesMap&>()))>>
    : std::true_type
{
};
template <class M, class = void> struct RepaintsOnFeedback : std::false_type
{
};
template <class M>
struct RepaintsOnFeedback<M, std::void_t<decltype(M::kRepaintsOnFeedback)>> : std::true_type
{
};
} // namespace Hooks

template <class View, class... Mixins> class FeatureSlider final : public View, public Mixins...
{
public:
    FeatureSlider(const std::string& name, const ISliderAttribute& settings,
                  DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::uint32_t>* ids)
        : View(name, settings, generator, ids)
    {
    }

    ISlider& GetSlider() override { return *this; }
    const ISlider& GetSlider() const override { return *this; }
    std::string_view GetFeatureName() const override { return "composed"; }

    void SetMixinAttributes(const xml_tools::Node* node, const std::string& name,
                            DeclarativeUI::SShared& shared, const SParameterAttribute& parameters)
    {
        (SetAttributesOf<Mixins>(node, name, shared, parameters), ...);
    }

    void UpdateViewFromModel(std::uint32_t paramId) override
    {
        View::UpdateViewFromModel(paramId);
        (ParamChangedOf<Mixins>(paramId), ...);
    }
    void PaintContent(juce::Graphics& g) override
    {
        if (this->viewDisplayState != 1)
            View::PaintContent(g);
        (PaintOf<Mixins>(g), ...);
    }
    bool hitTest(int x, int y) override { return View::hitTest(x, y) && (HitTestOf<Mixins>(x, y) && ...); }
    void FillTooltipInfo(std::vector<TooltipRecord>& records) override
    {
        View::FillTooltipInfo(records);
        (TooltipOf<Mixins>(records), ...);
    }
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId) override
    {
        return (MouseOf<Mixins>(kind, e, paramId) || ...);
    }
    bool HandleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                          std::uint32_t* paramId) override
    {
        return (WheelOf<Mixins>(e, wheel, paramId) || ...);
    }
    float GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float current) override
    {
        float result = SliderFeature::kNoSensitivity;
        bool answered = false;
        (SensitivityOf<Mixins>(e, paramId, current, result, answered), ...);
        return result;
    }
    ISlider::DraggedValue AdjustDraggedValue(std::uint32_t paramId, float start, float delta) override
    {
        ISlider::DraggedValue result{start + delta, false};
        bool answered = false;
        (AdjustOf<Mixins>(paramId, start, delta, result, answered), ...);
        return result;
    }
    std::string ValueToText(float value) override
    {
        std::string text = View::ValueToText(value);
        (ValueTextOf<Mixins>(value, text), ...);
        return text;
    }
    std::array<int, 2> GetPopupPosition() const override
    {
        auto* self = const_cast<FeatureSlider*>(this);
        std::array<int, 2> result = View::GetPopupPosition();
        (PopupOf<Mixins>(*self, result), ...);
        return result;
    }
    void SetFeedbackValue(float value) override
    {
        View::SetFeedbackValue(value);
        if constexpr ((Hooks::RepaintsOnFeedback<Mixins>::value || ...))
            this->RepaintPaintingBounds();
    }
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override
    {
        static const DeclarativeUI::AttributesMap map = [base = &View::GetAttributesMap()]
        {
            DeclarativeUI::AttributesMap m("composed", *base);
            m.DefConstant("type", DeclarativeUI::AttributeValue(std::string("composed")));
            (AddAttributesOf<Mixins>(m), ...);
            return m;
        }();
        return map;
    }

private:
    template <class M>
    void SetAttributesOf(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                         const SParameterAttribute& parameters)
    {
        if constexpr (Hooks::HasSetAttributes<M>::value)
            M::SetAttributes(node, name, shared, parameters);
    }
    template <class M> void ParamChangedOf(std::uint32_t paramId)
    {
        if constexpr (Hooks::HasParamChanged<M>::value)
            M::ParamChanged(paramId);
    }
    template <class M> void PaintOf(juce::Graphics& g)
    {
        if constexpr (Hooks::HasPaint<M>::value)
            M::Paint(g);
    }
    template <class M> bool HitTestOf(int x, int y)
    {
        if constexpr (Hooks::HasHitTest<M>::value)
            return M::HitTest(x, y);
        return true;
    }
    template <class M> void TooltipOf(std::vector<TooltipRecord>& records)
    {
        if constexpr (Hooks::HasFillTooltipInfo<M>::value)
            M::FillTooltipInfo(records);
    }
    template <class M> bool MouseOf(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
    {
        if constexpr (Hooks::HasHandleMouseEvent<M>::value)
            return M::HandleMouseEvent(kind, e, paramId);
        return false;
    }
    template <class M>
    bool WheelOf(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel, std::uint32_t* paramId)
    {
        if constexpr (Hooks::HasHandleMouseWheel<M>::value)
            return M::HandleMouseWheel(e, wheel, paramId);
        return false;
    }
    template <class M>
    void SensitivityOf(const juce::MouseEvent& e, std::uint32_t paramId, float current, float& result,
                       bool& answered)
    {
        if constexpr (Hooks::HasGetDragSensitivity<M>::value)
        {
            if (answered)
                return;
            result = M::GetDragSensitivity(e, paramId, current);
            answered = result != SliderFeature::kNoSensitivity;
        }
    }
    template <class M>
    void AdjustOf(std::uint32_t paramId, float start, float delta, ISlider::DraggedValue& result,
                  bool& answered)
    {
        if constexpr (Hooks::HasAdjustDraggedValue<M>::value)
        {
            if (answered)
                return;
            const ISlider::DraggedValue answer = M::AdjustDraggedValue(paramId, start, delta);
            if (answer.value != SliderFeature::kNoValue)
            {
                result = answer;
                answered = true;
            }
        }
    }
    template <class M> void ValueTextOf(float value, std::string& text)
    {
        std::string answer = M::GetValueText(value);
        if (!answer.empty())
            text = std::move(answer);
    }
    template <class M> static void PopupOf(FeatureSlider& self, std::array<int, 2>& result)
    {
        const juce::Point<int> point = self.M::GetPopupPosition();
        if (point.x != SliderFeature::kNoPopupPosition || point.y != SliderFeature::kNoPopupPosition)
            result = {point.x, point.y};
    }
    template <class M> static void AddAttributesOf(DeclarativeUI::AttributesMap& m)
    {
        if constexpr (Hooks::HasAttributes<M>::value)
            M::AddAttributesToMap(m);
    }
};

// Parameters that may carry raw bytes: one with bytes is a data parameter of that size.
class DataController : public SliderController
{
public:
    DataController(std::uint32_t id, SliderParameter& parameter, std::map<std::uint32_t, std::string>& bytes)
        : SliderController(id, parameter), p(parameter), data(bytes)
    {
    }
    const std::uint8_t* GetRawValue() const override
    {
        const auto it = data.find(id);
        return it == data.end() ? nullptr : reinterpret_cast<const std::uint8_t*>(it->second.data());
    }
    bool IsRawValue() const override { return data.count(id) != 0; }
    std::int64_t GetDataSize() const override
    {
        const auto it = data.find(id);
        return it == data.end() ? 0 : static_cast<std::int64_t>(it->second.size());
    }
    void SetStringValue(const std::string& bytes, bool notify) override
    {
        data[id] = bytes;
        ++p.sets;
        if (notify && p.view != nullptr)
            p.view->UpdateViewFromModel(id);
    }

private:
    SliderParameter& p;
    std::map<std::uint32_t, std::string>& data;
};

class DataGenerator : public SliderGenerator
{
public:
    std::unique_ptr<IParameterController>
    CreateParameterController(std::uint32_t id, DeclarativeUI::SmartComponent*,
                              DeclarativeUI::IViewControlled* view) override
    {
        SliderParameter& parameter = Parameter(id);
        parameter.view = view;
        return std::make_unique<DataController>(id, parameter, bytes);
    }
    // Sets a data parameter's bytes and tells its widget.
    template <class T> void SetData(std::uint32_t id, const std::vector<T>& values)
    {
        std::string raw(values.size() * sizeof(T), '\0');
        std::memcpy(raw.data(), values.data(), raw.size());
        bytes[id] = raw;
        if (Parameter(id).view != nullptr)
            Parameter(id).view->UpdateViewFromModel(id);
    }

    std::map<std::uint32_t, std::string> bytes;
};

// A build state whose parameters may be data parameters.
class FeatureShared : public SliderShared
{
public:
    FeatureShared() { generator = &data; }
    DataGenerator data;
};

// The creator's steps for a composed slider, sized and with its children "loaded".
template <class Slider>
std::unique_ptr<Slider> Compose(const xml_tools::Node& node, DeclarativeUI::SShared& shared, int width = 100,
                                int height = 100, const std::string& name = "F")
{
    static constexpr char kParam[] = "param";
    const SParameterAttribute parameters =
        ParseParametersAttributes(&node, name, shared, kParam, sizeof(kParam) - 1);
    std::vector<std::uint32_t> ids = parameters.paramIds;
    if (ids.empty() && parameters.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(parameters.paramId));
    ISliderAttribute settings;
    GetSliderAttribute(&node, shared, settings);
    auto slider = std::make_unique<Slider>(name, settings, shared.generator, &ids);
    slider->SetSpecificAttributes(&node, shared);
    DeclarativeUI::IViewControlled::InitFromXML(&node, name, shared, parameters, slider.get(), false);
    slider->setSize(width, height);
    slider->SetMixinAttributes(&node, name, shared, parameters);
    if (!ids.empty())
        slider->UpdateViewFromModel(ids.front());
    slider->UpdateAfterChildrenLoading();
    return slider;
}

// A test fixture that composes sliders from one XML element over its own build state: Make gives
// the slider, ErrorOf the message a refused element fails with.
template <class Shared> struct CompositionFixture : ::testing::Test
{
    template <class... Mixins>
    std::unique_ptr<FeatureSlider<ISlider, Mixins...>> Make(const std::string& xml, int width = 20,
                                                            int height = 100)
    {
        const auto document = DeclarativeUI::Testing::Parse(xml);
        return Compose<FeatureSlider<ISlider, Mixins...>>(*document->root, shared, width, height);
    }
    template <class... Mixins> std::string ErrorOf(const std::string& xml)
    {
        try
        {
            Make<Mixins...>(xml);
        }
        catch (const std::exception& error)
        {
            return DeclarativeUI::Testing::MessageOf(error);
        }
        return "no error";
    }

    Shared shared;
};

} // namespace Corvane::JuceCorvaneLib::Testing
