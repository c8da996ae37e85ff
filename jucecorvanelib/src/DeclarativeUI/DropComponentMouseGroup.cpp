#include "jucecorvanelib/src/DeclarativeUI/DropComponentMouseGroup.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

DropComponentMouseGroup::DropComponentMouseGroup(const std::string& name) : SmartComponent(name) {}

DropComponentMouseGroup::~DropComponentMouseGroup() = default;

bool DropComponentMouseGroup::RegisterSignalImpl(const std::string& name)
{
    if (name == "ItemDragEnterVoid")
    {
        itemDragEnterVoid = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal(name, e_void_void, itemDragEnterVoid.get());
        return true;
    }
    if (name == "ItemDragExitVoid")
    {
        itemDragExitVoid = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal(name, e_void_void, itemDragExitVoid.get());
        return true;
    }
    if (name == "ItemDragIsOverGroup")
    {
        itemDragIsOverGroup = std::make_unique<boost::signals2::signal<void(int)>>();
        RegisterSignal(name, e_void_int, itemDragIsOverGroup.get());
        return true;
    }
    return SmartComponent::RegisterSignalImpl(name);
}

void DropComponentMouseGroup::EmitOverGroup(int value)
{
    if (itemDragIsOverGroup)
        (*itemDragIsOverGroup)(value);
}

void DropComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    EmitOverGroup(0);
}

void DropComponentMouseGroup::itemDragEnter(const SourceDetails&)
{
    if (dragOver)
        return;
    dragOver = true;
    if (itemDragEnterVoid)
        (*itemDragEnterVoid)();
    EmitOverGroup(1);
}

void DropComponentMouseGroup::itemDragExit(const SourceDetails& details)
{
    // Only an exit reported at (0, 0) ends the drag-over; any other is ignored.
    if (!dragOver || details.localPosition != juce::Point<int>())
        return;
    dragOver = false;
    if (itemDragExitVoid)
        (*itemDragExitVoid)();
    EmitOverGroup(0);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
