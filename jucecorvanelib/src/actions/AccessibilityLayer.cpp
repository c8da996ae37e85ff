#include "jucecorvanelib/src/actions/AccessibilityLayer.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

namespace
{

// A search visits each layer a few times at most; a tree whose parent links loop must not hang it.
constexpr int kMaximumSearchSteps = 100000;

int IndexOf(const std::vector<DeclarativeUI::SmartComponent*>& list,
            const DeclarativeUI::SmartComponent* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

AccessibilityLayer::AccessibilityLayer(const std::string& name, AccessibilityLayersManager* manager_,
                                       bool keepFocus_, int indexInParent_, const std::string& parentName_,
                                       std::vector<std::string> componentNames_)
    : ISmartComponentListener(name), manager(manager_), keepFocus(keepFocus_), indexInParent(indexInParent_),
      parentName(parentName_), componentNames(std::move(componentNames_))
{
}

AccessibilityLayer::~AccessibilityLayer()
{
    for (SmartComponent* component : components)
    {
        component->RemoveListener(this);
        component->setWantsKeyboardFocus(false);
        if (component->accessibilityLayer == this)
            component->accessibilityLayer = nullptr;
    }
}

bool AccessibilityLayer::AddComponent(SmartComponent* component, int index)
{
    if (component == nullptr || index < 0 || index > static_cast<int>(components.size()))
        return false;
    if (IndexOf(components, component) >= 0)
        throw CException("[AccessibilityLayer] The component " + component->GetTitle() +
                             " is already a child of " + GetListenerName(),
                         SL_SOURCE_FILE, __LINE__);
    if (currentComponent == index)
        currentComponent = index + 1;
    components.insert(components.begin() + index, component);
    component->accessibilityLayer = this;
    component->AddListener(this);
    component->setWantsKeyboardFocus(true);
    return true;
}

void AccessibilityLayer::EnterOnNextSearch()
{
    enterComponents = true;
    enterLayers = true;
}

bool AccessibilityLayer::AnyComponentShowing() const
{
    return std::any_of(components.begin(), components.end(),
                       [](const SmartComponent* component) { return component->isShowing(); });
}

DeclarativeUI::SmartComponent* AccessibilityLayer::FindNextComponent(bool forward)
{
    const auto edge = [forward](const auto& list) { return forward ? list.front() : list.back(); };
    AccessibilityLayer* layer = this;
    for (int step = 0; step < kMaximumSearchSteps; ++step)
    {
        if (layer->enterComponents && !layer->components.empty())
        {
            layer->enterComponents = false;
            return edge(layer->components);
        }
        if (layer->enterLayers && !layer->nestedLayers.empty())
        {
            layer->enterLayers = false;
            AccessibilityLayer* nested = edge(layer->nestedLayers);
            if (!nested->components.empty())
                return edge(nested->components);
            if (!nested->nestedLayers.empty())
            {
                layer = edge(nested->nestedLayers);
                layer->EnterOnNextSearch();
                continue;
            }
        }
        // A removed component may have left the index past the end.
        const int count = static_cast<int>(layer->components.size());
        const int current = std::clamp(layer->currentComponent, 0, count);
        const int layers = static_cast<int>(layer->nestedLayers.size());
        if (forward)
        {
            if (current + 1 < count)
                return layer->components[static_cast<std::size_t>(current + 1)];
            if (layer->currentLayer + 1 < layers)
            {
                ++layer->currentLayer;
                layer = layer->nestedLayers[static_cast<std::size_t>(layer->currentLayer)];
                layer->EnterOnNextSearch();
                continue;
            }
        }
        else
        {
            if (current > 0)
                return layer->components[static_cast<std::size_t>(current - 1)];
            if (layer->currentLayer > 0 && layer->currentLayer <= layers)
            {
                --layer->currentLayer;
                layer = layer->nestedLayers[static_cast<std::size_t>(layer->currentLayer)];
                layer->EnterOnNextSearch();
                continue;
            }
        }
        if (layer->keepFocus && layer->AnyComponentShowing())
        {
            layer->EnterOnNextSearch();
            continue;
        }
        if (layer->parent != nullptr)
        {
            layer = layer->parent;
            continue;
        }
        return GetFirstOrLastComponent(manager != nullptr ? manager->GetRoot() : nullptr, forward);
    }
    return nullptr;
}

DeclarativeUI::SmartComponent* AccessibilityLayer::GetFirstOrLastComponent(bool forward)
{
    return GetFirstOrLastComponent(this, forward);
}

DeclarativeUI::SmartComponent* AccessibilityLayer::GetFirstOrLastComponent(const AccessibilityLayer* layer,
                                                                           bool forward)
{
    for (int depth = 0; layer != nullptr && depth < kMaximumSearchSteps; ++depth)
    {
        if (!layer->components.empty())
            return forward ? layer->components.front() : layer->components.back();
        if (layer->nestedLayers.empty())
            return nullptr;
        layer = forward ? layer->nestedLayers.front() : layer->nestedLayers.back();
    }
    return nullptr;
}

void AccessibilityLayer::MakeCurrent(SmartComponent* component)
{
    if (const int index = IndexOf(components, component); index >= 0)
        currentComponent = index;
    AccessibilityLayer* layer = this;
    for (int depth = 0; layer->parent != nullptr && depth < kMaximumSearchSteps; ++depth)
    {
        AccessibilityLayer* up = layer->parent;
        const auto& siblings = up->nestedLayers;
        const auto found = std::find(siblings.begin(), siblings.end(), layer);
        if (found == siblings.end())
            break;
        up->currentLayer = static_cast<int>(found - siblings.begin());
        layer = up;
    }
}

DeclarativeUI::IAccessibilityLayersManager* AccessibilityLayer::GetManager() const
{
    return manager;
}

void AccessibilityLayer::onSmartComponentFocusGained(SmartComponent* component)
{
    MakeCurrent(component);
}

void AccessibilityLayer::onSmartComponentDeleted(SmartComponent* component)
{
    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && (focused == component || component->isParentOf(focused)))
        component->keyPressed(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys(), 0));
    component->setWantsKeyboardFocus(false);
    if (component->accessibilityLayer == this)
        component->accessibilityLayer = nullptr;
    const int index = IndexOf(components, component);
    if (index < 0)
        return;
    components.erase(components.begin() + index);
    // The index keeps pointing at the component that held the position.
    if (index < currentComponent)
        --currentComponent;
    currentComponent = std::clamp(currentComponent, 0, static_cast<int>(components.size()));
}

} // namespace Corvane::JuceCorvaneLib
