#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/actions/AccessibilityLayer.h"

#include "logging/Log.h"
#include <memory>

#include <algorithm>
#include <cctype>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

namespace
{

std::string_view NameOf(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

// The attribute's text with constants substituted and "Tr{" translated; empty when absent.
std::string Text(DeclarativeUI::SShared& shared, const xml_tools::Node& node, const char* name)
{
    const xml_tools::Attribute* attribute = node.first_attribute(name);
    if (attribute == nullptr)
        return {};
    return DeclarativeUI::ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
}

std::string RequiredText(DeclarativeUI::SShared& shared, const xml_tools::Node& node, const char* name)
{
    xml_tools::require_attribute(node.first_attribute(name), SL_SOURCE_FILE, __LINE__, name);
    return Text(shared, node, name);
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

AccessibilityLayersManager::AccessibilityLayersManager() = default;

AccessibilityLayersManager::~AccessibilityLayersManager() = default;

void AccessibilityLayersManager::LoadAttributes(const xml_tools::Node& node, const std::string& name,
                                                DeclarativeUI::SShared& shared, const std::string& parentName,
                                                int indexInParent)
{
    LayerDescription layer{name, {}, parentName, indexInParent, false};
    if (const xml_tools::Attribute* keep = node.first_attribute("keep-focus"))
        layer.keepFocus = XMLUtils::StringToBoolWithMacro({keep->value(), keep->value_size()}, NameOf(node),
                                                          "keep-focus", shared.numericConstants);
    int nested = 0;
    DeclarativeUI::ExpandControlNodesWithCallback(
        &node, shared,
        [&](xml_tools::Node* child)
        {
            const std::string_view tag = NameOf(*child);
            if (tag == "accessibilitylayer")
            {
                LoadAttributes(*child, RequiredText(shared, *child, "title"), shared, name, nested);
                ++nested;
            }
            else if (tag == "smartcomponent")
                ReadComponentNode(*child, shared, layer);
            else
                throw CException("[AccessibilityLayersManager] Unknown node " + std::string(tag) + " ",
                                 SL_SOURCE_FILE, __LINE__);
        },
        DeclarativeUI::RegisterLoopMacros);

    const auto [found, inserted] = descriptions.try_emplace(name, layer);
    if (inserted)
        return;
    // One layer may be declared with its content at top level and attached inside another, in
    // either order.
    LayerDescription& existing = found->second;
    if (!parentName.empty())
    {
        existing.parentName = parentName;
        existing.indexInParent = indexInParent;
        return;
    }
    existing.componentNames = std::move(layer.componentNames);
    existing.name = name;
    existing.keepFocus = existing.keepFocus || layer.keepFocus;
}

void AccessibilityLayersManager::ReadComponentNode(const xml_tools::Node& node,
                                                   DeclarativeUI::SShared& shared, LayerDescription& layer)
{
    const std::string title = RequiredText(shared, node, "title");
    layer.componentNames.push_back(title);
    const auto found = shared.namedComponents.find(title);
    if (found == shared.namedComponents.end() || found->second == nullptr)
        return;
    SmartComponent& component = *found->second;
    std::string help = Text(shared, node, "help");
    if (node.first_attribute("shortcut") != nullptr)
    {
        const std::string shortcut = Text(shared, node, "shortcut");
        RegisterShortcut(component, shortcut);
        help = "Shortcut: " + shortcut + " . " + help;
    }
    component.SetAccessibilityTexts(Text(shared, node, "name"), Text(shared, node, "description"), help,
                                    false);
}

std::string AccessibilityLayersManager::NormalizeShortcutText(const std::string& text)
{
    std::string normalized = text;
    if (!normalized.empty())
        normalized.back() = Lower(normalized.back());
    return normalized;
}

void AccessibilityLayersManager::ParseShortcut(ShortcutEntry& entry)
{
    int flags = 0;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = entry.text.find('+', start);
        const std::string token =
            entry.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (token == "Shift")
            flags |= kShift;
        else if (token == "Ctrl")
            flags |= kCtrl;
        else if (token == "Alt")
            flags |= kAlt;
        else if (token == "Cmd" || token == "Command")
            flags |= kCmd;
        else if (token.size() == 1)
            entry.key = Lower(token[0]);
        else
        {
            WriteLog("common", ELogLevel::Warning, token, " : invalid token while parsing ", entry.text,
                     " as a shorcut string");
            entry.modifiers = 0;
            return;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    entry.modifiers = flags;
}

void AccessibilityLayersManager::RegisterShortcut(SmartComponent& component, const std::string& shortcut)
{
    ShortcutEntry entry;
    entry.text = shortcut;
    entry.component = &component;
    ParseShortcut(entry);
    if (!shortcuts.try_emplace(NormalizeShortcutText(shortcut), std::move(entry)).second)
        throw CException("[AccessibilityLayersManager] The shortcut " + shortcut + " is already used ",
                         SL_SOURCE_FILE, __LINE__);
}

std::string AccessibilityLayersManager::ShortcutToString(int modifierFlags, int keyCode) const
{
    if (keyCode <= 0)
    {
        WriteLog("common", ELogLevel::Warning, keyCode,
                 " : Invalid key code, cannot create a shortcut string");
        return {};
    }
    std::string text;
    if ((modifierFlags & kCtrl) != 0)
        text += "Ctrl+";
    if ((modifierFlags & kShift) != 0)
        text += "Shift+";
    if ((modifierFlags & kAlt) != 0)
        text += "Alt+";
    text += Lower(static_cast<char>(keyCode & 0xFF));
    return text;
}

DeclarativeUI::SmartComponent*
AccessibilityLayersManager::FindShortcutComponent(const std::string& shortcut) const
{
    const auto found = shortcuts.find(shortcut);
    return found == shortcuts.end() ? nullptr : found->second.component.getComponent();
}

DeclarativeUI::IAccessibilityLayer* AccessibilityLayersManager::GetRootLayer() const
{
    return rootLayer;
}

void AccessibilityLayersManager::BuildLayers(DeclarativeUI::SShared& shared)
{
    for (const auto& [name, description] : descriptions)
    {
        if (description.parentName.empty() && name != rootName)
            continue;
        auto layer =
            std::make_unique<AccessibilityLayer>(name, this, description.keepFocus, description.indexInParent,
                                                 description.parentName, description.componentNames);
        if (layers.count(name) != 0)
            throw CException("[AccessibilityLayersManager] The name " + name +
                                 " is already taken by an other layer ",
                             SL_SOURCE_FILE, __LINE__);
        // A layer that cannot be registered would not be owned: the layout is refused instead.
        if (shared.componentListeners.count(name) != 0)
            throw CException("ComponentListener " + name + " already found.", SL_SOURCE_FILE, __LINE__);
        layers[name] = layer.get();
        shared.componentListeners[name] = std::move(layer);
    }
    std::map<AccessibilityLayer*, std::vector<AccessibilityLayer*>> children;
    for (const auto& [name, layer] : layers)
    {
        int added = 0;
        for (const std::string& componentName : layer->GetComponentNames())
        {
            SmartComponent* component = nullptr;
            if (const auto found = shared.namedComponents.find(componentName);
                found != shared.namedComponents.end())
                component = found->second;
            if (component == nullptr && shared.rootComponent != nullptr &&
                shared.rootComponent->GetTitle() == componentName)
                component = shared.rootComponent;
            if (component == nullptr)
                throw CException("[AccessibilityLayer] The component " + componentName +
                                     ", child of the accessibility layer " + name + " has not been found.",
                                 SL_SOURCE_FILE, __LINE__);
            if (layer->AddComponent(component, added))
                ++added;
        }
        if (!layer->GetParentName().empty())
        {
            if (const auto parent = layers.find(layer->GetParentName()); parent != layers.end())
            {
                layer->SetParent(parent->second);
                children[parent->second].push_back(layer);
            }
        }
        else if (name == rootName)
            rootLayer = layer;
    }
    for (auto& [parent, nested] : children)
    {
        std::stable_sort(nested.begin(), nested.end(),
                         [](const AccessibilityLayer* a, const AccessibilityLayer* b)
                         { return a->GetIndexInParent() < b->GetIndexInParent(); });
        parent->SetNestedLayers(nested);
    }
}

void AccessibilityLayersManager::RemoveLayers(DeclarativeUI::SShared& shared)
{
    for (const auto& [name, layer] : layers)
    {
        const auto found = shared.componentListeners.find(name);
        if (found != shared.componentListeners.end() && found->second.get() == layer)
            shared.componentListeners.erase(found);
    }
    layers.clear();
    rootLayer = nullptr;
}

} // namespace Corvane::JuceCorvaneLib
