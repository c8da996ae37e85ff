#pragma once

// What the UI builder uses of a discrete converter action (an action between a signal and a slot
// that translates values): connecting its source signal and its destination slot.

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class Signals;
class Slots;

class IDiscreteConverter
{
public:
    virtual ~IDiscreteConverter() = default;
    virtual bool ConnectSource(Signals& source, const std::string& signalName) = 0;
    virtual bool ConnectDestination(Slots& destination, const std::string& slotText) = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
