#pragma once

// Helpers of the smart component tests: a listener that writes down what it is told, a log of
// the signals a component emits, slot calls by name and attribute access by name.

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/any.hpp>
#include <boost/signals2/signal.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// Writes every notification as "Clicked c", "Visibility c 0", ...; answers as told.
class RecordingListener : public ISmartComponentListener
{
public:
    explicit RecordingListener(std::vector<std::string>& log, const std::string& name = "recorder")
        : ISmartComponentListener(name), log(log)
    {
    }

    bool allowVisibility = true;
    bool useArrows = false;
    bool useEscape = false;

    void onSmartComponentClicked(SmartComponent* c, const juce::MouseEvent&) override { Note("Clicked", c); }
    void onSmartComponentDoubleClicked(SmartComponent* c, const juce::MouseEvent&) override
    {
        Note("DoubleClicked", c);
    }
    void onSmartComponentMouseEnter(SmartComponent* c, const juce::MouseEvent&) override { Note("Enter", c); }
    void onSmartComponentMouseExit(SmartComponent* c, const juce::MouseEvent&) override { Note("Exit", c); }
    void onSmartComponentMouseDown(SmartComponent* c, const juce::MouseEvent& e) override
    {
        Note("Down", c, e.eventComponent == c ? " on itself" : "");
    }
    void onSmartComponentMouseUp(SmartComponent* c, const juce::MouseEvent&) override { Note("Up", c); }
    void onSmartComponentDragged(SmartComponent* c, const juce::MouseEvent&) override { Note("Dragged", c); }
    void onSmartComponentMouseMove(SmartComponent* c, const juce::MouseEvent&) override { Note("Move", c); }
    void onSmartComponentFocusGained(SmartComponent* c) override { Note("FocusGained", c); }
    void onSmartComponentFocusLost(SmartComponent* c) override { Note("FocusLost", c); }
    void onSmartComponentReturnKeyPressed(SmartComponent* c) override { Note("Return", c); }
    bool onSmartComponentEscapeKeyPressed(SmartComponent* c) override
    {
        Note("Escape", c);
        return useEscape;
    }
    bool onSmartComponentArrowKeyPressed(SmartComponent* c, bool up) override
    {
        Note(up ? "ArrowUp" : "ArrowDown", c);
        return useArrows;
    }
    void onSmartComponentResized(SmartComponent* c) override { Note("Resized", c); }
    void onSmartComponentMoved(SmartComponent* c) override { Note("Moved", c); }
    bool onSmartComponentVisibilityRequested(SmartComponent* c, bool visible) override
    {
        Note("VisibilityRequested", c, visible ? " 1" : " 0");
        return allowVisibility;
    }
    void onSmartComponentShowingChanged(SmartComponent* c, bool showing) override
    {
        Note("Showing", c, showing ? " 1" : " 0");
    }
    void onSmartComponentDeleted(SmartComponent* c) override { Note("Deleted", c); }

private:
    void Note(const char* what, SmartComponent* c, const char* extra = "")
    {
        log.push_back(std::string(what) + " " + (c != nullptr ? c->GetTitle() : "-") + extra);
    }

    std::vector<std::string>& log;
};

// Connects to named signals of components and writes each emission as "Name(args)".
class SignalLog
{
public:
    std::vector<std::string> lines;

    void Watch(SmartComponent& component, const std::string& name)
    {
        SignalInfo info;
        ASSERT_TRUE(component.GetSignal(name, info)) << name;
        switch (info.kind)
        {
        case e_void_void:
            Keep(boost::any_cast<boost::signals2::signal<void()>*>(info.object)
                     ->connect([this, name] { lines.push_back(name + "()"); }));
            break;
        case e_void_int:
            Keep(boost::any_cast<boost::signals2::signal<void(int)>*>(info.object)
                     ->connect([this, name](int v)
                               { lines.push_back(name + "(" + std::to_string(v) + ")"); }));
            break;
        case e_void_string:
            Keep(
                boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(info.object)
                    ->connect([this, name](const std::string& v) { lines.push_back(name + "(" + v + ")"); }));
            break;
        default:
            FAIL() << "signal of another kind: " << name;
        }
    }
    void WatchAll(SmartComponent& component, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Watch(component, name);
    }

private:
    void Keep(boost::signals2::connection connection) { connections.emplace_back(connection); }
    std::vector<boost::signals2::scoped_connection> connections;
};

// Calls a slot of a component by name, creating it on demand; fails the test when not served.
template <typename Sig, typename... Args> void CallSlot(Slots& slots, const std::string& name, Args&&... args)
{
    SignalInfo info;
    ASSERT_TRUE(slots.GetSlot(name, info)) << name;
    boost::any_cast<std::function<Sig>>(info.object)(std::forward<Args>(args)...);
}

inline SignalType SlotKind(Slots& slots, const std::string& name)
{
    SignalInfo info;
    return slots.GetSlot(name, info) ? info.kind : static_cast<SignalType>(-1);
}

inline AttributeValue GetAttribute(const AttributesHolder& holder, std::string_view name)
{
    return holder.GetAttributesMap().GetAttributeDef(name).getter(holder);
}

inline void SetAttribute(AttributesHolder& holder, std::string_view name, const AttributeValue& value)
{
    holder.GetAttributesMap().GetAttributeDef(name).setter(holder, value);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
