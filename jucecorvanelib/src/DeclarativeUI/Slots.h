#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SignalInfo.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class Signals;

// The named slots of a component, with a count per signal table of the
// connections it holds towards them. The counts let a dying slot table find and
// break every connection that would otherwise call into a destroyed object.
class Slots
{
public:
    Slots();
    virtual ~Slots();
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    // Registers a copy of the callable; a second registration of a name is ignored.
    template <typename SlotSig>
    void RegisterSlot(std::string_view name, SignalType kind, const std::function<SlotSig>& slot)
    {
        AddSlot(name, kind, boost::any(slot));
    }

    // On-demand creation hook: a lookup of an unknown name asks here first.
    virtual bool RegisterSlotImpl(const std::string& name);

    bool GetSlot(std::string_view name, SignalInfo& info);
    // Throws CException when the name is not registered and cannot be created.
    SignalType GetSlotType(std::string_view name);

    // Connection bookkeeping, kept by the connector.
    void RegisterConnection(Signals* signals);
    void UnregisterConnection(Signals* signals);
    std::int64_t GetConnectionCount(const Signals* signals) const;

    // Breaks every connection into the named slot (adapter connections included)
    // and forgets the slot. An object that registered slots on a component it does
    // not own calls this before it dies, so no signal calls it afterwards.
    void RemoveSlot(std::string_view name);

private:
    void AddSlot(std::string_view name, SignalType kind, boost::any object);
    const SignalInfo* FindSlot(std::string_view name) const;
    template <typename Pred> void DisconnectWhere(Pred&& keep);

    std::map<Signals*, std::int64_t> connectionCounts;
    absl::flat_hash_map<std::string, SignalInfo> slotTable;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
