#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentAH.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/IComponentFX.h"

#include <boost/signals2/signal.hpp>

#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

struct Button::ButtonSignals
{
    std::unique_ptr<boost::signals2::signal<void()>> on;
    std::unique_ptr<boost::signals2::signal<void()>> off;
    std::unique_ptr<boost::signals2::signal<void(int)>> changed;
    std::unique_ptr<boost::signals2::signal<void(int)>> changedInverted;
    std::unique_ptr<boost::signals2::signal<void(int)>> status;
    std::unique_ptr<boost::signals2::signal<void(int)>> statusInverted;
};

namespace
{

// The accessibility handler of a button: a smart component's, with the button role.
class ButtonAH : public juce::AccessibilityHandler
{
public:
    explicit ButtonAH(Button& button) : AccessibilityHandler(button, juce::AccessibilityRole::button) {}
};

template <typename Signal, typename... Args>
void EmitIfMade(const std::unique_ptr<Signal>& signal, Args... args)
{
    if (signal)
        (*signal)(args...);
}

// A colour slot's text: hexadecimal ARGB; anything else is the unset colour.
juce::uint32 ParseColourArgument(const std::string& text)
{
    std::size_t start = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        start = 2;
    const std::string digits = text.substr(start);
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return Button::kUnset;
    return static_cast<juce::uint32>(std::strtoul(digits.c_str(), nullptr, 16));
}

bool IsPopupClick(const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

} // namespace

Button::Button(const std::string& name, bool toggleMode_)
    : ButtonBase(name), toggleMode(toggleMode_), signals(std::make_unique<ButtonSignals>())
{
}

Button::~Button() = default;

std::unique_ptr<juce::AccessibilityHandler> Button::createAccessibilityHandler()
{
    return std::make_unique<ButtonAH>(*this);
}

// ---- State ----

void Button::SetToggleState(bool state)
{
    const bool changes = state != toggleState;
    if (changes)
    {
        if (effects)
        {
            const auto& list = effects->GetEffects();
            for (std::size_t i = 0; i < effectStates.size() && i < list.size(); ++i)
                list[i]->SetEnabled(state ? effectStates[i].second : effectStates[i].first);
        }
        SwapTexts(state);
    }
    if (textColoursSet)
        CvDrawable::SetTextColour(juce::Colour(state ? textColourOn : textColourOff));
    ApplyHoverColour(true, textColourHover, textColourHoverOn, textColourOn, textColoursSet, state);
    ApplyStateColours(state);
    if (backgroundColoursSet)
    {
        SetBackgroundColour(juce::Colour(state ? backgroundColourOn : backgroundColourOff));
        ApplyHoverBackground(state);
    }
    if (textGlowOn)
        SetTextGlow(state);
    if (changes)
    {
        toggleState = state;
        EmitIfMade(signals->changed, state ? 1 : 0);
        EmitIfMade(signals->changedInverted, state ? 0 : 1);
        EmitIfMade(state ? signals->on : signals->off);
        ForEachListener([this](ISmartComponentListener& listener)
                        { listener.onSmartComponentToggleStateChanged(this); });
        RepaintPaintingBounds();
    }
    EmitIfMade(signals->status, toggleState ? 1 : 0);
    EmitIfMade(signals->statusInverted, toggleState ? 0 : 1);
}

void Button::SwapTexts(bool state)
{
    auto swapText = [this, state]
    {
        if (state)
        {
            savedText = GetText();
            SetText(textOn);
        }
        else
            SetText(savedText);
    };
    if (!iconTextOn.empty())
    {
        if (!textOn.empty())
            swapText();
        if (hasIcon)
        {
            if (state)
            {
                savedIconText = icon.text;
                icon.text = iconTextOn;
            }
            else
                icon.text = savedIconText;
            hasIcon = !icon.text.empty();
            LayoutIconAndText();
        }
    }
    else if (!textOn.empty())
    {
        if (hasIcon)
        {
            if (state)
            {
                savedText = icon.text;
                icon.text = textOn;
            }
            else
                icon.text = savedText;
            hasIcon = !icon.text.empty();
            LayoutIconAndText();
        }
        else
            swapText();
    }
}

void Button::SetTextGlow(bool state)
{
    // Stored as the layer's own value; the layer repaints only when it changes.
    GetTextLayer().SetGlow(state);
}

void Button::ApplyHoverColour(bool isText, juce::uint32 hover, juce::uint32 hoverOn, juce::uint32 on,
                              bool set, bool state)
{
    if (hover == kUnset)
        return;
    std::optional<juce::uint32> result;
    const bool enabled = isEnabled();
    if (enabled && hoverOn != kUnset)
        result = state ? hoverOn : hover;
    else if (enabled)
        result = (set && state) ? on : hover;
    else if (set && state)
        result = on;
    if (!result)
        return;
    if (isText)
        hoverDrawable.SetTextColour(juce::Colour(*result));
    else
        hoverDrawable.GetBorder().SetColour(juce::Colour(*result));
}

void Button::ApplyStateColours(bool state)
{
    if (borderColoursSet)
        GetBorder().SetColour(juce::Colour(state ? borderColourOn : borderColourOff));
    ApplyHoverColour(false, borderColourHover, borderColourHoverOn, borderColourOn, borderColoursSet, state);
}

void Button::ApplyHoverBackground(bool state)
{
    if (!hoverBackgroundCaptured)
    {
        FilledDrawable& hover = hoverDrawable.GetBackground();
        savedHoverBackground = hover.HasColour() ? hover.GetColour().getARGB() : kUnset;
        hoverBackgroundCaptured = true;
    }
    juce::uint32 wanted = savedHoverBackground;
    if (state)
        wanted = hoverBackgroundOn != kUnset ? hoverBackgroundOn : backgroundColourOn;
    if (wanted == kUnset)
        hoverDrawable.GetBackground().ClearColour();
    else
        hoverDrawable.GetBackground().SetColour(juce::Colour(wanted));
    SetRepaintsOnMouseActivity(wanted != kUnset);
}

void Button::ApplyTextColours()
{
    if (textColoursSet)
        CvDrawable::SetTextColour(juce::Colour(toggleState ? textColourOn : textColourOff));
    ApplyHoverColour(true, textColourHover, textColourHoverOn, textColourOn, textColoursSet, toggleState);
}

// ---- Mouse ----

bool Button::AcceptsClick(const juce::MouseEvent& e) const
{
    const bool popup = IsPopupClick(e);
    if (rightClickOnly)
        return popup;
    if (leftClickOnly)
        return !popup;
    return true;
}

void Button::mouseDown(const juce::MouseEvent& e)
{
    HandleButtonMouseDown(e);
}

void Button::HandleButtonMouseDown(const juce::MouseEvent& e)
{
    if (!Reacts())
        return;
    if (clickOnMouseDown && AcceptsClick(e))
        SetToggleState(!toggleState);
    SmartComponent::mouseDown(e);
}

void Button::mouseUp(const juce::MouseEvent& e)
{
    HandleButtonMouseUp(e);
}

void Button::HandleButtonMouseUp(const juce::MouseEvent& e)
{
    if (!Reacts())
        return;
    if (!toggleMode)
        SetToggleState(false);
    if (!IsHovered() && !e.source.isTouch())
        return;
    if (!clickOnMouseDown && toggleMode && AcceptsClick(e))
        SetToggleState(!toggleState);
    SmartComponent::mouseUp(e);
}

void Button::mouseEnter(const juce::MouseEvent& e)
{
    if ((toggleState ? textColourHoverOn : textColourHover) != kUnset)
    {
        ApplyTextColours();
        RepaintPaintingBounds();
    }
    if ((toggleState ? borderColourHoverOn : borderColourHover) != kUnset)
    {
        ApplyStateColours(toggleState);
        RepaintPaintingBounds();
    }
    if (HoverImageDiffers())
        RepaintPaintingBounds();
    if (!hoverText.empty())
    {
        hoverDrawable.SetText(hoverText);
        RepaintPaintingBounds();
    }
    SmartComponent::mouseEnter(e);
}

void Button::mouseExit(const juce::MouseEvent& e)
{
    if ((toggleState ? textColourHoverOn : textColourHover) != kUnset ||
        (toggleState ? borderColourHoverOn : borderColourHover) != kUnset ||
        hoverDrawable.GetBackground().HasColour() || HoverImageDiffers())
        RepaintPaintingBounds();
    if (!hoverText.empty())
    {
        if (toggleState && !textOn.empty())
            SetText(textOn);
        else if (!toggleState && !savedText.empty())
            SetText(savedText);
        RepaintPaintingBounds();
    }
    SmartComponent::mouseExit(e);
}

bool Button::HoverImageDiffers() const
{
    const std::string hoverOff = GetImagePath("img-hover-off");
    if (hoverOff.empty())
        return false;
    return hoverOff != GetImagePath("img-off") ||
           (hoverOff.size() >= 4 && hoverOff.compare(hoverOff.size() - 4, 4, ".svg") == 0);
}

void Button::enablementChanged()
{
    SmartComponent::enablementChanged();
    if (GetImagePath(StateImagePath(toggleState)).empty())
    {
        const juce::Colour wanted(isEnabled() ? enabledForegroundColour : disabledOverlayColour);
        if (GetForeground().GetColour() != wanted)
            GetForeground().SetColour(wanted);
        RepaintPaintingBounds();
    }
}

// ---- Signals and slots ----

bool Button::RegisterSignalImpl(const std::string& name)
{
    ButtonSignals& s = *signals;
    if (name == "ToggleOn" || name == "ToggleOff")
    {
        auto& signal = name == "ToggleOn" ? s.on : s.off;
        signal = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal<void()>(name, e_void_void, signal.get());
        return true;
    }
    std::unique_ptr<boost::signals2::signal<void(int)>>* intSignal = nullptr;
    if (name == "ToggleStateChanged")
        intSignal = &s.changed;
    else if (name == "ToggleStateChangedInverted")
        intSignal = &s.changedInverted;
    else if (name == "ToggleStatus")
        intSignal = &s.status;
    else if (name == "ToggleStatusInverted")
        intSignal = &s.statusInverted;
    if (intSignal == nullptr)
        return ButtonBase::RegisterSignalImpl(name);
    *intSignal = std::make_unique<boost::signals2::signal<void(int)>>();
    RegisterSignal<void(int)>(name, e_void_int, intSignal->get());
    return true;
}

bool Button::RegisterSlotImpl(const std::string& name)
{
    auto voidSlot = [this, &name](std::function<void()> f) { RegisterSlot<void()>(name, e_void_void, f); };
    auto intSlot = [this, &name](std::function<void(int)> f)
    { RegisterSlot<void(int)>(name, e_void_int, f); };
    auto textSlot = [this, &name](std::function<void(const std::string&)> f)
    { RegisterSlot<void(const std::string&)>(name, e_void_string, f); };

    if (name == "SwitchOn")
        voidSlot([this] { SetToggleState(true); });
    else if (name == "SwitchOff")
        voidSlot([this] { SetToggleState(false); });
    else if (name == "InverseToggleState")
        voidSlot([this] { SetToggleState(!toggleState); });
    else if (name == "ChangeToggleState")
        intSlot([this](int v) { SetToggleState(v != 0); });
    else if (name == "ChangeToggleStateReversed")
        intSlot([this](int v) { SetToggleState(v == 0); });
    else if (name == "ChangeToggleStateBasedOnMiddle")
        RegisterSlot<void(double)>(name, e_void_double, [this](double v) { SetToggleState(!(v <= 0.5)); });
    else if (name == "DisplayHoverImage")
        intSlot(
            [this](int v)
            {
                forcedHover = v > 0;
                RepaintPaintingBounds();
            });
    else if (name == "SetTextActive")
        textSlot(
            [this](const std::string& v)
            {
                textOn = v;
                if (toggleState)
                    SetText(v);
            });
    else if (name == "SetTextInactive")
        textSlot(
            [this](const std::string& v)
            {
                savedText = v;
                if (!toggleState)
                    SetText(v);
            });
    else if (name == "SetTextColorInactive" || name == "SetTextColorActive")
        textSlot(
            [this, active = name == "SetTextColorActive"](const std::string& v)
            {
                (active ? textColourOn : textColourOff) = ParseColourArgument(v);
                textColoursSet = true;
                ApplyTextColours();
                RepaintPaintingBounds();
            });
    else if (name == "SetTextColorHover")
        textSlot(
            [this](const std::string& v)
            {
                textColourHover = ParseColourArgument(v);
                RepaintPaintingBounds();
            });
    else if (name == "SetBackgroundColorInactive")
        textSlot(
            [this](const std::string& v)
            {
                backgroundColourOff = ParseColourArgument(v);
                backgroundColoursSet = true;
                if (!toggleState)
                    SetBackgroundColour(juce::Colour(backgroundColourOff));
                RepaintPaintingBounds();
            });
    else if (name == "SetBackgroundColorActive")
        textSlot(
            [this](const std::string& v)
            {
                backgroundColourOn = ParseColourArgument(v);
                backgroundColoursSet = true;
                if (toggleState)
                {
                    SetBackgroundColour(juce::Colour(backgroundColourOn));
                    ApplyHoverBackground(true);
                }
                RepaintPaintingBounds();
            });
    else if (name == "SetBackgroundColorHover")
        textSlot(
            [this](const std::string& v)
            {
                savedHoverBackground = ParseColourArgument(v);
                hoverBackgroundCaptured = true;
                if (savedHoverBackground == kUnset)
                    hoverDrawable.GetBackground().ClearColour();
                else
                    hoverDrawable.GetBackground().SetColour(juce::Colour(savedHoverBackground));
                SetRepaintsOnMouseActivity(savedHoverBackground != kUnset);
                RepaintPaintingBounds();
            });
    else if (name == "SetBorderColorInactive" || name == "SetBorderColorActive")
        textSlot(
            [this, active = name == "SetBorderColorActive"](const std::string& v)
            {
                (active ? borderColourOn : borderColourOff) = ParseColourArgument(v);
                borderColoursSet = true;
                ApplyStateColours(toggleState);
                RepaintPaintingBounds();
            });
    else if (name == "SetSwitchColor")
        textSlot(
            [this](const std::string& v)
            {
                switchKnob.colour = ParseColourArgument(v);
                RepaintPaintingBounds();
            });
    else if (name == "SetIconText")
        textSlot(
            [this](const std::string& v)
            {
                SetIconText(v);
                RepaintPaintingBounds();
            });
    else
        return ButtonBase::RegisterSlotImpl(name);
    return true;
}

// ---- Life cycle ----

void Button::UpdateAfterChildrenLoading()
{
    auto inheritedOr0 = [](bool has, juce::Colour colour) { return has ? colour.getARGB() : 0u; };
    textColourOff = inheritedOr0(GetTextLayer().HasTextColour(), GetTextLayer().GetTextColour());
    if (textColourOn == kUnset)
        textColourOn = textColourOff;
    backgroundColourOff = inheritedOr0(GetBackground().HasColour(), GetBackground().GetColour());
    if (backgroundColourOn == kUnset)
        backgroundColourOn = backgroundColourOff;
    borderColourOff = GetBorder().GetColour().getARGB();
    if (borderColourOn == kUnset)
        borderColourOn = borderColourOff;
    enabledForegroundColour = inheritedOr0(GetForeground().HasColour(), GetForeground().GetColour());
    if (hasIcon)
        ConvertIconAfterLoading();
}

void Button::InitAfterAllGUILoaded(SShared&)
{
    EmitIfMade(signals->status, toggleState ? 1 : 0);
    EmitIfMade(signals->statusInverted, toggleState ? 0 : 1);
}

void Button::ApplyChildLayout()
{
    ButtonBase::ApplyChildLayout();
    LayoutIconAndText();
}

const CvDrawable& Button::GetCurrentDrawable() const
{
    if (!toggleMode && toggleState)
        return *this;
    return ButtonBase::GetCurrentDrawable();
}

CvDrawable& Button::GetCurrentDrawable()
{
    return const_cast<CvDrawable&>(static_cast<const Button*>(this)->GetCurrentDrawable());
}

// ---- Attribute map ----

const AttributesMap& Button::GetAttributesMap() const
{
    using B = Button;
    static const AttributesMap map = [base = &SmartComponent::GetAttributesMap()]
    {
        AttributesMap m("button", *base);
        auto colour = [&m](const char* name, juce::uint32 B::*member, std::function<void(B&)> after)
        {
            m.DefWrapped<B, juce::Colour>(
                name, [member](const B& b) { return juce::Colour(b.*member); },
                [member, after](B& b, juce::Colour c)
                {
                    b.*member = c.getARGB();
                    if (after)
                        after(b);
                },
                juce::Colour(kUnset));
        };
        for (const char* image : {"img-on", "img-off", "img-disable", "img-hover-on", "img-hover-off"})
            m.DefImage<B>(image);
        m.DefWrapped<B, bool>(
             "monostable", [](const B& b) { return !b.toggleMode; }, [](B& b, bool v) { b.toggleMode = !v; },
             false)
            .DefWrapped<B, bool>(
                "istrigonmousedown", [](const B& b) { return b.clickOnMouseDown; },
                [](B& b, bool v) { b.clickOnMouseDown = v; }, false)
            .DefReadWrite<B, bool, bool>("right-click-only", &B::rightClickOnly, false)
            .DefReadWrite<B, bool, bool>("left-click-only", &B::leftClickOnly, false)
            .DefWrapped<B, std::string>(
                "text-active", [](const B& b) -> const std::string& { return b.textOn; },
                [](B& b, const std::string& v)
                {
                    b.textOn = v;
                    if (b.toggleState)
                        b.SetText(v);
                },
                "")
            .DefReadWrite<B, std::string, const char*>("hover-text", &B::hoverText, "")
            .DefReadWrite<B, std::string, const char*>("icon-text-active", &B::iconTextOn, "")
            .DefWrapped<B, bool>(
                "is-icon", [](const B& b) { return b.hasIcon; }, [](B& b, bool v) { b.hasIcon = v; }, false)
            .DefWrapped<B, std::string>(
                "icon-text", [](const B& b) -> const std::string& { return b.icon.text; }, &B::SetIconText,
                "")
            .DefWrapped<B, std::string>(
                "icon-font", [](const B& b) -> const std::string& { return b.icon.fontName; },
                &B::SetIconFont, "")
            .DefWrapped<B, float>(
                "icon-fontsize",
                [](const B& b)
                { return b.getWidth() > 0 ? b.getWidth() * b.icon.fontRatio : b.icon.fontRatio; },
                [](B& b, float v)
                {
                    b.icon.fontRatio = b.getWidth() > 0 ? v / static_cast<float>(b.getWidth()) : v;
                    b.LayoutIconAndText();
                },
                14.0f)
            .DefWrapped<B, bool>(
                "vertical-icon", [](const B& b) { return b.icon.vertical; },
                [](B& b, bool v)
                {
                    b.icon.vertical = v;
                    b.LayoutIconAndText();
                },
                false)
            .DefWrapped<B, bool>(
                "text-before-icon", [](const B& b) { return b.icon.textBeforeIcon; },
                [](B& b, bool v)
                {
                    b.icon.textBeforeIcon = v;
                    b.LayoutIconAndText();
                },
                false)
            .DefWrapped<B, float>(
                "switch-border-thickness", [](const B& b) { return b.switchKnob.borderThickness; },
                [](B& b, float v) { b.switchKnob.borderThickness = v; }, 0.0f);
        for (const char* margin : {"icon-margin-before", "icon-margin-after"})
        {
            const bool before = std::string(margin) == "icon-margin-before";
            m.DefWrapped<B, float>(
                margin,
                [before](const B& b)
                {
                    const float v = before ? b.icon.marginBefore : b.icon.marginAfter;
                    return b.icon.marginsRelative && b.getWidth() > 0 ? v * b.getWidth() : v;
                },
                [before](B& b, float v)
                {
                    float& target = before ? b.icon.marginBefore : b.icon.marginAfter;
                    if (b.icon.marginsRelative && b.getWidth() > 0)
                        target = v / static_cast<float>(b.getWidth());
                    else
                    {
                        target = v;
                        b.icon.marginsRelative = false;
                    }
                    b.LayoutIconAndText();
                },
                -1.0f);
        }
        colour("text-color-active", &B::textColourOn,
               [](B& b)
               {
                   b.textColoursSet = true;
                   b.ApplyTextColours();
               });
        colour("text-color-hover", &B::textColourHover, nullptr);
        colour("text-color-hover-active", &B::textColourHoverOn, nullptr);
        colour("bg-active-color", &B::backgroundColourOn,
               [](B& b)
               {
                   b.backgroundColoursSet = true;
                   if (b.toggleState)
                   {
                       b.SetBackgroundColour(juce::Colour(b.backgroundColourOn));
                       b.ApplyHoverBackground(true);
                   }
               });
        colour("border-hover-color", &B::borderColourHover, nullptr);
        colour("border-active-color", &B::borderColourOn,
               [](B& b)
               {
                   b.borderColoursSet = true;
                   b.ApplyStateColours(b.toggleState);
               });
        colour("border-hover-active-color", &B::borderColourHoverOn, nullptr);
        colour("hover-active-color", &B::hoverBackgroundOn, nullptr);
        m.DefWrapped<B, juce::Colour>(
             "switch-inactive-color", [](const B& b) { return juce::Colour(b.switchKnob.inactiveColour); },
             [](B& b, juce::Colour c) { b.switchKnob.inactiveColour = c.getARGB(); }, juce::Colour(kUnset))
            .DefWrapped<B, juce::Colour>(
                "switch-border-color", [](const B& b) { return juce::Colour(b.switchKnob.borderColour); },
                [](B& b, juce::Colour c) { b.switchKnob.borderColour = c.getARGB(); }, juce::Colour(kUnset));
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib
