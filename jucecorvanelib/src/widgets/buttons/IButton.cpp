#include "jucecorvanelib/src/widgets/buttons/IButton.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/IComponentFX.h"

#include <boost/signals2/signal.hpp>

#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

struct IButton::IButtonSignals
{
    std::unique_ptr<boost::signals2::signal<void(int)>> changed;
    std::unique_ptr<boost::signals2::signal<void()>> on;
    std::unique_ptr<boost::signals2::signal<void()>> off;
};

namespace
{

bool IsPopupClick(const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

} // namespace

IButton::IButton(const std::string& name, IParameterControllerGenerator* generator,
                 const std::vector<std::uint32_t>& paramIds)
    : ButtonBase(name), IViewControlled(generator, paramIds, this),
      signals(std::make_unique<IButtonSignals>())
{
    activeSkin.SetParent(static_cast<CvDrawable*>(this));
    hoverActiveSkin.SetParent(&activeSkin);
    disableActiveSkin.SetParent(&activeSkin);
    for (CvDrawable* skin : {&activeSkin, &hoverActiveSkin, &disableActiveSkin})
        skin->SetRepaintHandler(this);
}

IButton::~IButton() = default;

// ---- State ----

float IButton::GetValueForState(bool state)
{
    return state != invert ? activeValue : inactiveValue;
}

bool IButton::GetStateFromValue(std::uint32_t paramId)
{
    const bool matches = GetParameterController(paramId).GetValue() == activeValue;
    return matches != invert;
}

void IButton::UpdateViewFromModel(std::uint32_t paramId)
{
    if (!IsBound())
        return;
    updatingFromParameter = true;
    SetToggleState(GetStateFromValue(paramId));
    updatingFromParameter = false;
}

void IButton::SetToggleState(bool state)
{
    if (state == toggleState)
        return;
    toggleState = state;
    if (IsBound() && !updatingFromParameter)
    {
        IParameterController& controller = GetParameterController(GetParamIdFromIdx(0));
        controller.BeginEdit();
        const float value = GetValueForState(state);
        SetNotifiedParamsValue(true, value);
        controller.EndEdit();
    }
    if (signals->changed)
        (*signals->changed)(state ? 1 : 0);
    if (auto& signal = state ? signals->on : signals->off)
        (*signal)();
    ForEachListener([this](ISmartComponentListener& listener)
                    { listener.onSmartComponentToggleStateChanged(this); });
    RepaintPaintingBounds();
}

// ---- Mouse ----

void IButton::mouseDown(const juce::MouseEvent& e)
{
    if (!Reacts())
        return;
    if (IsBound())
        mouseDownTaken = GetParameterController(GetParamIdFromIdx(0)).HandleMouseDown(IsPopupClick(e), false);
    if (mouseDownTaken)
        return;
    if (monostable)
        SetToggleState(true);
    else if (clickOnMouseDown)
        SetToggleState(!toggleState);
    ButtonBase::mouseDown(e);
}

void IButton::mouseUp(const juce::MouseEvent& e)
{
    if (!Reacts() || mouseDownTaken)
        return;
    if (monostable)
        SetToggleState(false);
    else if (!clickOnMouseDown)
        SetToggleState(!toggleState);
    ButtonBase::mouseUp(e);
}

void IButton::mouseEnter(const juce::MouseEvent& e)
{
    if (Reacts())
        ButtonBase::mouseEnter(e);
}

void IButton::mouseExit(const juce::MouseEvent& e)
{
    if (Reacts())
        ButtonBase::mouseExit(e);
}

// ---- Skins ----

const CvDrawable& IButton::SkinFor(bool considerHover) const
{
    const bool disabled = !isEnabled();
    const bool hovered = considerHover && IsHovered();
    if (toggleState)
        return disabled ? disableActiveSkin : hovered ? hoverActiveSkin : activeSkin;
    if (!currentCustomState.empty())
    {
        const auto it = customStates.find(currentCustomState);
        if (it != customStates.end())
            return disabled ? it->second.disable : hovered ? it->second.hover : it->second.normal;
    }
    if (disabled)
        return disabledDrawable;
    return hovered ? hoverDrawable : static_cast<const CvDrawable&>(*this);
}

const CvDrawable& IButton::GetCurrentDrawable() const
{
    return SkinFor(true);
}

CvDrawable& IButton::GetCurrentDrawable()
{
    return const_cast<CvDrawable&>(SkinFor(true));
}

std::string IButton::GetBackgroundImageName() const
{
    if (!toggleState)
        return ButtonBase::GetBackgroundImageName();
    auto has = [this](const char* name) { return !GetImagePath(name).empty(); };
    if (!isEnabled() && has("disable-active-bg-image"))
        return "disable-active-bg-image";
    if (IsHovered() && has("hover-active-bg-image"))
        return "hover-active-bg-image";
    if (has("active-bg-image"))
        return "active-bg-image";
    return ButtonBase::GetBackgroundImageName();
}

bool IButton::hitTest(int x, int y)
{
    if (!juce::Component::hitTest(x, y))
        return false;
    if (skipAlphaHitTest)
        return true;
    const bool disabled = !isEnabled();
    auto pick = [this](const char* wanted) { return GetImagePath(wanted).empty() ? "bg-image" : wanted; };
    std::string imageName = "bg-image";
    if (toggleState)
        imageName = pick(disabled ? "disable-active-bg-image" : "active-bg-image");
    else if (disabled)
        imageName = pick("disable-bg-image");
    const CvDrawable& skin = SkinFor(false);
    const juce::Image image = GetImage(imageName);
    if (image.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        const int px =
            static_cast<int>(static_cast<float>(x * image.getWidth()) / static_cast<float>(getWidth()));
        const int py =
            static_cast<int>(static_cast<float>(y * image.getHeight()) / static_cast<float>(getHeight()));
        return alphaHitTestThreshold <= image.getPixelAt(px, py).getAlpha() / 255.0f;
    }
    const FilledDrawable& background = skin.GetBackground();
    return background.HasColour() && background.GetColour().getAlpha() != 0;
}

void IButton::PaintContent(juce::Graphics& g)
{
    ButtonBase::PaintContent(g);
}

void IButton::BeforePaintContent()
{
    if (!effects)
        return;
    const auto& list = effects->GetEffects();
    const std::vector<bool>& flags = toggleState ? effectsWhenOn : effectsWhenOff;
    for (std::size_t i = 0; i < flags.size() && i < list.size(); ++i)
        list[i]->SetEnabled(flags[i]);
}

void IButton::ApplyChildLayout()
{
    ButtonBase::ApplyChildLayout();
    const IDrawable* holder = FindBoundsHolder();
    const juce::Rectangle<float> bounds =
        holder != nullptr && holder->GetOwnBounds() ? *holder->GetOwnBounds() : juce::Rectangle<float>();
    for (CvDrawable* skin : {&activeSkin, &hoverActiveSkin, &disableActiveSkin})
        skin->SetBounds(bounds);
}

// ---- Signals and slots ----

bool IButton::RegisterSignalImpl(const std::string& name)
{
    if (name == "ToggleStateChanged")
    {
        signals->changed = std::make_unique<boost::signals2::signal<void(int)>>();
        RegisterSignal<void(int)>(name, e_void_int, signals->changed.get());
    }
    else if (name == "ToggledOn" || name == "ToggledOff")
    {
        auto& signal = name == "ToggledOn" ? signals->on : signals->off;
        signal = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal<void()>(name, e_void_void, signal.get());
    }
    else
        return ButtonBase::RegisterSignalImpl(name);
    return true;
}

bool IButton::RegisterSlotImpl(const std::string& name)
{
    if (name == "SetToggleState")
        RegisterSlot<void(int)>(name, e_void_int, [this](int v) { SetToggleState(v > 0); });
    else if (name == "SwitchOn")
        RegisterSlot<void()>(name, e_void_void, [this] { SetToggleState(true); });
    else if (name == "SwitchOff")
        RegisterSlot<void()>(name, e_void_void, [this] { SetToggleState(false); });
    else
        return ButtonBase::RegisterSlotImpl(name);
    return true;
}

void IButton::InitAfterAllGUILoaded(SShared&)
{
    if (signals->changed)
        (*signals->changed)(toggleState ? 1 : 0);
    if (auto& signal = toggleState ? signals->on : signals->off)
        (*signal)();
}

// ---- Attributes ----

const AttributesMap& IButton::GetAttributesMap() const
{
    using B = IButton;
    static const AttributesMap map =
        [base = &SmartComponent::GetAttributesMap(), skin = &CvDrawable::GetAttributesMap()]
    {
        AttributesMap m("ibutton", *base);
        m.DefSubMap<B, CvDrawable>("active-", &B::activeSkin, *skin)
            .DefSubMap<B, CvDrawable>("hover-active-", &B::hoverActiveSkin, *skin)
            .DefSubMap<B, CvDrawable>("disable-active-", &B::disableActiveSkin, *skin)
            .DefReadWrite<B, bool, bool>("monostable", &B::monostable, false)
            .DefImage<B>("active-bg-image")
            .DefImage<B>("hover-active-bg-image")
            .DefImage<B>("disable-active-bg-image")
            .DefWrapped<B, bool>(
                "trig-on-mouse-down", [](const B& b) { return b.clickOnMouseDown; },
                [](B& b, bool v) { b.clickOnMouseDown = v; }, false);
        return m;
    }();
    return map;
}

void IButton::SetWidgetAttributes(const xml_tools::Node* node, const xml_tools::Node* style, SShared& shared)
{
    const auto& numbers = shared.numericConstants;
    monostable = XMLUtils::GetBoolAttribute("monostable", node, style, monostable, numbers);
    clickOnMouseDown = XMLUtils::GetBoolAttribute("trig-on-mouse-down", node, style, false, numbers);
    if (IsBound())
    {
        invert = XMLUtils::GetBoolAttribute("invert", node, style, invert, numbers);
        if (IsParamDiscrete(kDefaultParam))
        {
            const int n = GetParamDiscreteValueCount(kDefaultParam);
            constexpr int kMax = std::numeric_limits<int>::max();
            const int active = XMLUtils::GetEvaluatedAttribute<int>("active-discrete-value", node, style,
                                                                    n - 1, numbers, kMax);
            const int inactive = XMLUtils::GetEvaluatedAttribute<int>("inactive-discrete-value", node, style,
                                                                      0, numbers, kMax);
            const float step = n == 1 ? 0.0f : 1.0f / static_cast<float>(n - 1);
            activeValue = n == 1 ? 0.0f : static_cast<float>(active) * step;
            inactiveValue = n == 1 ? 0.0f : static_cast<float>(inactive) * step;
        }
        else
        {
            activeValue =
                XMLUtils::GetEvaluatedAttribute<float>("active-value", node, style, activeValue, numbers);
            inactiveValue =
                XMLUtils::GetEvaluatedAttribute<float>("inactive-value", node, style, inactiveValue, numbers);
        }
        if (activeValue == inactiveValue)
            throw CException("[IButton] " + GetTitle() +
                                 ": active-value and inactive-value cannot be the same.",
                             "SetWidgetAttributes", __LINE__);
    }
    const std::pair<const char*, CvDrawable*> skins[] = {{"active-", &activeSkin},
                                                         {"hover-active-", &hoverActiveSkin},
                                                         {"disable-active-", &disableActiveSkin}};
    for (const auto& [prefix, skin] : skins)
    {
        if (XMLUtils::HasAttributeWithPrefix(prefix, node, style))
            skin->InitFromXML(node, style, shared, prefix, false);
    }
    for (const char* imageName : {"active-bg-image", "disable-active-bg-image", "hover-active-bg-image"})
    {
        const auto path = XMLUtils::GetResolvedAttribute(shared, imageName, node, style);
        if (path && !path->empty() && !SetImagePath(imageName, *path, true))
            throw CException("Can't find image " + *path + " for component " + GetTitle(),
                             "SetWidgetAttributes", __LINE__);
    }
    if (!skipAlphaHitTest && GetImagePath("active-bg-image").empty())
        skipAlphaHitTest = true;
    if (effects)
    {
        const auto& list = effects->GetEffects();
        effectsWhenOff.resize(list.size());
        effectsWhenOn.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            effectsWhenOff[i] = list[i]->IsEnabled();
            effectsWhenOn[i] = XMLUtils::GetBoolAttribute("active-fx" + std::to_string(i + 1) + "-on", node,
                                                          style, effectsWhenOff[i], numbers);
        }
    }
}

} // namespace Corvane::JuceCorvaneLib
