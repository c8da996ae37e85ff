#pragma once

// What the UI builder uses of a tabbed group action while it fills the group from its
// "controller" elements and opens its default tab.

#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SmartComponent;

class ITabbedGroup
{
public:
    virtual ~ITabbedGroup() = default;
    // Whether the component can switch tabs (a button).
    virtual bool AcceptsController(const SmartComponent& controller) const = 0;
    // Appends a tab; the first off component given becomes the group's.
    virtual void AddConnection(SmartComponent* controller, std::vector<SmartComponent*> components,
                               SmartComponent* offComponent) = 0;
    // Opens a tab; an index outside the tabs of a group with several throws.
    virtual void SelectTab(int index, bool notify) = 0;
    virtual void SetSingleTabOpen(bool open) = 0;
    // Checks the group against its parameter, if any; throws on a mismatch.
    virtual void CheckConsistency() = 0;
    virtual int GetTabCount() const = 0;
    virtual bool TabContains(int index, const SmartComponent* component) const = 0;
    virtual SmartComponent* GetOffComponent() const = 0;
    // The "set-active-on-show" setting: the default tab opens only when it is on.
    virtual bool IsActiveOnShow() const = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
