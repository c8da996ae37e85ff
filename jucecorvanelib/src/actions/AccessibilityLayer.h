#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class AccessibilityLayersManager;

// One node of a view's keyboard-navigation tree: an ordered list of components and of nested
// layers through which Tab and Shift+Tab move the focus, entering nested layers and leaving to the
// parent (or wrapping around inside a layer that keeps the focus).
class AccessibilityLayer : public DeclarativeUI::ISmartComponentListener,
                           public DeclarativeUI::IAccessibilityLayer
{
public:
    using SmartComponent = DeclarativeUI::SmartComponent;

    AccessibilityLayer(const std::string& name, AccessibilityLayersManager* manager, bool keepFocus,
                       int indexInParent, const std::string& parentName,
                       std::vector<std::string> componentNames);
    ~AccessibilityLayer() override;

    // Inserts a component into the order; false for a null component or an index outside
    // 0 … number of components. Throws CException when the component is already in the layer.
    bool AddComponent(SmartComponent* component, int index);

    SmartComponent* FindNextComponent(bool forward) override;
    SmartComponent* GetFirstOrLastComponent(bool forward) override;
    // The first (forward) or last component of a layer, descending into its nested layers; null for
    // a null layer or one with neither.
    static SmartComponent* GetFirstOrLastComponent(const AccessibilityLayer* layer, bool forward);
    void MakeCurrent(SmartComponent* component) override;
    DeclarativeUI::IAccessibilityLayersManager* GetManager() const override;

    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentFocusGained(SmartComponent* component) override;
    void onSmartComponentDeleted(SmartComponent* component) override;

    void SetParent(AccessibilityLayer* layer) { parent = layer; }
    AccessibilityLayer* GetParent() const { return parent; }
    void SetNestedLayers(std::vector<AccessibilityLayer*> layers) { nestedLayers = std::move(layers); }
    const std::vector<AccessibilityLayer*>& GetNestedLayers() const { return nestedLayers; }
    const std::vector<SmartComponent*>& GetComponents() const { return components; }
    const std::vector<std::string>& GetComponentNames() const { return componentNames; }
    const std::string& GetParentName() const { return parentName; }
    int GetIndexInParent() const { return indexInParent; }
    bool KeepsFocus() const { return keepFocus; }
    int GetCurrentComponent() const { return currentComponent; }
    int GetCurrentLayer() const { return currentLayer; }

private:
    bool AnyComponentShowing() const;
    void EnterOnNextSearch();

    AccessibilityLayersManager* manager = nullptr;
    std::vector<SmartComponent*> components;
    std::vector<AccessibilityLayer*> nestedLayers;
    bool keepFocus = false;
    int indexInParent = 0;
    std::string parentName;
    std::vector<std::string> componentNames;
    AccessibilityLayer* parent = nullptr;
    int currentLayer = 0;
    int currentComponent = 0;
    bool enterComponents = false;
    bool enterLayers = false;
};

} // namespace Corvane::JuceCorvaneLib
