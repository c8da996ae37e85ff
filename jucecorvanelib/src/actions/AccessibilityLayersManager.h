#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayersManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SShared;
class SmartComponent;
} // namespace DeclarativeUI

class AccessibilityLayer;

// Turns the "accessibilitylayer" elements of a layout into the tree of keyboard-navigation layers
// rooted at "Main Layer", gives components their accessibility texts, and keeps the view's key
// shortcuts that move the focus straight to a component.
class AccessibilityLayersManager : public DeclarativeUI::IAccessibilityLayersManager
{
public:
    static constexpr int kCmd = 8;

    // What the layout declared for one layer, merged per name.
    struct LayerDescription
    {
        std::string name;
        std::vector<std::string> componentNames;
        std::string parentName;
        int indexInParent = 0;
        bool keepFocus = false;
    };

    struct ShortcutEntry
    {
        std::string text;
        // Cleared by JUCE when the component goes away before the view.
        juce::Component::SafePointer<DeclarativeUI::SmartComponent> component;
        int modifiers = 0;
        int key = 0;
    };

    AccessibilityLayersManager();
    ~AccessibilityLayersManager() override;

    // Reads one "accessibilitylayer" element and the layers nested in it.
    void LoadAttributes(const xml_tools::Node& node, const std::string& name, DeclarativeUI::SShared& shared,
                        const std::string& parentName, int indexInParent);
    // Creates and links the layers; they are registered in, and owned by, the build's listener table.
    void BuildLayers(DeclarativeUI::SShared& shared);
    // Drops the layers from the build's listener table (which destroys them).
    void RemoveLayers(DeclarativeUI::SShared& shared);

    std::string ShortcutToString(int modifierFlags, int keyCode) const override;
    DeclarativeUI::SmartComponent* FindShortcutComponent(const std::string& shortcut) const override;
    DeclarativeUI::IAccessibilityLayer* GetRootLayer() const override;
    AccessibilityLayer* GetRoot() const { return rootLayer; }

    static void ParseShortcut(ShortcutEntry& entry);
    static std::string NormalizeShortcutText(const std::string& text);

    const std::map<std::string, LayerDescription>& GetDescriptions() const { return descriptions; }
    const std::map<std::string, AccessibilityLayer*>& GetLayers() const { return layers; }
    const std::unordered_map<std::string, ShortcutEntry>& GetShortcuts() const { return shortcuts; }
    const std::string& GetRootName() const { return rootName; }

private:
    void RegisterShortcut(DeclarativeUI::SmartComponent& component, const std::string& shortcut);
    void ReadComponentNode(const xml_tools::Node& node, DeclarativeUI::SShared& shared,
                           LayerDescription& layer);

    std::map<std::string, AccessibilityLayer*> layers;
    std::map<std::string, LayerDescription> descriptions;
    AccessibilityLayer* rootLayer = nullptr;
    std::string rootName = "Main Layer";
    std::unordered_map<std::string, ShortcutEntry> shortcuts;
};

} // namespace Corvane::JuceCorvaneLib
