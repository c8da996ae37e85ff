// The "actions" element of a layout: action objects created by tag and registered by title,
// "connect" and "multi_connect" wiring, discrete converters and tabbed groups.

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IDiscreteConverter.h"
#include "jucecorvanelib/src/DeclarativeUI/ITabbedGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalInfo.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// Components a hosted build does not have; connections from them are left out.
constexpr std::array<std::string_view, 5> kHostedExcludedSources = {
    "Tutorial", "ProjectSavePopup", "Toolbar_Preset_Lib", "Smart_preset_browser",
    "Toolbar_MidiConfig_AssignOn"};

bool IsHostedExcludedSource(std::string_view name)
{
    for (std::string_view excluded : kHostedExcludedSources)
    {
        if (excluded == name)
            return true;
    }
    return false;
}

std::string_view NameOf(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

std::int64_t NowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Resolved(SShared& shared, const xml_tools::Attribute* attribute)
{
    return ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
}

std::string RequiredResolved(SShared& shared, const xml_tools::Node* node, const char* name)
{
    const xml_tools::Attribute* attribute = node->first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name);
    return Resolved(shared, attribute);
}

bool OptionalBool(SShared& shared, const xml_tools::Node* node, const char* name, bool defaultValue)
{
    const xml_tools::Attribute* attribute = node->first_attribute(name);
    if (attribute == nullptr)
        return defaultValue;
    return XMLUtils::StringToBoolWithMacro(Resolved(shared, attribute), NameOf(*node), name,
                                           shared.numericConstants);
}

bool Connect(Signals& source, Slots& target, const std::string& signal, const std::string& slot)
{
    return SignalConnector(source, target).CheckConnection(signal, slot);
}

bool IsTabbedGroupTag(std::string_view tag)
{
    return tag == "tabbed_group" || tag == "resizable_tabbed_group" || tag == "sliding_tabbed_group";
}

} // namespace

std::unique_ptr<ISmartComponentListener> UIBuilder::CreateCustomAction(const xml_tools::Node*,
                                                                       const std::string&)
{
    return nullptr;
}

bool UIBuilder::BuildActionsNode(const xml_tools::Node* node)
{
    layoutActions.clear();
    ExpandControlNodesWithCallback(
        node, shared, [this](xml_tools::Node* element) { BuildAction(element); }, RegisterLoopMacros);
    return true;
}

void UIBuilder::BuildAction(const xml_tools::Node* element)
{
    std::string tag(NameOf(*element));
    if (tag == "actions")
    {
        BuildActionsNode(element);
        return;
    }
    if (shared.recordUsedComponents)
        shared.usedComponents.insert(tag);
    const std::int64_t started = NowMicroseconds();
    if (shared.hosted && instrumentResourcesPath == slidingTabsFallbackProduct &&
        tag == "sliding_tabbed_group")
        tag = "tabbed_group";

    if (tag == "multi_connect")
        BuildMultiConnect(element);
    else if (tag == "connect")
        BuildConnect(element);
    else
    {
        const std::string title = RequiredResolved(shared, element, "title");
        WriteLog("gui", ELogLevel::Notice, "[XML] Add actions ", tag, " (", title, ")");
        const ActionCreator* creator = actionFactory.Find(tag);
        if (tag == "accessibilitylayer")
        {
            // The layers manager registers the layers it loads itself.
            if (creator == nullptr)
                throw CException("Actions - Node not existing " + tag + " title = " + title, SL_SOURCE_FILE,
                                 __LINE__);
            (*creator)(ActionRequest{*element, title, shared, this});
            return;
        }
        std::unique_ptr<ISmartComponentListener> action;
        if (tag == "discrete_param_converter" || tag == "discrete_signal_converter" ||
            tag == "discrete_constant_converter")
            action = BuildDiscreteConverter(element, title, tag == "discrete_param_converter");
        else if (creator != nullptr)
            action = (*creator)(ActionRequest{*element, title, shared, this});
        else
            action = CreateCustomAction(element, title);
        if (IsTabbedGroupTag(tag))
            BuildTabbedGroupActions(action.get(), element, title);
        if (tag == "layout" || tag == "animated-layout")
        {
            if (action)
                layoutActions.push_back(action.get());
        }
        if (tag == "tuto_action")
        {
            tutorialAction = action.get();
            if (!action)
                return;
        }
        if (!action)
            throw CException("Actions - Node not existing " + tag + " title = " + title, SL_SOURCE_FILE,
                             __LINE__);
        if (shared.namedComponents.contains(title))
            throw CException("Name already used for component " + title + ".", SL_SOURCE_FILE, __LINE__);
        if (!shared.componentListeners.try_emplace(title, std::move(action)).second)
            throw CException("ComponentListener " + title + " already found.", SL_SOURCE_FILE, __LINE__);
    }
    std::int32_t& total = nodeBuildTimes[1][tag];
    total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) +
                                      static_cast<std::uint32_t>(NowMicroseconds() - started));
}

void UIBuilder::BuildConnect(const xml_tools::Node* element)
{
    if (shared.hosted)
    {
        if (const xml_tools::Attribute* raw = element->first_attribute("src");
            raw != nullptr && IsHostedExcludedSource({raw->value(), raw->value_size()}))
            return;
    }
    std::string signal, sourceName;
    Signals* source = XMLUtils::ReadConnectorSrc(shared, element, signal, sourceName);
    // Without a source there is nothing to connect: an element error, never a missing source used.
    if (source == nullptr)
        throw CException("connect: needs attributes signal and src.", SL_SOURCE_FILE, __LINE__);
    const std::string slot = RequiredResolved(shared, element, "slot");
    const std::string destination = RequiredResolved(shared, element, "dest");
    const bool subname = OptionalBool(shared, element, "subname", false);
    const auto failure = [&](const std::string& target)
    {
        return CException("Cannot connect signal " + signal + " from component  (" + sourceName +
                              ") to slot " + slot + " for component (" + target + ")",
                          SL_SOURCE_FILE, __LINE__);
    };
    if (!subname && destination != "*")
    {
        if (!Connect(*source, *shared.FindSlots(destination), signal, slot))
            throw failure(destination);
        return;
    }
    const bool all = destination == "*" || destination.empty();
    const auto selected = [&](const std::string& name)
    { return all || name.find(destination) != std::string::npos; };
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component != nullptr && selected(name) && !Connect(*source, *component, signal, slot))
            throw failure(name);
    }
    for (const auto& [name, listener] : shared.componentListeners)
    {
        auto* slots = dynamic_cast<Slots*>(listener.get());
        SignalInfo info;
        if (slots != nullptr && selected(name) && slots->GetSlot(slot, info))
            Connect(*source, *slots, signal, slot);
    }
}

void UIBuilder::BuildMultiConnect(const xml_tools::Node* element)
{
    const std::string signal = RequiredResolved(shared, element, "signal");
    const std::string slot = RequiredResolved(shared, element, "slot");
    const bool selfConnection = OptionalBool(shared, element, "self_connection", true);
    std::vector<std::string> sources, destinations;
    for (const xml_tools::Node* child = element->first_node(); child != nullptr;
         child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view kind = NameOf(*child);
        const xml_tools::Attribute* name = child->first_attribute("name");
        if ((kind != "src" && kind != "dest") || name == nullptr)
            throw CException("[multi_connect] Unknown node " + std::string(kind) +
                                 ", or missing name attribute",
                             SL_SOURCE_FILE, __LINE__);
        (kind == "src" ? sources : destinations).push_back(Resolved(shared, name));
    }
    if (sources.empty() || destinations.empty())
        throw CException("[multi_connect] Missing sources or destinations", SL_SOURCE_FILE, __LINE__);
    for (const std::string& sourceName : sources)
    {
        for (const std::string& destination : destinations)
        {
            if (!selfConnection && sourceName == destination)
                continue;
            Signals* source = nullptr;
            if (const auto component = shared.namedComponents.find(sourceName);
                component != shared.namedComponents.end())
                source = component->second;
            else if (const auto action = shared.componentListeners.find(sourceName);
                     action != shared.componentListeners.end())
                source = dynamic_cast<Signals*>(action->second.get());
            if (shared.hosted && IsHostedExcludedSource(sourceName))
                return;
            if (source == nullptr)
                throw CException("[multi_connect] Connector src (" + sourceName +
                                     ") not found on component or listener",
                                 SL_SOURCE_FILE, __LINE__);
            if (!Connect(*source, *shared.FindSlots(destination), signal, slot))
                throw CException("[multi_connect] Cannot connect signal " + signal + " from component  (" +
                                     sourceName + ") to slot " + slot + " for component (" + destination +
                                     ")",
                                 SL_SOURCE_FILE, __LINE__);
        }
    }
}

std::unique_ptr<ISmartComponentListener>
UIBuilder::BuildDiscreteConverter(const xml_tools::Node* element, const std::string& title, bool param)
{
    // The converter families register the three tags; the parameter-bound one answers the flag.
    const std::string tag =
        param ? "discrete_param_converter"
              : (NameOf(*element) == "discrete_constant_converter" ? "discrete_constant_converter"
                                                                   : "discrete_signal_converter");
    const ActionCreator* creator = actionFactory.Find(tag);
    std::unique_ptr<ISmartComponentListener> converter =
        creator != nullptr ? (*creator)(ActionRequest{*element, title, shared, this}) : nullptr;
    auto* connecting = dynamic_cast<IDiscreteConverter*>(converter.get());
    if (connecting == nullptr)
        return nullptr;

    std::string signal, sourceName;
    if (Signals* source = XMLUtils::ReadConnectorSrc(shared, element, signal, sourceName);
        source != nullptr && !connecting->ConnectSource(*source, signal))
        throw CException("Cannot connect signal " + signal + " from component (" + sourceName +
                             ") to discrete converter (" + title + ")",
                         SL_SOURCE_FILE, __LINE__);
    std::string slot, destinationName;
    if (Slots* destination = XMLUtils::ReadConnectorDest(shared, element, slot, destinationName);
        destination != nullptr && !connecting->ConnectDestination(*destination, slot))
        throw CException("Cannot connect discrete converter (" + title + ") to slot " + slot +
                             " for component (" + destinationName + ")",
                         SL_SOURCE_FILE, __LINE__);
    return converter;
}

void UIBuilder::BuildTabbedGroupActions(ISmartComponentListener* listener, const xml_tools::Node* element,
                                        const std::string& title)
{
    auto* group = dynamic_cast<ITabbedGroup*>(listener);
    if (group == nullptr)
        return;
    const xml_tools::Node* defaultTab = element->first_node("default");
    ExpandControlNodes(
        element, shared, "controller", 10,
        [&](xml_tools::Node* controller) { AddTabController(*group, controller, title); }, 0);
    if (defaultTab != nullptr)
    {
        if (const xml_tools::Attribute* named = defaultTab->first_attribute("component"))
        {
            SmartComponent* component = GetComponentFromAttribute(named, "component", title, true);
            const int tabs = group->GetTabCount();
            if (tabs == 1)
                group->SetSingleTabOpen(component != group->GetOffComponent());
            else if (tabs >= 2 && group->IsActiveOnShow())
            {
                for (int index = 0; index < tabs; ++index)
                {
                    if (group->TabContains(index, component))
                        group->SelectTab(index, false);
                }
            }
            if (shared.checkOption)
                group->CheckConsistency();
            return;
        }
        const xml_tools::Attribute* index = defaultTab->first_attribute("idx");
        const int tab =
            index == nullptr ? -1 : std::atoi(std::string(index->value(), index->value_size()).c_str());
        if (group->IsActiveOnShow())
            group->SelectTab(tab, false);
    }
    if (shared.checkOption)
        group->CheckConsistency();
}

void UIBuilder::AddTabController(ITabbedGroup& group, const xml_tools::Node* element,
                                 const std::string& title)
{
    SmartComponent* controller =
        GetComponentFromAttribute(element->first_attribute("control"), "control", title, false);
    if (controller != nullptr && !group.AcceptsController(*controller))
        throw CException("Controller (" + controller->GetTitle() + ") on group " + title +
                             " should be a ButtonBase object (button, ibutton)",
                         SL_SOURCE_FILE, __LINE__);
    std::vector<SmartComponent*> components;
    for (const xml_tools::Attribute* names = element->first_attribute("component"); names != nullptr;
         names = names->next_attribute("component"))
    {
        const std::string text = Resolved(shared, names);
        if (text.empty())
            continue;
        std::size_t start = 0;
        while (true)
        {
            const std::size_t comma = text.find(',', start);
            const std::string name =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            components.push_back(GetRequiredComponent(shared, name, title, ""));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    SmartComponent* off =
        GetComponentFromAttribute(element->first_attribute("component_off"), "component_off", title, false);
    group.AddConnection(controller, std::move(components), off);
}

SmartComponent* UIBuilder::GetComponentFromAttribute(const xml_tools::Attribute* attribute,
                                                     const char* attributeName, const std::string& context,
                                                     bool required)
{
    if (required)
        xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, attributeName);
    if (attribute == nullptr)
        return nullptr;
    const std::string name = Resolved(shared, attribute);
    const auto found = shared.namedComponents.find(name);
    if (found == shared.namedComponents.end())
        throw CException("Widget (" + name + ") not found on node " + context, SL_SOURCE_FILE, __LINE__);
    return found->second;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
