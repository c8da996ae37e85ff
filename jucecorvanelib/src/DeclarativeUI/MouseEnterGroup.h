#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Corvane::JuceCorvaneLib
{

// Turns the hovering of a component and all its nested children into one enter and one exit:
// moving from one child to another gives an exit and an enter within one turn of the message
// loop, which are folded away, so only entering and leaving the group as a whole is reported.
class MouseEnterGroup
{
public:
    // Watches the mouse over `group` and its children from now until destruction.
    explicit MouseEnterGroup(juce::Component& group);
    virtual ~MouseEnterGroup();
    MouseEnterGroup(const MouseEnterGroup&) = delete;
    MouseEnterGroup& operator=(const MouseEnterGroup&) = delete;

    // The event is the last enter or exit seen, relative to the group component.
    virtual void OnMouseEnterGroup(const juce::MouseEvent&) {}
    virtual void OnMouseExitGroup(const juce::MouseEvent&) {}

    bool IsReportedInside() const { return reportedInside; }

    // Sees every enter and exit of the group and its children, and reports after the turn.
    class Helper : public juce::MouseListener, public juce::AsyncUpdater
    {
    public:
        explicit Helper(MouseEnterGroup& owner) : owner(owner) {}
        void mouseEnter(const juce::MouseEvent& e) override;
        void mouseExit(const juce::MouseEvent& e) override;
        void handleAsyncUpdate() override;

    private:
        MouseEnterGroup& owner;
    };

private:
    void Seen(const juce::MouseEvent& e, bool nowInside);
    void Report();

    juce::Component& groupComponent;
    Helper mouseWatcher;
    bool reportedInside = false;
    bool inside = false;
    std::optional<juce::MouseEvent> lastEvent;
};

} // namespace Corvane::JuceCorvaneLib
