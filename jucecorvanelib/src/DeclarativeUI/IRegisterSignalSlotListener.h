#pragma once

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SmartComponent;

// The registration listener of a smart component (its parameter binding): signal and slot names
// that the component does not serve itself are offered to it, and it may register them on the
// component.
class IRegisterSignalSlotListener
{
public:
    // True when a signal (a slot) of that name was registered on the component.
    virtual bool onSmartComponentSignalRegistered(SmartComponent* component, const std::string& name) = 0;
    virtual bool onSmartComponentSlotRegistered(SmartComponent* component, const std::string& name) = 0;
    // The component is being destroyed while the listener lives on: it must forget it.
    virtual void onSmartComponentDestroyed(SmartComponent*) {}
    virtual ~IRegisterSignalSlotListener() = default;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
