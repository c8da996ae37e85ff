#include "jucecorvanelib/src/widgets/sliders/features/WithModulationDisplay.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Midi/MidiAssignable.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"

#include <boost/signals2/signal.hpp>

#include <bitset>
#include <charconv>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

struct WithModulationDisplay::Signal
{
    boost::signals2::signal<void(int)> signal;
};

WithModulationDisplay::WithModulationDisplay() : hasModulation(std::make_unique<Signal>()) {}

WithModulationDisplay::~WithModulationDisplay() = default;

void WithModulationDisplay::AddAttributesToMap(AttributesMap& map)
{
    using W = WithModulationDisplay;
    using C = juce::Colour;
    WithFeedback::AddAttributesToMap(map);
    map.DefReadWrite<W, C>("mod-color", &W::modColour, C(0xFFE88723u))
        .DefReadWrite<W, C>("mod-inactive-color", &W::inactiveColour, C(0xFFA0A0A0u))
        .DefReadWrite<W, C>("mod-no-amount-color", &W::noAmountColour, C(0xFFA0A0A0u))
        .DefReadWrite<W, C>("mod-hover-color", &W::hoverColour, C(0x00FFFFFFu))
        .DefReadWrite<W, int>("mod-amount-click", &W::amountClick, 0)
        .DefReadWrite<W, int>("mod-base-click", &W::baseClick, 1);
    for (const char* name : {"mod-amount-click", "mod-base-click"})
        map.DefineOrGet(name).parser = AttributesMap::WrapParser(
            [](const std::string& text, const std::string&) { return ParseModifierKeys(text); });
    map.DefReadWrite<W, bool>("mod-reverse", &W::modReverse, false)
        .DefReadWrite<W, float>("mod-range-multiplier", &W::rangeMultiplier, 1.0f)
        .DefReadWrite<W, float>("mod-dead-zone", &W::deadZone, 0.075f)
        .DefReadWrite<W, bool>("show-empty-amount", &W::showEmptyAmount, false)
        .DefReadWrite<W, bool>("use-dest-index-as-feedback-offset", &W::useDestIndexAsFeedbackOffset, false)
        .DefReadWrite<W, bool>("mod-assign-always-on", &W::assignAlwaysOn, false);
}

void WithModulationDisplay::SetAttributes(const xml_tools::Node* node, const std::string& name,
                                          SShared& shared, const SParameterAttribute& parameters)
{
    WithFeedback::SetAttributes(node, name, shared, parameters);
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    const auto colour = [&](const char* attribute, juce::Colour current)
    {
        const auto* found = XMLUtils::GetAttribute(attribute, node, style);
        return found != nullptr ? CvColour::GetColourFromAttribute(found, shared) : current;
    };
    modColour = colour("mod-color", modColour);
    inactiveColour = colour("mod-inactive-color", inactiveColour);
    noAmountColour = colour("mod-no-amount-color", noAmountColour);
    hoverColour = colour("mod-hover-color", hoverColour);
    amountClick = GetModifierKeysAttribute("mod-amount-click", node, style, amountClick, shared);
    baseClick = GetModifierKeysAttribute("mod-base-click", node, style, baseClick, shared);
    amountParamIdx = FindParamTitle(parameters, "mod-amount");
    if (amountParamIdx == -1)
        throw CException("(" + name +
                             ") : WithModulationDisplay requires a multiple-param with title \"mod-amount\" ",
                         "jucecorvanelib/src/widgets/sliders/features/WithModulationDisplay", __LINE__);
    activatedParamIdx = FindParamTitle(parameters, "mod-activated");
    const auto boolean = [&](const char* attribute, bool current)
    { return XMLUtils::GetBoolAttribute(attribute, node, style, current, constants); };
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    modReverse = boolean("mod-reverse", modReverse);
    rangeMultiplier = XMLUtils::GetEvaluatedAttribute<float>("mod-range-multiplier", node, style,
                                                             rangeMultiplier, constants, kMaxFloat);
    deadZone =
        XMLUtils::GetEvaluatedAttribute<float>("mod-dead-zone", node, style, deadZone, constants, kMaxFloat);
    showEmptyAmount = boolean("show-empty-amount", showEmptyAmount);
    useDestIndexAsFeedbackOffset = boolean("use-dest-index-as-feedback-offset", useDestIndexAsFeedbackOffset);
    assignAlwaysOn = boolean("mod-assign-always-on", assignAlwaysOn);
    if (hideSliderIfNotAssigned)
        showSliderWhenAssigning = boolean("show-slider-when-assigning", showSliderWhenAssigning);

    slider.RegisterSignal("HasModulation", e_void_int, &hasModulation->signal);
    const auto colourSlot = [this, &slider](const char* slot, juce::Colour WithModulationDisplay::*member)
    {
        slider.RegisterSlot<void(const std::string&)>(
            slot, e_void_string,
            [this, member](const std::string& text)
            {
                const juce::Colour parsed = ISlider::ColourFromHexText(text);
                if (parsed.getARGB() == 0x00FFFFFFu || parsed == this->*member)
                    return;
                this->*member = parsed;
                RepaintWhenVisible();
            });
    };
    colourSlot("SetModColor", &WithModulationDisplay::modColour);
    colourSlot("SetModHoverColor", &WithModulationDisplay::hoverColour);
    const auto setPolarity = [this](bool bipolar)
    {
        if (bipolarAmount == bipolar)
            return;
        bipolarAmount = bipolar;
        RepaintWhenVisible();
    };
    slider.RegisterSlot<void()>("SetAmountUnipolar", e_void_void, [setPolarity] { setPolarity(false); });
    slider.RegisterSlot<void()>("SetAmountBipolar", e_void_void, [setPolarity] { setPolarity(true); });
    slider.RegisterSlot<void(int)>("SetAmountPolarity", e_void_int,
                                   [setPolarity](int on) { setPolarity(on != 0); });
    slider.RegisterSlot<void(int)>("ShowHideModulation", e_void_int,
                                   [this](int on) { SetModulationShown(on != 0); });
    SetModulationShown(assignAlwaysOn);
}

std::uint32_t WithModulationDisplay::AmountId() const
{
    return ParamIdAt(amountParamIdx);
}

std::uint32_t WithModulationDisplay::ActivatedId() const
{
    return activatedParamIdx == -1 ? ISlider::kNoParam : ParamIdAt(activatedParamIdx);
}

float WithModulationDisplay::Amount()
{
    return SliderPosition(AmountId());
}

bool WithModulationDisplay::Active()
{
    const std::uint32_t activated = ActivatedId();
    return activated == ISlider::kNoParam || SliderPosition(activated) > 0.5f;
}

void WithModulationDisplay::RepaintWhenVisible()
{
    if (shown && Amount() != 0.5f)
        GetSlider().RepaintPaintingBounds();
}

void WithModulationDisplay::EmitHasModulation(int value)
{
    hasModulation->signal(value);
}

void WithModulationDisplay::SetModulationShown(bool show)
{
    if ((assignAlwaysOn && shown) || show == shown)
        return;
    shown = show;
    ISlider& slider = GetSlider();
    if (showSliderWhenAssigning)
    {
        if (shown && !slider.isVisible())
            slider.Show();
        else if (!shown && slider.isVisible() && !assigned)
            slider.Hide();
    }
    const float amount = Amount();
    EmitHasModulation(shown && amount != 0.5f ? 1 : 0);
    slider.viewDisplayState = shown ? 2 : (assigned ? 2 * static_cast<int>(hideMainParam) : 0);
    const float origin = slider.IsBipolar() ? 0.5f : 0.0f;
    if (!(amount == 0.5f && SliderPosition(ShownId()) == origin))
        slider.RepaintPaintingBounds();
}

void WithModulationDisplay::SetDestIndex(int index)
{
    if (useDestIndexAsFeedbackOffset)
    {
        effectiveDataOffset = static_cast<std::uint64_t>(std::max(0, index)) * dataSize + dataOffset;
        history.clear();
        stats.min = stats.max = stats.mean = -1.0f;
        if (assigned)
            GetSlider().RepaintPaintingBounds();
    }
    destIndex = index;
}

float WithModulationDisplay::GetModulationBaseValue()
{
    return SliderPosition(ISlider::kNoParam);
}

void WithModulationDisplay::ParamChanged(std::uint32_t paramId)
{
    WithFeedback::ParamChanged(paramId);
    ISlider& slider = GetSlider();
    if (assignedParamIdx != -1)
    {
        if (shown)
        {
            slider.viewDisplayState = 2;
            if (showSliderWhenAssigning && !assigned)
                slider.Show();
        }
        else
            slider.viewDisplayState = assigned ? 2 * static_cast<int>(hideMainParam) : 0;
    }
    if (!shown || paramId == ISlider::kNoParam)
        return;
    const std::uint32_t amountId = AmountId();
    const std::uint32_t activatedId = ActivatedId();
    float amount = lastAmount;
    bool active = lastActive;
    if (paramId == amountId)
    {
        amount = Amount();
        active = Active();
        if (amount != lastAmount)
            slider.RepaintPaintingBounds();
    }
    else if (activatedId != ISlider::kNoParam && paramId == activatedId)
    {
        amount = Amount();
        active = Active();
        if (active != lastActive)
            slider.RepaintPaintingBounds();
    }
    else
        return;
    lastAmount = amount;
    lastActive = active;
    EmitHasModulation(shown && active && amount != 0.5f ? 1 : 0);
}

void WithModulationDisplay::Paint(juce::Graphics& g)
{
    if (!shown)
    {
        WithFeedback::Paint(g);
        return;
    }
    ISlider& slider = GetSlider();
    float signedAmount = 2.0f * Amount() - 1.0f;
    if (modReverse)
        signedAmount = -signedAmount;
    if (signedAmount == 0.0f && !showEmptyAmount)
        return;
    const bool active = Active();
    juce::Colour colour = inactiveColour;
    if (active)
    {
        if (hoverColour.getAlpha() != 0 && slider.ShowsHover())
            colour = hoverColour;
        else
            colour = signedAmount == 0.0f ? noAmountColour : modColour;
    }
    const juce::Colour midi(slider.GetMidiAssignable(AmountId()).GetMidiLearnColour());
    slider.PaintValueHook(g, colour, midi, bipolarAmount, GetModulationBaseValue(),
                          AdjustModAmountForDisplay(signedAmount * rangeMultiplier));
    if (overModulation)
        WithFeedback::Paint(g);
}

bool WithModulationDisplay::HandleMouseEvent(int, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    if (!shown)
        return false;
    const int flags = e.mods.getRawFlags();
    if ((flags & amountClick) != amountClick)
        return false;
    const bool baseHeld = (flags & baseClick) == baseClick;
    const auto bits = [](int value) { return std::bitset<32>(static_cast<unsigned>(value)).count(); };
    if (baseHeld && bits(baseClick) >= bits(amountClick))
        return false;
    const std::uint32_t amountId = AmountId();
    if (amountId != ISlider::kNoParam)
        *paramId = amountId;
    return false;
}

float WithModulationDisplay::GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float)
{
    if (!shown || paramId != AmountId())
        return kNoSensitivity;
    if ((e.mods.getRawFlags() & 0x22) != 0)
        return modReverse ? -kNoSensitivity : kNoSensitivity;
    return modReverse ? -1.0f / 375.0f : 1.0f / 375.0f;
}

ISlider::DraggedValue WithModulationDisplay::AdjustDraggedValue(std::uint32_t paramId, float s, float d)
{
    if (paramId != AmountId() || deadZone == 0.0f)
        return {kNoValue, false};
    const float t = s + d;
    const float m = GetModulationBaseValue();
    const bool nearEnd = m < 0.02f || m > 0.98f;
    float value = t;
    bool reanchor = false;
    if (s > 0.5f && t <= 0.5f)
    {
        value = std::min(t + deadZone, 0.5f);
        reanchor = value < 0.49f;
        if (nearEnd)
            return {value, reanchor};
    }
    else if (s < 0.5f && t >= 0.5f)
    {
        value = std::max(t - deadZone, 0.5f);
        reanchor = value > 0.51f;
        if (nearEnd)
            return {value, reanchor};
    }
    else if (s == 0.5f)
    {
        reanchor = std::fabs(d) > 0.01f;
        if (nearEnd)
            return {value, reanchor};
    }
    const float lo = m + 2.0f * value - 1.0f;
    const float hi = m + 2.0f * s - 1.0f;
    const float b0 = 0.5f - m / 2.0f;
    const float b1 = 1.0f - m / 2.0f;
    bool under = false;
    bool over = false;
    if (lo < 0.0f && hi >= 0.0f)
    {
        value = std::min(value + deadZone, b0);
        under = (m - 0.98f + 2.0f * value) < 0.0f;
        over = lo > 1.0f;
    }
    else if (lo >= 0.0f && hi < 0.0f)
    {
        value = std::max(value - deadZone, b0);
        under = (m - 1.02f + 2.0f * value) < 0.0f;
        over = lo > 1.0f;
    }
    else if (lo > 1.0f && hi <= 1.0f)
    {
        value = std::max(value - deadZone, b1);
        over = (m - 1.02f + 2.0f * value) > 1.0f;
        under = lo < 0.0f;
    }
    else if (lo <= 1.0f && hi > 1.0f)
    {
        value = std::min(value + deadZone, b1);
        over = (m - 0.98f + 2.0f * value) > 1.0f;
        under = lo < 0.0f;
    }
    else
    {
        under = lo < 0.0f;
        over = lo > 1.0f;
    }
    return {value, reanchor || ((hi < 0.0f) != under) || ((hi > 1.0f) != over)};
}

void WithModulationDisplay::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    if (!shown)
        return;
    IParameterController& amount = GetSlider().ControllerOf(AmountId());
    TooltipRecord record;
    record.paramId = static_cast<int>(amount.id);
    record.name = amount.GetName();
    record.text = amount.GetValueText();
    record.colour = modColour.getARGB();
    if (modReverse)
    {
        if (!record.text.empty() && record.text[0] == '-')
            record.text.erase(0, 1);
        else
        {
            // Read independently of the locale; the text's unit after the number is ignored.
            double number = 0.0;
            const char* begin = record.text.data();
            const auto [end, error] = std::from_chars(begin, begin + record.text.size(), number);
            if (error == std::errc() && end != begin && number > 0.0)
                record.text.insert(record.text.begin(), '-');
        }
    }
    records.push_back(std::move(record));
}

} // namespace Corvane::JuceCorvaneLib
