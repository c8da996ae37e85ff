#include "jucecorvanelib/src/DeclarativeUI/SmartComponentSignals.h"

#include "jucecorvanelib/src/DeclarativeUI/Signals.h"

#include <boost/signals2/signal.hpp>

#include <cassert>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

struct Entry
{
    std::string_view name;
    SignalType kind;
};

constexpr std::array<Entry, SmartComponentSignals::Count> kTable{{
    {"ComponentChanged", e_void_string},
    {"MouseDown", e_void_string},
    {"MouseDownVoid", e_void_void},
    {"MouseUpVoid", e_void_void},
    {"MouseClick", e_void_int},
    {"MouseDoubleClickVoid", e_void_void},
    {"MouseHover", e_void_int},
    {"IsVisible", e_void_void},
    {"IsNotVisible", e_void_void},
    {"VisibilityChanged", e_void_int},
    {"SwitchToVisible", e_void_void},
    {"SwitchToNotVisible", e_void_void},
    {"IsShown", e_void_int},
    {"EnablementChanged", e_void_int},
    {"HeightChanged", e_void_int},
    {"WidthChanged", e_void_int},
    {"ComponentDraggedY", e_void_int},
    {"TextChanged", e_void_string},
    {"TextChangedVoid", e_void_void},
    {"NewTooltipMessage", e_void_string},
}};

template <SignalType Kind> using SignalOf = boost::signals2::signal<SignalSignatureT<Kind>>;

template <SignalType Kind>
std::unique_ptr<boost::signals2::signal_base> Make(const std::string& name, Signals& table)
{
    auto signal = std::make_unique<SignalOf<Kind>>();
    table.RegisterSignal(name, Kind, signal.get());
    return signal;
}

} // namespace

SmartComponentSignals::SmartComponentSignals() = default;
SmartComponentSignals::~SmartComponentSignals() = default;

std::string_view SmartComponentSignals::NameOf(Id id)
{
    return kTable[id].name;
}

SignalType SmartComponentSignals::KindOf(Id id)
{
    return kTable[id].kind;
}

bool SmartComponentSignals::Create(const std::string& name, Signals& table)
{
    for (int i = 0; i < Count; ++i)
    {
        if (kTable[i].name != name)
            continue;
        switch (kTable[i].kind)
        {
        case e_void_void:
            signals[i] = Make<e_void_void>(name, table);
            break;
        case e_void_int:
            signals[i] = Make<e_void_int>(name, table);
            break;
        default:
            signals[i] = Make<e_void_string>(name, table);
            break;
        }
        return true;
    }
    return false;
}

void SmartComponentSignals::Emit(Id id)
{
    assert(kTable[id].kind == e_void_void);
    if (signals[id])
        (*static_cast<SignalOf<e_void_void>*>(signals[id].get()))();
}

void SmartComponentSignals::Emit(Id id, int value)
{
    assert(kTable[id].kind == e_void_int);
    if (signals[id])
        (*static_cast<SignalOf<e_void_int>*>(signals[id].get()))(value);
}

void SmartComponentSignals::Emit(Id id, const std::string& text)
{
    assert(kTable[id].kind == e_void_string);
    if (signals[id])
        (*static_cast<SignalOf<e_void_string>*>(signals[id].get()))(text);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
