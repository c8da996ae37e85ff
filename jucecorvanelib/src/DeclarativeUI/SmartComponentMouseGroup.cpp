#include "jucecorvanelib/src/DeclarativeUI/SmartComponentMouseGroup.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

SmartComponentMouseGroup::SmartComponentMouseGroup(const std::string& name)
    : SmartComponent(name), MouseEnterGroup(static_cast<juce::Component&>(*this))
{
}

SmartComponentMouseGroup::~SmartComponentMouseGroup() = default;

bool SmartComponentMouseGroup::RegisterSignalImpl(const std::string& name)
{
    if (name == "MouseEnterVoid")
    {
        mouseEnterVoid = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal(name, e_void_void, mouseEnterVoid.get());
        return true;
    }
    if (name == "MouseExitVoid")
    {
        mouseExitVoid = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal(name, e_void_void, mouseExitVoid.get());
        return true;
    }
    if (name == "MouseIsOverGroup")
    {
        mouseIsOverGroup = std::make_unique<boost::signals2::signal<void(int)>>();
        RegisterSignal(name, e_void_int, mouseIsOverGroup.get());
        return true;
    }
    return SmartComponent::RegisterSignalImpl(name);
}

bool SmartComponentMouseGroup::RegisterSlotImpl(const std::string& name)
{
    if (name == "DisableMouseEvents")
    {
        RegisterSlot<void(int)>(name, e_void_int, [this](int v) { mouseEventsEnabled = v == 0; });
        return true;
    }
    return SmartComponent::RegisterSlotImpl(name);
}

void SmartComponentMouseGroup::EmitOverGroup(int value)
{
    if (mouseIsOverGroup)
        (*mouseIsOverGroup)(value);
}

void SmartComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    EmitOverGroup(0);
}

void SmartComponentMouseGroup::OnMouseEnterGroup(const juce::MouseEvent&)
{
    if (!mouseEventsEnabled)
        return;
    if (mouseEnterVoid)
        (*mouseEnterVoid)();
    EmitOverGroup(1);
}

void SmartComponentMouseGroup::OnMouseExitGroup(const juce::MouseEvent&)
{
    if (!mouseEventsEnabled)
        return;
    if (mouseExitVoid)
        (*mouseExitVoid)();
    EmitOverGroup(0);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
