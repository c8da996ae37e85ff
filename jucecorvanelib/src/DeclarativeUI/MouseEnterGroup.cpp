#include "jucecorvanelib/src/DeclarativeUI/MouseEnterGroup.h"

namespace Corvane::JuceCorvaneLib
{

MouseEnterGroup::MouseEnterGroup(juce::Component& group) : groupComponent(group), mouseWatcher(*this)
{
    groupComponent.addMouseListener(&mouseWatcher, true);
}

MouseEnterGroup::~MouseEnterGroup()
{
    groupComponent.removeMouseListener(&mouseWatcher);
    mouseWatcher.cancelPendingUpdate();
}

void MouseEnterGroup::Seen(const juce::MouseEvent& e, bool nowInside)
{
    inside = nowInside;
    lastEvent.reset();
    lastEvent.emplace(e.getEventRelativeTo(&groupComponent));
    mouseWatcher.triggerAsyncUpdate();
}

void MouseEnterGroup::Report()
{
    if (inside == reportedInside || !lastEvent)
        return;
    reportedInside = inside;
    if (inside)
        OnMouseEnterGroup(*lastEvent);
    else
        OnMouseExitGroup(*lastEvent);
}

void MouseEnterGroup::Helper::mouseEnter(const juce::MouseEvent& e)
{
    owner.Seen(e, true);
}

void MouseEnterGroup::Helper::mouseExit(const juce::MouseEvent& e)
{
    owner.Seen(e, false);
}

void MouseEnterGroup::Helper::handleAsyncUpdate()
{
    owner.Report();
}

} // namespace Corvane::JuceCorvaneLib
