#include "jucecorvanelib/src/DeclarativeUI/Slots.h"

#include "jucecorvanelib/src/DeclarativeUI/ConnectionRecords.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "logging/Log.h"

#include "basictools/CException.h"

#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

Slots::Slots() = default;

Slots::~Slots()
{
    DisconnectWhere([](const std::string&) { return true; });
}

template <typename Pred> void Slots::DisconnectWhere(Pred&& selected)
{
    // Disconnecting changes the counts, so walk a copy of them.
    const auto counts = connectionCounts;
    for (const auto& [signals, count] : counts)
    {
        if (count == 0 || !signals->records)
            continue;
        std::vector<ConnectionKey> keys;
        for (const auto& [key, connection] : signals->records->map)
        {
            if (key.slots == this && key.signals == signals && selected(key.slotName))
                keys.push_back(key);
        }
        for (const auto& key : keys)
            SignalConnector::Disconnect(key);
    }
}

bool Slots::RegisterSlotImpl(const std::string&)
{
    return false;
}

void Slots::AddSlot(std::string_view name, SignalType kind, boost::any object)
{
    SignalInfo info;
    info.name = std::string(name);
    info.kind = kind;
    info.object = std::move(object);
    if (!slotTable.try_emplace(info.name, std::move(info)).second)
        WriteLog("internal", ELogLevel::Warning,
                 "[RegisterSlot] slot is registered for the second time : ", name);
}

const SignalInfo* Slots::FindSlot(std::string_view name) const
{
    const auto it = slotTable.find(absl::string_view(name.data(), name.size()));
    return it == slotTable.end() ? nullptr : &it->second;
}

bool Slots::GetSlot(std::string_view name, SignalInfo& info)
{
    if (const SignalInfo* found = FindSlot(name))
    {
        info = *found;
        return true;
    }
    if (!RegisterSlotImpl(std::string(name)))
    {
        WriteLog("internal", ELogLevel::Warning, DUI_LOG_LOCATION("GetSlot"),
                 "this slot has not been created: ", name);
        return false;
    }
    if (const SignalInfo* found = FindSlot(name))
    {
        info = *found;
        return true;
    }
    WriteLog("internal", ELogLevel::Error, DUI_LOG_LOCATION("GetSlot"),
             "SHOULD NEVER HAPPEN - this slot is not registered: ", name);
    return false;
}

SignalType Slots::GetSlotType(std::string_view name)
{
    SignalInfo info;
    if (!GetSlot(name, info))
        throw CException("this slot is not registered: " + std::string(name), "DeclarativeUI/Signals",
                         __LINE__);
    return info.kind;
}

void Slots::RegisterConnection(Signals* signals)
{
    ++connectionCounts[signals];
}

void Slots::UnregisterConnection(Signals* signals)
{
    const auto it = connectionCounts.find(signals);
    if (it == connectionCounts.end() || it->second <= 0)
    {
        WriteLog("gui", ELogLevel::Error, "Unregistering an inexistent connection.");
        return;
    }
    if (--it->second == 0)
        connectionCounts.erase(it);
}

std::int64_t Slots::GetConnectionCount(const Signals* signals) const
{
    const auto it = connectionCounts.find(const_cast<Signals*>(signals));
    return it == connectionCounts.end() ? 0 : it->second;
}

void Slots::RemoveSlot(std::string_view name)
{
    // Adapter connections are recorded under the whole slot text, "name(args)".
    DisconnectWhere(
        [name](const std::string& slotText)
        {
            if (slotText == name)
                return true;
            return slotText.size() > name.size() + 1 && slotText.compare(0, name.size(), name) == 0 &&
                   slotText[name.size()] == '(' && slotText.back() == ')';
        });
    slotTable.erase(absl::string_view(name.data(), name.size()));
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
