#pragma once

#include <functional>
#include <string>
#include <tuple>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class Signals;
class Slots;

// Identifies one connection made from a signal table. The slot name is the
// registered name, or for an adapter connection the whole slot text, so that two
// argument lists on one slot are two connections.
struct ConnectionKey
{
    Signals* signals = nullptr;
    std::string signalName;
    Slots* slots = nullptr;
    std::string slotName;

    // All records of one table share the signals pointer, so it takes no part.
    bool operator<(const ConnectionKey& other) const
    {
        if (slots != other.slots)
            return std::less<const Slots*>()(slots, other.slots);
        return std::tie(signalName, slotName) < std::tie(other.signalName, other.slotName);
    }
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
