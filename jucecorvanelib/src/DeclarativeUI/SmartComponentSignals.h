#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace boost::signals2
{
class signal_base;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class Signals;

// The twenty generic signals that every smart component offers. None exists until a connection
// asks for its name; emitting one that does not exist does nothing, so a widget that no layout
// listens to carries no signal objects at all.
class SmartComponentSignals
{
public:
    enum Id : int
    {
        ComponentChanged,
        MouseDown,
        MouseDownVoid,
        MouseUpVoid,
        MouseClick,
        MouseDoubleClickVoid,
        MouseHover,
        IsVisible,
        IsNotVisible,
        VisibilityChanged,
        SwitchToVisible,
        SwitchToNotVisible,
        IsShown,
        EnablementChanged,
        HeightChanged,
        WidthChanged,
        ComponentDraggedY,
        TextChanged,
        TextChangedVoid,
        NewTooltipMessage,
        Count
    };

    SmartComponentSignals();
    ~SmartComponentSignals();
    SmartComponentSignals(const SmartComponentSignals&) = delete;
    SmartComponentSignals& operator=(const SmartComponentSignals&) = delete;

    // Creates the signal of that exact name and registers it in the table; false for a name that
    // is not one of the twenty. Asked only for names the table does not hold yet.
    bool Create(const std::string& name, Signals& table);
    bool Exists(Id id) const { return signals[id] != nullptr; }

    // Each emits only when the signal exists; the id must be of the matching kind.
    void Emit(Id id);
    void Emit(Id id, int value);
    void Emit(Id id, const std::string& text);

    static std::string_view NameOf(Id id);
    static SignalType KindOf(Id id);

private:
    std::array<std::unique_ptr<boost::signals2::signal_base>, Count> signals;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
