// The generic signals and slots of smart components, created the first time a connection asks
// for their names: the built-in signals, the fixed slots, the effect and tooltip slots, then the
// registration listener's names, then the slots named after attributes and custom states.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IRegisterSignalSlotListener.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "logging/Log.h"

#include <cctype>
#include <exception>
#include <functional>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Text = const std::string&;

// A colour text as std::stoul reads a base-16 number; the low 32 bits are ARGB. Unreadable texts
// give the no-colour value.
juce::uint32 ReadColourText(const std::string& text)
{
    try
    {
        return static_cast<juce::uint32>(std::stoul(text, nullptr, 16) & 0xFFFFFFFFul);
    }
    catch (const std::exception&)
    {
        return SmartComponent::kNoColour;
    }
}

// "BgImageHover" -> "bg-image-hover", "BGColor" -> "bg-color", "ID" -> "id": a run of capitals
// stays one word, and its last capital starts the next word when a lower-case letter follows.
std::string AttributeNameFromCamelCase(std::string_view camel)
{
    std::string name;
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i < camel.size(); ++i)
    {
        const char c = camel[i];
        if (i == 0)
        {
            name += lower(c);
            continue;
        }
        if (!upper(c))
        {
            name += c;
            continue;
        }
        const bool previousUpper = upper(camel[i - 1]);
        const bool nextUpperOrEnd = i + 1 >= camel.size() || upper(camel[i + 1]);
        if (!(previousUpper && nextUpperOrEnd))
            name += '-';
        name += lower(c);
    }
    return name;
}

void LogSlotFailure(const std::string& slot, const std::string& component, const std::exception& e)
{
    WriteLog("gui", ELogLevel::Error, "Slot ", slot, ": ", e.what(), " in component ", component);
}

} // namespace

bool SmartComponent::RegisterSignalImpl(const std::string& name)
{
    if (builtInSignals.Create(name, *this))
        return true;
    if (registrationListener != nullptr)
        return registrationListener->onSmartComponentSignalRegistered(this, name);
    return false;
}

bool SmartComponent::RegisterSlotImpl(const std::string& name)
{
    using Registrar = void (*)(SmartComponent&, Text);
    static const absl::flat_hash_map<std::string_view, Registrar> fixed = {
        {"SetText", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(Text)>(n, e_void_string, [&c](Text v) { c.SetText(v); }); }},
        {"SetTextUpperCase",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(Text)>(n, e_void_string,
                                        [&c](Text v)
                                        {
                                            std::string upper = v;
                                            for (char& ch : upper)
                                                ch = static_cast<char>(
                                                    std::toupper(static_cast<unsigned char>(ch)));
                                            c.SetText(upper);
                                        });
         }},
        {"DisplayBorder",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v)
                                       {
                                           c.SetBorderEnabled(v >= 1);
                                           c.RepaintPaintingBounds();
                                       });
         }},
        {"SetUnderlined",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v)
                                       {
                                           c.GetTextLayer().SetUnderline(v >= 1);
                                           c.RepaintPaintingBounds();
                                       });
         }},
        {"UpdateOnColorChanged", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.TutorialHook(); }); }},
        {"SetImage",
         [](SmartComponent& c, Text n) {
             c.RegisterSlot<void(Text)>(n, e_void_string,
                                        [&c](Text v) { c.SetImagePathIfFound("image", v); });
         }},
        {"SetBackgroundImage",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(Text)>(n, e_void_string,
                                        [&c](Text v)
                                        {
                                            if (v.empty())
                                                c.RemoveImagePath("bg-image");
                                            else
                                                c.SetImagePath("bg-image", v, true);
                                            c.RepaintPaintingBounds();
                                        });
         }},
        {"SetBackgroundImageHover",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(Text)>(n, e_void_string,
                                        [&c](Text v)
                                        {
                                            if (v.empty())
                                                c.RemoveImagePath("bg-image-hover");
                                            else
                                                c.SetImagePath("bg-image-hover", v, true);
                                            c.RepaintPaintingBounds();
                                        });
         }},
        {"SetBackgroundAndHoverImages",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(Text)>(n, e_void_string,
                                        [&c](Text v)
                                        {
                                            if (v.empty())
                                            {
                                                c.RemoveImagePath("bg-image");
                                                c.RemoveImagePath("bg-image-hover");
                                            }
                                            else if (c.SetImagePath("bg-image", v, true))
                                                c.SetImagePath("bg-image-hover", v, true);
                                        });
         }},
        {"OpenComponent", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(Text)>(n, e_void_string, [&c](Text) { c.Show(); }); }},
        {"CloseComponent", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(Text)>(n, e_void_string, [&c](Text) { c.Hide(); }); }},
        {"OpenComponentVoid",
         [](SmartComponent& c, Text n) { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.Show(); }); }},
        {"CloseComponentVoid",
         [](SmartComponent& c, Text n) { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.Hide(); }); }},
        {"OpenOrClose", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.SetVisibleFromValue(v); }); }},
        {"CloseOrOpen", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.SetHiddenFromValue(v); }); }},
        {"OpenOrCloseVoid", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.SetHiddenFromValue(c.isVisible() ? 1 : 0); }); }},
        {"SetEnabled", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.setEnabled(v > 0); }); }},
        {"SetDisabled", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.setEnabled(v <= 0); }); }},
        {"SetEnabledVoid", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.setEnabled(true); }); }},
        {"SetDisabledVoid", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void()>(n, e_void_void, [&c] { c.setEnabled(false); }); }},
        {"SetWidth", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.SetWidth(v); }); }},
        {"SetHeight", [](SmartComponent& c, Text n)
         { c.RegisterSlot<void(int)>(n, e_void_int, [&c](int v) { c.SetHeight(v); }); }},
        {"SetAlpha",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v)
                                       { c.SetAlphaRecursive(false, static_cast<float>(v) * 0.003921569f); });
         }},
        {"SetInterceptMouseClick",
         [](SmartComponent& c, Text n) {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v) { c.setInterceptsMouseClicks(v > 0, v > 0); });
         }},
        {"SetInterceptMouseClickAllowClickOnChildren",
         [](SmartComponent& c, Text n) {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v) { c.setInterceptsMouseClicks(v > 0, true); });
         }},
        {"SetNotInterceptMouseClickAllowClickOnChildren",
         [](SmartComponent& c, Text n) {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v) { c.setInterceptsMouseClicks(v == 0, true); });
         }},
        {"SimulateMouseClick",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void()>(n, e_void_void,
                                    [&c]
                                    {
                                        const juce::MouseEvent e = c.MakeSyntheticMouseEvent();
                                        c.forcedHover = true;
                                        c.mouseDown(e);
                                        c.mouseUp(e);
                                        c.forcedHover = false;
                                    });
         }},
        {"SimulateMouseDown",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void()>(n, e_void_void,
                                    [&c]
                                    {
                                        c.forcedHover = true;
                                        c.mouseDown(c.MakeSyntheticMouseEvent());
                                        c.forcedHover = false;
                                    });
         }},
        {"SimulateMouseUp",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void()>(n, e_void_void,
                                    [&c]
                                    {
                                        c.forcedHover = true;
                                        c.mouseUp(c.MakeSyntheticMouseEvent());
                                        c.forcedHover = false;
                                    });
         }},
        {"SimulateMouseHover",
         [](SmartComponent& c, Text n)
         {
             c.RegisterSlot<void(int)>(n, e_void_int,
                                       [&c](int v)
                                       {
                                           const juce::MouseEvent e = c.MakeSyntheticMouseEvent();
                                           if (v > 0)
                                               c.mouseEnter(e);
                                           else
                                               c.mouseExit(e);
                                           c.forcedHover = v > 0;
                                           if (c.repaintsOnMouseActivity)
                                               c.RepaintPaintingBounds();
                                       });
         }},
    };

    // The colour slots read their text as a colour, hand it to their setter and repaint.
    using ColourSetter = void (*)(SmartComponent&, juce::Colour);
    static const absl::flat_hash_map<std::string_view, ColourSetter> colourSetters = {
        {"SetTextColor", [](SmartComponent& c, juce::Colour colour) { c.CvDrawable::SetTextColour(colour); }},
        {"SetTextDisableColor",
         [](SmartComponent& c, juce::Colour colour) { c.disabledDrawable.SetTextColour(colour); }},
        {"SetBackgroundColor",
         [](SmartComponent& c, juce::Colour colour) { c.GetBackground().SetColour(colour); }},
        {"SetBorderColor", [](SmartComponent& c, juce::Colour colour) { c.GetBorder().SetColour(colour); }},
        {"SetForegroundColor",
         [](SmartComponent& c, juce::Colour colour) { c.GetForeground().SetColour(colour); }},
    };

    if (const auto it = fixed.find(name); it != fixed.end())
    {
        it->second(*this, name);
        return true;
    }
    if (const auto it = colourSetters.find(name); it != colourSetters.end())
    {
        const ColourSetter set = it->second;
        RegisterSlot<void(Text)>(name, e_void_string,
                                 [this, set](Text v)
                                 {
                                     set(*this, juce::Colour(ReadColourText(v)));
                                     RepaintPaintingBounds();
                                 });
        return true;
    }
    if (effects)
    {
        const auto& list = effects->GetEffects();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (name != "ActivateComponentFX_" + std::to_string(i + 1))
                continue;
            RegisterSlot<void(int)>(name, e_void_int,
                                    [this, i](int v)
                                    {
                                        if (effects && i < effects->GetEffects().size())
                                        {
                                            // Switching an effect on drops its cached image.
                                            effects->GetEffects()[i]->SetEnabled(v > 0);
                                        }
                                        RepaintPaintingBounds();
                                    });
            return true;
        }
    }
    if (name == "TooltipDisplayOnlyParamName")
    {
        RegisterSlot<void(int)>(name, e_void_int, [this](int v) { tooltipDisplayOnlyParamName = v > 0; });
        return true;
    }
    if (registrationListener != nullptr && registrationListener->onSmartComponentSlotRegistered(this, name))
        return true;
    return RegisterSetAttributeSlot(name);
}

bool SmartComponent::RegisterSetAttributeSlot(std::string_view name)
{
    const std::string slotName(name);
    const auto definitionOf = [this](const std::string& attribute) -> const AttributesMap::AttributeDef*
    { return GetAttributesMap().FindAttributeDef(attribute); };
    // Calls a setter of this component's map; a value it cannot convert is logged and changes
    // nothing, and never reaches the emitter.
    const auto guarded = [this, slotName](const std::function<void()>& set)
    {
        try
        {
            set();
        }
        catch (const std::exception& e)
        {
            LogSlotFailure(slotName, GetTitle(), e);
        }
    };
    const auto generic = [this, slotName,
                          definitionOf](const std::string& attribute) -> const AttributesMap::AttributeDef*
    {
        const AttributesMap::AttributeDef* definition = definitionOf(attribute);
        if (definition == nullptr)
            return nullptr;
        if (HasFlag(definition->flags, AttributeFlags::ReadOnly))
        {
            WriteLog("gui", ELogLevel::Error, "Slot ", slotName, ": attribute '", attribute,
                     "' is read only in component ", GetTitle());
            return nullptr;
        }
        return definition;
    };

    if (name == "SetAttributeInt")
    {
        RegisterSlot<void(Text, int)>(slotName, e_void_string_int,
                                      [this, generic, guarded](Text a, int v)
                                      {
                                          if (const auto* d = generic(a))
                                              guarded([&]
                                                      { d->setter(*this, AttributeValue(std::int64_t(v))); });
                                      });
        return true;
    }
    if (name == "SetAttributeDouble")
    {
        RegisterSlot<void(Text, double)>(slotName, e_void_string_double,
                                         [this, generic, guarded](Text a, double v)
                                         {
                                             if (const auto* d = generic(a))
                                                 guarded([&] { d->setter(*this, AttributeValue(v)); });
                                         });
        return true;
    }
    if (name == "SetAttributeStr")
    {
        RegisterSlot<void(Text, Text)>(slotName, e_void_string_string,
                                       [this, generic, guarded](Text a, Text v)
                                       {
                                           if (const auto* d = generic(a))
                                               guarded([&]
                                                       { d->setter(*this, AttributeValue(std::cref(v))); });
                                       });
        return true;
    }
    if (name == "SetAttributeColor")
    {
        RegisterSlot<void(Text, Text)>(slotName, e_void_string_string,
                                       [this, generic, guarded](Text a, Text v)
                                       {
                                           const ArgbColour colour(ReadColourText(v));
                                           if (const auto* d = generic(a))
                                               guarded([&] { d->setter(*this, AttributeValue(colour)); });
                                       });
        return true;
    }
    if (name.size() < 3 || name.substr(0, 3) != "Set")
        return RegisterCustomStateAttributeSlot(name);

    std::string_view rest = name.substr(3);
    const bool rgb = rest.size() >= 3 && rest.substr(rest.size() - 3) == "RGB";
    if (rgb)
        rest.remove_suffix(3);
    const std::string attribute = AttributeNameFromCamelCase(rest);
    const AttributesMap::AttributeDef* found = definitionOf(attribute);
    if (found != nullptr && HasFlag(found->flags, AttributeFlags::ReadOnly))
    {
        WriteLog("gui", ELogLevel::Error, "Slot ", slotName, ": attribute '", attribute,
                 "' is read only in component '", GetTitle(), "'");
        found = nullptr;
    }
    if (found == nullptr)
        return RegisterCustomStateAttributeSlot(name);

    // The definition lives in the static map of the class until the program ends.
    const AttributesMap::AttributeDef* definition = found;
    switch (definition->kind)
    {
    case AttributeKind::Bool:
    case AttributeKind::Int:
    case AttributeKind::Unsigned:
        RegisterSlot<void(int)>(
            slotName, e_void_int,
            [this, definition, guarded](int v)
            { guarded([&] { definition->setter(*this, AttributeValue(std::int64_t(v))); }); });
        break;
    case AttributeKind::Float:
        RegisterSlot<void(double)>(slotName, e_void_double,
                                   [this, definition, guarded](double v)
                                   { guarded([&] { definition->setter(*this, AttributeValue(v)); }); });
        break;
    case AttributeKind::String:
        RegisterSlot<void(Text)>(
            slotName, e_void_string,
            [this, definition, guarded](Text v)
            { guarded([&] { definition->setter(*this, AttributeValue(std::cref(v))); }); });
        break;
    case AttributeKind::Colour:
        if (rgb)
            RegisterSlot<void(Text)>(
                slotName, e_void_string,
                [this, definition, guarded](Text v)
                {
                    guarded(
                        [&]
                        {
                            const std::uint32_t current = definition->getter(*this).ToColour().getARGB();
                            const std::uint32_t colour =
                                (current & 0xFF000000u) | (ReadColourText(v) & 0x00FFFFFFu);
                            definition->setter(*this, AttributeValue(ArgbColour(colour)));
                        });
                });
        else
            RegisterSlot<void(Text)>(slotName, e_void_string,
                                     [this, definition, guarded](Text v)
                                     {
                                         const ArgbColour colour(ReadColourText(v));
                                         guarded([&] { definition->setter(*this, AttributeValue(colour)); });
                                     });
        break;
    }
    return true;
}

bool SmartComponent::RegisterCustomStateAttributeSlot(std::string_view name)
{
    const std::string slotName(name);
    // The drawable of a state that an attribute name selects, and the definition it names there;
    // null (after logging where due) when the call changes nothing.
    const auto resolve = [this, slotName](Text state, Text attribute,
                                          CvDrawable*& drawable) -> const AttributesMap::AttributeDef*
    {
        CustomState* custom = FindCustomState(state);
        if (custom == nullptr)
        {
            WriteLog("gui", ELogLevel::Error, "Slot ", slotName, ": state '", state,
                     "' not found in component ", GetTitle());
            return nullptr;
        }
        std::string_view rest = attribute;
        drawable = &custom->normal;
        if (rest.substr(0, 6) == "hover-")
        {
            drawable = &custom->hover;
            rest.remove_prefix(6);
        }
        else if (rest.substr(0, 8) == "disable-")
        {
            drawable = &custom->disable;
            rest.remove_prefix(8);
        }
        const AttributesMap::AttributeDef* definition = drawable->GetAttributesMap().FindAttributeDef(rest);
        if (definition == nullptr)
            return nullptr;
        if (HasFlag(definition->flags, AttributeFlags::ReadOnly))
        {
            WriteLog("gui", ELogLevel::Error, "Slot ", slotName, ": attribute '", attribute,
                     "' is read only in component ", GetTitle());
            return nullptr;
        }
        return definition;
    };
    const auto set = [this, slotName, resolve](Text state, Text attribute, const AttributeValue& value)
    {
        CvDrawable* drawable = nullptr;
        const AttributesMap::AttributeDef* definition = resolve(state, attribute, drawable);
        if (definition == nullptr)
            return;
        try
        {
            definition->setter(*drawable, value);
        }
        catch (const std::exception& e)
        {
            LogSlotFailure(slotName, GetTitle(), e);
        }
    };

    if (name == "SetCustomStateAttributeInt")
        RegisterSlot<void(Text, Text, int)>(slotName, e_void_string_string_int,
                                            [set](Text s, Text a, int v)
                                            { set(s, a, AttributeValue(std::int64_t(v))); });
    else if (name == "SetCustomStateAttributeDouble")
        RegisterSlot<void(Text, Text, double)>(slotName, e_void_string_string_double,
                                               [set](Text s, Text a, double v)
                                               { set(s, a, AttributeValue(v)); });
    else if (name == "SetCustomStateAttributeStr")
        RegisterSlot<void(Text, Text, Text)>(slotName, e_void_string_string_string,
                                             [set](Text s, Text a, Text v)
                                             { set(s, a, AttributeValue(std::cref(v))); });
    else if (name == "SetCustomStateAttributeColor")
        RegisterSlot<void(Text, Text, Text)>(slotName, e_void_string_string_string,
                                             [set](Text s, Text a, Text v)
                                             { set(s, a, AttributeValue(ArgbColour(ReadColourText(v)))); });
    else
        return false;
    return true;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
