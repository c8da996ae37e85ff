#pragma once

#include <string>
#include <unordered_set>

namespace juce
{
class MouseEvent;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SmartComponent;
class SmartComponentListeners;

// Observer of smart components: clicks, mouse, focus, keys, size, position,
// visibility, text and toggle changes, destruction. Every notification does
// nothing by default. The listener remembers the components it is registered
// with, so that either side may be destroyed first.
class ISmartComponentListener
{
public:
    explicit ISmartComponentListener(const std::string& name);
    virtual ~ISmartComponentListener();
    ISmartComponentListener(const ISmartComponentListener&) = delete;
    ISmartComponentListener& operator=(const ISmartComponentListener&) = delete;

    virtual void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentDoubleClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseEnter(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseExit(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseDown(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseUp(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentDragged(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseMove(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentFocusGained(SmartComponent*) {}
    virtual void onSmartComponentFocusLost(SmartComponent*) {}
    virtual void onSmartComponentToggleStateChanged(SmartComponent*) {}
    virtual void onSmartComponentTextChanged(SmartComponent*) {}
    virtual void onSmartComponentTextValidated(SmartComponent*, bool) {}
    virtual void onSmartComponentReturnKeyPressed(SmartComponent*) {}
    // True when the key was used; the component ORs the answers.
    virtual bool onSmartComponentEscapeKeyPressed(SmartComponent*) { return false; }
    virtual bool onSmartComponentArrowKeyPressed(SmartComponent*, bool /*up*/) { return false; }
    virtual void onSmartComponentResized(SmartComponent*) {}
    virtual void onSmartComponentRefresh() {}
    virtual void onSmartComponentMoved(SmartComponent*) {}
    // False vetoes the change; the component ANDs the answers.
    virtual bool onSmartComponentVisibilityRequested(SmartComponent*, bool /*visible*/) { return true; }
    virtual void onSmartComponentShowingChanged(SmartComponent*, bool /*showing*/) {}
    virtual void onSmartComponentDeleted(SmartComponent*) {}
    virtual void onUIBuilt() {}

    const std::string& GetListenerName() const { return name; }
    bool IsWatching(const SmartComponentListeners* component) const;
    std::size_t GetWatchedCount() const { return watchedComponents.size(); }

private:
    friend class SmartComponentListeners;

    std::string name;
    bool destroying = false;
    std::unordered_set<SmartComponentListeners*> watchedComponents;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
