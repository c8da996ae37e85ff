#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ConnectionKey.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalInfo.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class Signals;
class Slots;

// Connects a named signal of one component to a named slot of another (or the
// same) component, directly when the kinds match or through an argument adapter
// for slot texts such as "SetValue( $1 , 7 )". A cheap value bound to two tables;
// the connections live in the signals and the tables, not here.
class SignalConnector
{
public:
    // Stands for the signature of one kind inside CallWithSignature.
    template <SignalType Kind> struct SignatureTag
    {
        static constexpr SignalType kind = Kind;
        using type = SignalSignatureT<Kind>;
    };

    SignalConnector(Signals& signals, Slots& slots);
    virtual ~SignalConnector() = default;

    // Connects by name: a plain slot name or a slot text in call form.
    bool CheckConnection(std::string_view signalName, std::string_view slotText);
    // The slot name as recorded: for a call-form connection, the whole slot text.
    bool Disconnect(std::string_view signalName, std::string_view slotName);
    static bool Disconnect(const ConnectionKey& key);
    // Whether a record exists, not whether its connection is still alive.
    bool IsConnected(std::string_view signalName, std::string_view slotName) const;

    // The typed connect; instances exist for every kind but e_void_bytes.
    template <typename SignalSig>
    static bool Connect(Signals& signals, Slots& slots, const SignalInfo& signal, std::string_view slotName,
                        const std::function<SignalSig>& callable);

    // The adapter connect; instances exist for every pair of kinds but e_void_bytes.
    template <typename SignalSig, typename SlotSig>
    static bool ConnectWithAdapter(Signals& signals, Slots& slots, const SignalInfo& signal,
                                   const SignalInfo& slot, std::string_view argumentText,
                                   std::string_view slotText);

    // Calls f with the SignatureTag of the kind; a kind without a signature is
    // logged and gives false.
    template <typename F> static bool CallWithSignature(SignalType kind, F&& f);

    // Splits an argument list into tokens (views into argumentText).
    static bool TokenizeAdapterArgs(std::string_view argumentText, std::vector<std::string_view>& tokens,
                                    std::string_view slotName);

private:
    bool ConnectWithAdapter(std::string_view signalName, std::string_view slotText);
    static void LogUnknownSignalType();

    Signals* signals;
    Slots* slots;
};

template <typename F> bool SignalConnector::CallWithSignature(SignalType kind, F&& f)
{
    switch (kind)
    {
    case e_void_void:
        return f(SignatureTag<e_void_void>{});
    case e_void_int:
        return f(SignatureTag<e_void_int>{});
    case e_void_int_int:
        return f(SignatureTag<e_void_int_int>{});
    case e_void_int_int_int:
        return f(SignatureTag<e_void_int_int_int>{});
    case e_void_int_float:
        return f(SignatureTag<e_void_int_float>{});
    case e_void_string:
        return f(SignatureTag<e_void_string>{});
    case e_void_string_string:
        return f(SignatureTag<e_void_string_string>{});
    case e_void_string_int:
        return f(SignatureTag<e_void_string_int>{});
    case e_void_string_int_int:
        return f(SignatureTag<e_void_string_int_int>{});
    case e_void_double:
        return f(SignatureTag<e_void_double>{});
    case e_void_double_double:
        return f(SignatureTag<e_void_double_double>{});
    case e_void_double_int:
        return f(SignatureTag<e_void_double_int>{});
    case e_void_string_double:
        return f(SignatureTag<e_void_string_double>{});
    case e_void_string_string_string:
        return f(SignatureTag<e_void_string_string_string>{});
    case e_void_string_string_int:
        return f(SignatureTag<e_void_string_string_int>{});
    case e_void_string_string_double:
        return f(SignatureTag<e_void_string_string_double>{});
    case e_void_bytes:
    default:
        break;
    }
    LogUnknownSignalType();
    return false;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
