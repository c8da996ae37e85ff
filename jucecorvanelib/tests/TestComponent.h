#pragma once

#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// A component with signals and slots of many kinds, created on demand the way
// widgets create their built-in ones. Every slot call is written to `calls`.
class TestComponent : public Signals, public Slots
{
public:
    template <typename Sig> using Signal = boost::signals2::signal<Sig>;

    Signal<void()> clicked;
    Signal<void(int)> valueChanged;
    Signal<void(int, float)> intFloat;
    Signal<void(const std::string&)> textChanged;
    Signal<void(const std::string&, int, int)> textIntInt;
    Signal<void(double)> doubleChanged;
    Signal<void(double, int)> doubleInt;

    std::vector<std::string> calls;
    int signalHookCalls = 0;
    int slotHookCalls = 0;

    bool RegisterSignalImpl(const std::string& name) override
    {
        ++signalHookCalls;
        if (name == "Clicked")
            RegisterSignal(name, e_void_void, &clicked);
        else if (name == "ValueChanged")
            RegisterSignal<void(int)>(name, e_void_int, &valueChanged);
        else if (name == "IntFloat")
            RegisterSignal(name, e_void_int_float, &intFloat);
        else if (name == "TextChanged")
            RegisterSignal(name, e_void_string, &textChanged);
        else if (name == "TextIntInt")
            RegisterSignal(name, e_void_string_int_int, &textIntInt);
        else if (name == "DoubleChanged")
            RegisterSignal(name, e_void_double, &doubleChanged);
        else if (name == "DoubleInt")
            RegisterSignal(name, e_void_double_int, &doubleInt);
        else if (name == "Liar")
            return true; // claims a signal it never registers
        else
            return false;
        return true;
    }

    bool RegisterSlotImpl(const std::string& name) override
    {
        ++slotHookCalls;
        if (name == "Reset")
            RegisterSlot<void()>(name, e_void_void, [this] { Record("Reset"); });
        else if (name == "SetInt")
            RegisterSlot<void(int)>(name, e_void_int, [this](int a) { Record("SetInt", a); });
        else if (name == "SetValue")
            RegisterSlot<void(int, int)>(name, e_void_int_int,
                                         [this](int a, int b) { Record("SetValue", a, b); });
        else if (name == "SetIntFloat")
            RegisterSlot<void(int, float)>(name, e_void_int_float,
                                           [this](int a, float b) { Record("SetIntFloat", a, b); });
        else if (name == "SetText")
            RegisterSlot<void(const std::string&)>(name, e_void_string,
                                                   [this](const std::string& a) { Record("SetText", a); });
        else if (name == "SetTextInt")
            RegisterSlot<void(const std::string&, int)>(
                name, e_void_string_int, [this](const std::string& a, int b) { Record("SetTextInt", a, b); });
        else if (name == "SetDouble")
            RegisterSlot<void(double)>(name, e_void_double, [this](double a) { Record("SetDouble", a); });
        else if (name == "SetTextDouble")
            RegisterSlot<void(const std::string&, double)>(name, e_void_string_double,
                                                           [this](const std::string& a, double b)
                                                           { Record("SetTextDouble", a, b); });
        else if (name == "SetThreeTexts")
            RegisterSlot<void(const std::string&, const std::string&, const std::string&)>(
                name, e_void_string_string_string,
                [this](const std::string& a, const std::string& b, const std::string& c)
                { Record("SetThreeTexts", a, b, c); });
        else
            return false;
        return true;
    }

    template <typename... Args> void Record(const char* slot, const Args&... args)
    {
        std::ostringstream text;
        text << slot << "(";
        const char* separator = "";
        ((text << separator << args, separator = ","), ...);
        (void)separator;
        text << ")";
        calls.push_back(text.str());
    }
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
