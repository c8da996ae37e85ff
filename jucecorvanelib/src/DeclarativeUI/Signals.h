#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SignalInfo.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

#include <absl/container/flat_hash_map.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ConnectionRecords;

// The named signals of a component, with the records of the connections made
// from them. Layout files refer to signals by name only; the records let either
// end of a connection be destroyed first without leaving anything dangling.
class Signals
{
public:
    Signals();
    virtual ~Signals();
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    // Registers a Boost.Signals2 signal of the signature that kind names,
    // boost::signals2::signal<SignalSig> with its default parameters, under a name:
    // RegisterSignal<void(int)>("ValueChanged", e_void_int, &valueChanged), or with
    // the signature deduced. The caller owns the signal; it must not be destroyed
    // after this table. A second registration of a name is ignored.
    template <typename SignalSig, template <typename, typename...> class SignalTemplate, typename... Rest>
    void RegisterSignal(std::string_view name, SignalType kind, SignalTemplate<SignalSig, Rest...>* signal)
    {
        static_assert(std::is_function_v<SignalSig>, "a signal is registered with its call signature");
        AddSignal(name, kind, boost::any(signal));
    }

    // Creates a signal held in a unique pointer on its first registration and registers it;
    // true, as RegisterSignalImpl answers for a name it knows.
    template <typename Holder> bool RegisterCreatedSignal(std::string_view name, SignalType kind, Holder& holder)
    {
        if (!holder)
            holder = std::make_unique<typename Holder::element_type>();
        RegisterSignal(name, kind, holder.get());
        return true;
    }

    // On-demand creation hook: a lookup of an unknown name asks here first.
    virtual bool RegisterSignalImpl(const std::string& name);

    bool GetSignal(std::string_view name, SignalInfo& info);
    // Throws CException when the name is not registered and cannot be created.
    SignalType GetSignalType(std::string_view name);

    // Breaks every connection made from the named signal and forgets it. An object that
    // registered a signal it owns on a component calls this before the signal dies.
    void RemoveSignal(std::string_view name);

private:
    friend class SignalConnector;
    friend class Slots;

    void AddSignal(std::string_view name, SignalType kind, boost::any object);
    const SignalInfo* FindSignal(std::string_view name) const;
    ConnectionRecords& Records();

    absl::flat_hash_map<std::string, SignalInfo> signalTable;
    // Only the connector touches the records; created with the first connection.
    std::unique_ptr<ConnectionRecords> records;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
