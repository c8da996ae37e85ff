#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"

#include "jucecorvanelib/src/DeclarativeUI/ConnectionRecords.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalAdapter.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"
#include "logging/Log.h"

#include <boost/signals2/signal.hpp>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{

// Layout texts are written with a decimal point whatever the user's locale.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

enum class Conversion
{
    Ok,
    NoNumber,
    OutOfRange
};

const char* ConversionError(Conversion result)
{
    return result == Conversion::NoNumber ? "no number at the start of the value" : "value out of range";
}

// The classic-locale conversion of each parameter type; an int is read wide and range-checked.
long long Convert(const char* text, char** end, int)
{
    return strtoll_l(text, end, 10, ClassicLocale());
}

float Convert(const char* text, char** end, float)
{
    return strtof_l(text, end, ClassicLocale());
}

double Convert(const char* text, char** end, double)
{
    return strtod_l(text, end, ClassicLocale());
}

// The standard conversions (leading white space, sign, the rest of the text
// ignored), read in the classic locale.
template <typename T> Conversion ReadNumber(const std::string& text, T& value)
{
    char* end = nullptr;
    errno = 0;
    const auto read = Convert(text.c_str(), &end, T{});
    if (end == text.c_str())
        return Conversion::NoNumber;
    if (errno == ERANGE)
        return Conversion::OutOfRange;
    if constexpr (std::is_integral_v<T>)
    {
        if (read < std::numeric_limits<T>::min() || read > std::numeric_limits<T>::max())
            return Conversion::OutOfRange;
    }
    value = static_cast<T>(read);
    return Conversion::Ok;
}

template <typename T> constexpr const char* TypeName()
{
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "double";
}

template <typename Sig> struct SignatureArgs;
template <typename... Args> struct SignatureArgs<void(Args...)>
{
    using Decayed = std::tuple<std::decay_t<Args>...>;
    static constexpr std::size_t count = sizeof...(Args);
};

template <typename SignalSig, typename T, std::size_t... K>
bool SignalArgumentIs(std::size_t k, std::index_sequence<K...>)
{
    using Args = typename SignatureArgs<SignalSig>::Decayed;
    return ((k == K && std::is_same_v<std::tuple_element_t<K, Args>, T>) || ...);
}

// Reads one token for a slot parameter of type T.
template <typename SignalSig, typename T>
bool ParseAdapterArg(std::string_view token, T& constant, int& source, int position, const SignalInfo& signal,
                     const SignalInfo& slot)
{
    source = 0;
    if (token.size() == 2 && token[0] == '$' && token[1] >= '1' && token[1] <= '3')
    {
        const int k = token[1] - '0';
        constexpr std::size_t signalArgs = SignatureArgs<SignalSig>::count;
        if (static_cast<std::size_t>(k) > signalArgs)
        {
            WriteLog("description", ELogLevel::Error, "Can't connect argument ", token, " of signal ",
                     signal.name, " to argument ", position, " of slot ", slot.name, ": signal has ",
                     signalArgs, " arguments.");
            return false;
        }
        if (!SignalArgumentIs<SignalSig, T>(static_cast<std::size_t>(k - 1),
                                            std::make_index_sequence<signalArgs>{}))
        {
            WriteLog("description", ELogLevel::Error, "Can't connect argument ", token, " of signal ",
                     signal.name, " to argument ", position, " of slot ", slot.name, ": not the same type");
            return false;
        }
        source = k;
        return true;
    }
    if constexpr (std::is_same_v<T, std::string>)
    {
        if (token.size() < 2 || (token.front() != '\'' && token.front() != '`') ||
            token.back() != token.front())
        {
            WriteLog("description", ELogLevel::Error, "Bad value ", token, " for argument ", position,
                     " of slot ", slot.name,
                     ": Strings need to be between single quotes ' or back quotes `.");
            return false;
        }
        constant = std::string(token.substr(1, token.size() - 2));
        return true;
    }
    else
    {
        const Conversion result = ReadNumber(std::string(token), constant);
        if (result != Conversion::Ok)
        {
            WriteLog("description", ELogLevel::Error, "Bad value '", token, "' for argument ", position,
                     " of slot ", slot.name, ". Expected a ", TypeName<T>(),
                     ".\n(exception: ", ConversionError(result), ")");
            return false;
        }
        return true;
    }
}

template <typename SignalSig, typename Parameters, std::size_t... I>
bool ParseAdapterArgs(const std::vector<std::string_view>& tokens, Parameters& parameters,
                      const SignalInfo& signal, const SignalInfo& slot, std::index_sequence<I...>)
{
    constexpr std::size_t expected = sizeof...(I);
    if (tokens.size() != expected)
    {
        WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("ParseAdapterArgs"),
                 "Bad number of arguments for slot ", slot.name, ". Expected ", expected, ", got ",
                 tokens.size(), ".");
        return false;
    }
    // Left to right, stopping at the first bad token.
    return (ParseAdapterArg<SignalSig>(tokens[I], std::get<I>(parameters).constant,
                                       std::get<I>(parameters).source, static_cast<int>(I + 1), signal,
                                       slot) &&
            ...);
}

// Calls a connected callable so that an exception stops at the slot: it is
// logged, and the emitter and the slots connected after this one go on.
template <typename Sig> struct GuardedSlot;
template <typename... Args> struct GuardedSlot<void(Args...)>
{
    std::function<void(Args...)> callable;
    std::shared_ptr<const std::string> names;

    static GuardedSlot Make(const std::function<void(Args...)>& callable, const std::string& signalName,
                            std::string_view slotName)
    {
        return GuardedSlot{callable,
                           std::make_shared<const std::string>(signalName + " -> " + std::string(slotName))};
    }

    void operator()(Args... args) const
    {
        try
        {
            callable(args...);
        }
        catch (const std::exception& e)
        {
            WriteLog("internal", ELogLevel::Error, "Exception in slot ", *names, ": ", e.what());
        }
        catch (...)
        {
            WriteLog("internal", ELogLevel::Error, "Unknown exception in slot ", *names);
        }
    }
};

bool IsCallForm(std::string_view slotText)
{
    return !slotText.empty() && slotText.back() == ')';
}

// Looks up both ends of a connection; a missing one is logged for the caller named.
bool FindEnds(Signals& signals, Slots& slots, std::string_view signalName, std::string_view slotName,
              const char* caller, SignalInfo& signal, SignalInfo& slot)
{
    if (!signals.GetSignal(signalName, signal))
    {
        WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION(caller), "The signal ", signalName,
                 " does not exist in this component");
        return false;
    }
    if (!slots.GetSlot(slotName, slot))
    {
        WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION(caller), "The slot ", slotName,
                 " does not exist in this component");
        return false;
    }
    return true;
}

} // namespace

SignalConnector::SignalConnector(Signals& signals, Slots& slots) : signals(&signals), slots(&slots) {}

void SignalConnector::LogUnknownSignalType()
{
    WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("CallWithSignature"),
             "This signal type does not exist");
}

bool SignalConnector::CheckConnection(std::string_view signalName, std::string_view slotText)
{
    if (IsCallForm(slotText))
        return ConnectWithAdapter(signalName, slotText);

    SignalInfo signal;
    SignalInfo slot;
    if (!FindEnds(*signals, *slots, signalName, slotText, "CheckConnection", signal, slot))
        return false;
    if (signal.kind != slot.kind)
    {
        WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("CheckConnection"), "The signal type ",
                 SignalTypeName(signal.kind), " is not compatible with the slot type ",
                 SignalTypeName(slot.kind));
        return false;
    }
    return CallWithSignature(
        signal.kind,
        [&](auto tag)
        {
            using Sig = typename decltype(tag)::type;
            const auto callable = boost::any_cast<std::function<Sig>>(slot.object);
            if (!callable)
            {
                WriteLog("internal", ELogLevel::Error,
                         "[SignalConnector::Connect] any_cast<boost::signals2::slot<??? *> failed ");
                return false;
            }
            return Connect<Sig>(*signals, *slots, signal, slot.name, callable);
        });
}

bool SignalConnector::ConnectWithAdapter(std::string_view signalName, std::string_view slotText)
{
    const auto open = slotText.find('(');
    if (open == std::string_view::npos)
    {
        WriteLog("description", ELogLevel::Error, " Bad slot name '", slotText, "' : Missing parenthesis.");
        return false;
    }
    const std::string_view slotName = slotText.substr(0, open);
    const std::string_view argumentText = slotText.substr(open + 1, slotText.size() - open - 2);

    SignalInfo signal;
    SignalInfo slot;
    if (!FindEnds(*signals, *slots, signalName, slotName, "ConnectWithAdapter", signal, slot))
        return false;
    return CallWithSignature(signal.kind,
                             [&](auto signalTag)
                             {
                                 return CallWithSignature(
                                     slot.kind,
                                     [&](auto slotTag)
                                     {
                                         using SignalSig = typename decltype(signalTag)::type;
                                         using SlotSig = typename decltype(slotTag)::type;
                                         return ConnectWithAdapter<SignalSig, SlotSig>(
                                             *signals, *slots, signal, slot, argumentText, slotText);
                                     });
                             });
}

template <typename SignalSig, typename SlotSig>
bool SignalConnector::ConnectWithAdapter(Signals& signals, Slots& slots, const SignalInfo& signal,
                                         const SignalInfo& slot, std::string_view argumentText,
                                         std::string_view slotText)
{
    std::vector<std::string_view> tokens;
    if (!TokenizeAdapterArgs(argumentText, tokens, slot.name))
        return false;
    auto callable = boost::any_cast<std::function<SlotSig>>(slot.object);

    using Adapter = SignalAdapter<SignalSig, SlotSig>;
    typename Adapter::Parameters parameters;
    if (!ParseAdapterArgs<SignalSig>(
            tokens, parameters, signal, slot,
            std::make_index_sequence<std::tuple_size_v<typename Adapter::Parameters>>{}))
        return false;
    return Connect<SignalSig>(signals, slots, signal, slotText,
                              std::function<SignalSig>(Adapter(std::move(callable), std::move(parameters))));
}

bool SignalConnector::TokenizeAdapterArgs(std::string_view argumentText,
                                          std::vector<std::string_view>& tokens, std::string_view slotName)
{
    std::string_view text = argumentText;
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return true;
    if (text.back() == ',')
    {
        WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("TokenizeAdapterArgs"),
                 "Bad argument list: ", slotName, "(", text, ")", ": missing argument after last comma");
        return false;
    }
    const auto skipBlanks = [&](std::size_t at)
    {
        while (at < text.size() && text[at] == ' ')
            ++at;
        return at;
    };
    std::size_t at = skipBlanks(0);
    for (;;)
    {
        const char c = text[at];
        std::size_t end = 0;
        if (c == '\'' || c == '`')
        {
            const auto close = text.find(c, at + 1);
            if (close == std::string_view::npos)
            {
                WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("TokenizeAdapterArgs"),
                         "Bad argument list: ", slotName, "(", text, ")", ": mismatched ", c, " quote.");
                return false;
            }
            end = close + 1;
        }
        else if (c == ',')
        {
            WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("TokenizeAdapterArgs"),
                     "Bad argument list: ", slotName, "(", text, ")", ": missing argument before comma.");
            return false;
        }
        else
        {
            end = text.find_first_of(" ,", at);
            if (end == std::string_view::npos)
                end = text.size();
        }
        tokens.push_back(text.substr(at, end - at));
        if (end == text.size())
            return true;
        at = skipBlanks(end);
        if (at >= text.size() || text[at] != ',')
        {
            WriteLog("description", ELogLevel::Error, DUI_LOG_LOCATION("TokenizeAdapterArgs"),
                     "Bad argument list: ", slotName, "(", text, ")", ": missing comma after ",
                     tokens.back());
            return false;
        }
        at = skipBlanks(at + 1);
    }
}

template <typename SignalSig>
bool SignalConnector::Connect(Signals& signals, Slots& slots, const SignalInfo& signal,
                              std::string_view slotName, const std::function<SignalSig>& callable)
{
    using Signal = boost::signals2::signal<SignalSig>;
    Signal* const target = boost::any_cast<Signal*>(signal.object);
    if (!target)
    {
        WriteLog("internal", ELogLevel::Error,
                 "[SignalConnector::Connect] any_cast<boost::signals2::signal<??? *> failed ");
        return false;
    }
    auto& records = signals.Records().map;
    const auto [record, added] =
        records.try_emplace(ConnectionKey{&signals, signal.name, &slots, std::string(slotName)});
    if (record->second.connected())
    {
        WriteLog("internal", ELogLevel::Error, "[SignalConnector::Connect] connection already exists ",
                 signal.name);
        return false;
    }
    try
    {
        // No lifetime tracking: the tables break the connection when either end dies.
        record->second = target->connect(GuardedSlot<SignalSig>::Make(callable, signal.name, slotName),
                                         boost::signals2::at_back);
    }
    catch (...)
    {
        if (added)
            records.erase(record);
        throw;
    }
    if (added)
        slots.RegisterConnection(&signals);
    return true;
}

bool SignalConnector::Disconnect(std::string_view signalName, std::string_view slotName)
{
    return Disconnect(ConnectionKey{signals, std::string(signalName), slots, std::string(slotName)});
}

bool SignalConnector::Disconnect(const ConnectionKey& key)
{
    if (!key.signals)
        return false;
    auto* records = key.signals->records.get();
    const auto record =
        records ? records->map.find(key) : std::map<ConnectionKey, boost::signals2::connection>::iterator{};
    if (!records || record == records->map.end())
    {
        WriteLog("internal", ELogLevel::Error, "[SignalConnector::Disconnect] connection does not exist ",
                 key.signalName);
        return false;
    }
    record->second.disconnect();
    records->map.erase(record);
    key.slots->UnregisterConnection(key.signals);
    return true;
}

bool SignalConnector::IsConnected(std::string_view signalName, std::string_view slotName) const
{
    const auto* records = signals->records.get();
    return records && records->map.count(
                          ConnectionKey{signals, std::string(signalName), slots, std::string(slotName)}) != 0;
}

// The typed connect of every kind, for callers outside this file.
#define DUI_INSTANTIATE_CONNECT(kind)                                                                        \
    template bool SignalConnector::Connect<SignalSignatureT<kind>>(                                          \
        Signals&, Slots&, const SignalInfo&, std::string_view,                                               \
        const std::function<SignalSignatureT<kind>>&);
DUI_INSTANTIATE_CONNECT(e_void_void)
DUI_INSTANTIATE_CONNECT(e_void_int)
DUI_INSTANTIATE_CONNECT(e_void_int_int)
DUI_INSTANTIATE_CONNECT(e_void_int_int_int)
DUI_INSTANTIATE_CONNECT(e_void_int_float)
DUI_INSTANTIATE_CONNECT(e_void_string)
DUI_INSTANTIATE_CONNECT(e_void_string_string)
DUI_INSTANTIATE_CONNECT(e_void_string_int)
DUI_INSTANTIATE_CONNECT(e_void_string_int_int)
DUI_INSTANTIATE_CONNECT(e_void_double)
DUI_INSTANTIATE_CONNECT(e_void_double_double)
DUI_INSTANTIATE_CONNECT(e_void_double_int)
DUI_INSTANTIATE_CONNECT(e_void_string_double)
DUI_INSTANTIATE_CONNECT(e_void_string_string_string)
DUI_INSTANTIATE_CONNECT(e_void_string_string_int)
DUI_INSTANTIATE_CONNECT(e_void_string_string_double)
#undef DUI_INSTANTIATE_CONNECT

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
