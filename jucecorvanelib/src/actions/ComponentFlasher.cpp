#include "jucecorvanelib/src/actions/ComponentFlasher.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ActionFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::AttributeKind;
using DeclarativeUI::AttributeValue;

namespace
{

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::string Resolved(DeclarativeUI::SShared& shared, const xml_tools::Node& node, const char* name)
{
    const xml_tools::Attribute* attribute = node.first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name);
    return DeclarativeUI::ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
}

float Strength(std::uint32_t argb)
{
    return static_cast<float>(argb >> 24) / 255.0f;
}

} // namespace

ComponentFlasher::ComponentFlasher(const std::string& name, const ComponentFlasherAttributes& attributes)
    : ISmartComponentListener(name), ComponentFlasherAttributes(attributes)
{
    colour |= kOpaque;
    RegisterSlot<void()>("FinishFlash", DeclarativeUI::e_void_void, [this] { FinishFlash(); });
    RegisterSlot<void()>("FlashComponents", DeclarativeUI::e_void_void, [this] { StartFlash(); });
    RegisterSlot<void(int)>("FlashComponentsInt", DeclarativeUI::e_void_int, [this](int) { StartFlash(); });
}

ComponentFlasher::~ComponentFlasher()
{
    stopTimer();
    for (const auto& [component, entry] : entries)
        component->RemoveListener(this);
}

ComponentFlasherAttributes ComponentFlasher::StepsFor(int refreshRate, unsigned int fadeInMs,
                                                      unsigned int holdMs, unsigned int fadeOutMs)
{
    ComponentFlasherAttributes attributes;
    const auto rate = static_cast<std::uint32_t>(refreshRate);
    attributes.refreshRate = refreshRate;
    attributes.fadeInSteps = fadeInMs * rate / 1000u;
    attributes.holdSteps = rate * holdMs / 1000u;
    attributes.fadeOutSteps = rate * fadeOutMs < 1000u ? 1u : rate * fadeOutMs / 1000u;
    return attributes;
}

std::unique_ptr<ComponentFlasher> ComponentFlasher::Create(const DeclarativeUI::ActionRequest& request)
{
    DeclarativeUI::SShared& shared = request.shared;
    const xml_tools::Node& node = request.node;
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    const int rate = XMLUtils::GetEvaluatedAttribute<int>("refresh-rate", &node, style, 20, constants);
    // The timer's interval is 1000 / rate.
    if (rate <= 0)
        throw CException("[ComponentFlasher] The refresh-rate of component-flasher " + request.title +
                             " must be positive, not " + std::to_string(rate),
                         SL_SOURCE_FILE, __LINE__);
    ComponentFlasherAttributes attributes =
        StepsFor(rate, XMLUtils::GetEvaluatedAttribute<unsigned int>("fade-in", &node, style, 0u, constants),
                 XMLUtils::GetEvaluatedAttribute<unsigned int>("hold", &node, style, 0u, constants),
                 XMLUtils::GetEvaluatedAttribute<unsigned int>("fade-out", &node, style, 1000u, constants));
    if (const auto flash = CvColour::GetOptionalColourAttribute("flash-color", &node, style, shared))
    {
        attributes.alpha = Strength(flash->getARGB());
        attributes.colour = flash->getARGB() | kOpaque;
    }
    // A "${NAME}" value names a numeric constant.
    if (const auto* refresh = XMLUtils::GetAttribute("refresh-comp-color-on-flash", &node, style))
        attributes.refreshSavedOnFlash = XMLUtils::StringToBoolWithMacro(
            {refresh->value(), refresh->value_size()}, {node.name(), node.name_size()},
            "refresh-comp-color-on-flash", constants);

    auto flasher = std::make_unique<ComponentFlasher>(request.title, attributes);
    for (const xml_tools::Node* child = node.first_node("smartcomponent"); child != nullptr;
         child = child->next_sibling("smartcomponent"))
    {
        const std::string title = Resolved(shared, *child, "title");
        const std::string attribute = Resolved(shared, *child, "flash-type");
        const auto found = shared.namedComponents.find(title);
        if (found == shared.namedComponents.end() || found->second == nullptr)
            throw CException("[ComponentFlasher] Unknown component " + title, SL_SOURCE_FILE, __LINE__);
        SmartComponent* component = found->second;
        const auto* definition = component->GetAttributesMap().FindAttributeDef(attribute);
        if (definition == nullptr)
            throw CException("[ComponentFlasher] Unknown flash-type in component-flasher " + request.title +
                                 ": " + attribute,
                             SL_SOURCE_FILE, __LINE__);
        if (definition->kind != AttributeKind::Colour || !definition->setter || !definition->getter ||
            HasFlag(definition->flags, DeclarativeUI::AttributeFlags::ReadOnly))
            throw CException("[ComponentFlasher] Attribute " + attribute + " for SmartComponent " + title +
                                 " is not a color or is read only",
                             SL_SOURCE_FILE, __LINE__);
        const auto own = CvColour::GetOptionalColourAttribute("flash-color", child, nullptr, shared);
        flasher->AddComponent(component, attribute, own ? own->getARGB() : kNoColour);
    }
    return flasher;
}

std::uint32_t ComponentFlasher::ReadColour(const SmartComponent& component, const std::string& attribute)
{
    return component.GetAttributesMap().GetAttributeDef(attribute).getter(component).ToColour().argb;
}

void ComponentFlasher::ApplyColour(const std::string& attribute, SmartComponent* component,
                                   std::uint32_t argb)
{
    component->GetAttributesMap().GetAttributeDef(attribute).setter(*component,
                                                                    AttributeValue(juce::Colour(argb)));
    component->repaint();
}

void ComponentFlasher::AddComponent(SmartComponent* component, const std::string& attribute,
                                    std::uint32_t argb)
{
    if (component == nullptr)
        return;
    FlashEntry entry;
    entry.attribute = attribute;
    if (argb == kNoColour)
    {
        entry.flashColour = colour;
        entry.flashAlpha = alpha;
    }
    else
    {
        entry.flashAlpha = Strength(argb);
        entry.flashColour = argb | kOpaque;
    }
    entry.saved = ReadColour(*component, attribute);
    entry.current = entry.saved;
    entries[component] = entry;
    component->AddListener(this);
}

float ComponentFlasher::Proportion(const FlashEntry& entry) const
{
    switch (phase)
    {
    case 0:
        return fadeInSteps == 0
                   ? 0.0f
                   : entry.flashAlpha * static_cast<float>(step) / static_cast<float>(fadeInSteps);
    case 1:
        return entry.flashAlpha;
    default:
        return fadeOutSteps == 0
                   ? 0.0f
                   : entry.flashAlpha * static_cast<float>(step) / static_cast<float>(fadeOutSteps);
    }
}

std::uint32_t ComponentFlasher::Tinted(const FlashEntry& entry) const
{
    return juce::Colour(entry.saved)
        .interpolatedWith(juce::Colour(entry.flashColour), Proportion(entry))
        .getARGB();
}

void ComponentFlasher::RestoreActive()
{
    for (auto& [component, entry] : entries)
    {
        if (entry.active)
            ApplyColour(entry.attribute, component, entry.saved);
        entry.active = false;
    }
}

void ComponentFlasher::StartPhase()
{
    step = 0;
    if (fadeInSteps != 0)
        phase = 0;
    else if (holdSteps != 0)
        phase = 1;
    else
    {
        phase = 2;
        step = static_cast<int>(fadeOutSteps);
    }
}

void ComponentFlasher::Flash(SmartComponent* component, FlashEntry& entry, bool reread)
{
    if (reread)
        entry.saved = ReadColour(*component, entry.attribute);
    entry.current = Tinted(entry);
    ApplyColour(entry.attribute, component, entry.current);
    entry.active = true;
}

void ComponentFlasher::StartFlash()
{
    stopTimer();
    RestoreActive();
    StartPhase();
    for (auto& [component, entry] : entries)
        Flash(component, entry, refreshSavedOnFlash);
    startTimer(static_cast<int>(1000.0f / static_cast<float>(refreshRate)));
}

void ComponentFlasher::FlashComponent(SmartComponent* component)
{
    const auto found = entries.find(component);
    if (found == entries.end())
        return;
    stopTimer();
    RestoreActive();
    StartPhase();
    Flash(component, found->second, true);
    startTimer(static_cast<int>(1000.0f / static_cast<float>(refreshRate)));
}

void ComponentFlasher::FinishFlash()
{
    stopTimer();
    step = 0;
    RestoreActive();
}

void ComponentFlasher::timerCallback()
{
    bool toFadeOut = false;
    if (phase == 0)
    {
        if (step < static_cast<int>(fadeInSteps))
            ++step;
        else if (holdSteps != 0)
        {
            phase = 1;
            step = 1;
        }
        else
            toFadeOut = true;
    }
    else if (phase == 1)
    {
        if (step < static_cast<int>(holdSteps))
            ++step;
        else
            toFadeOut = true;
    }
    else
    {
        if (step == 0)
        {
            stopTimer();
            return;
        }
        --step;
    }
    if (toFadeOut)
    {
        phase = 2;
        step = static_cast<int>(fadeOutSteps);
        if (step == 0)
        {
            stopTimer();
            return;
        }
        --step;
    }
    for (auto& [component, entry] : entries)
    {
        if (!entry.active)
            continue;
        if (ReadColour(*component, entry.attribute) != entry.current)
        {
            // Another writer set the colour: it stays.
            entry.active = false;
            continue;
        }
        entry.current = Tinted(entry);
        ApplyColour(entry.attribute, component, entry.current);
        if (phase == 2 && step == 0)
            entry.active = false;
    }
}

void ComponentFlasher::onSmartComponentDeleted(SmartComponent* component)
{
    entries.erase(component);
}

} // namespace Corvane::JuceCorvaneLib
