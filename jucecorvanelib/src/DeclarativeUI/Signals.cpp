#include "jucecorvanelib/src/DeclarativeUI/Signals.h"

#include "jucecorvanelib/src/DeclarativeUI/ConnectionRecords.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"
#include "logging/Log.h"

#include "basictools/CException.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

Signals::Signals() = default;

Signals::~Signals()
{
    if (records)
    {
        for (auto& [key, connection] : records->map)
        {
            // The signal object may outlive this table (it need not belong to the
            // component): break the connection now, or a later emission would call
            // a slot whose table no longer knows about it.
            connection.disconnect();
            key.slots->UnregisterConnection(this);
        }
    }
}

bool Signals::RegisterSignalImpl(const std::string&)
{
    return false;
}

void Signals::AddSignal(std::string_view name, SignalType kind, boost::any object)
{
    if (FindSignal(name))
    {
        WriteLog("internal", ELogLevel::Warning,
                 "[RegisterSignal] signal is registered for the second time : ", name);
        return;
    }
    SignalInfo info;
    info.name = std::string(name);
    info.kind = kind;
    info.object = std::move(object);
    signalTable.emplace(info.name, std::move(info));
}

const SignalInfo* Signals::FindSignal(std::string_view name) const
{
    const auto it = signalTable.find(absl::string_view(name.data(), name.size()));
    return it == signalTable.end() ? nullptr : &it->second;
}

bool Signals::GetSignal(std::string_view name, SignalInfo& info)
{
    if (const SignalInfo* found = FindSignal(name))
    {
        info = *found;
        return true;
    }
    if (!RegisterSignalImpl(std::string(name)))
    {
        WriteLog("internal", ELogLevel::Warning, DUI_LOG_LOCATION("GetSignal"),
                 "this signal has not been created: ", name);
        return false;
    }
    if (const SignalInfo* found = FindSignal(name))
    {
        info = *found;
        return true;
    }
    WriteLog("internal", ELogLevel::Error, DUI_LOG_LOCATION("GetSignal"),
             "SHOULD NEVER HAPPEN - this signal is not registered: ", name);
    return false;
}

SignalType Signals::GetSignalType(std::string_view name)
{
    SignalInfo info;
    if (!GetSignal(name, info))
        throw CException("this signal is not registered: " + std::string(name), "DeclarativeUI/Signals",
                         __LINE__);
    return info.kind;
}

void Signals::RemoveSignal(std::string_view name)
{
    if (records)
    {
        for (auto it = records->map.begin(); it != records->map.end();)
        {
            if (it->first.signalName != name)
            {
                ++it;
                continue;
            }
            it->second.disconnect();
            it->first.slots->UnregisterConnection(this);
            it = records->map.erase(it);
        }
    }
    signalTable.erase(absl::string_view(name.data(), name.size()));
}

ConnectionRecords& Signals::Records()
{
    if (!records)
        records = std::make_unique<ConnectionRecords>();
    return *records;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
