#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// One slot parameter of an adapter: a constant read from the slot text, or the
// position (1 to 3) of the signal argument that feeds it.
template <typename T> struct AdapterParameter
{
    T constant{};
    int source = 0;
};

// Calls a slot of any signature when a signal of any signature fires, with the
// arguments a slot text such as "SetValue( $1 , 7 )" asked for. Everything is
// read when connecting; an emission only picks, per parameter, a constant or an
// argument, then makes one call.
template <typename SignalSig, typename SlotSig> class SignalAdapter;

template <typename... SignalArgs, typename... SlotArgs>
class SignalAdapter<void(SignalArgs...), void(SlotArgs...)>
{
public:
    using Parameters = std::tuple<AdapterParameter<std::decay_t<SlotArgs>>...>;

    SignalAdapter(std::function<void(SlotArgs...)> slot, Parameters parameters)
        : slot(std::move(slot)), parameters(std::move(parameters))
    {
    }

    void operator()(SignalArgs... args) const { Call(std::index_sequence_for<SlotArgs...>{}, args...); }

private:
    template <std::size_t... I>
    void Call(std::index_sequence<I...>, const std::decay_t<SignalArgs>&... args) const
    {
        slot(Pick(std::get<I>(parameters), args...)...);
    }

    template <std::size_t K, typename T> static constexpr bool SignalArgumentIs()
    {
        if constexpr (K < sizeof...(SignalArgs))
            return std::is_same_v<std::decay_t<std::tuple_element_t<K, std::tuple<SignalArgs...>>>, T>;
        else
            return false;
    }

    // Only references of the parameter's own type are ever stored (checked when
    // connecting), so the branches of other types are never taken.
    template <typename T>
    static const T& Pick(const AdapterParameter<T>& parameter, const std::decay_t<SignalArgs>&... args)
    {
        switch (parameter.source)
        {
        case 1:
            if constexpr (SignalArgumentIs<0, T>())
                return std::get<0>(std::forward_as_tuple(args...));
            break;
        case 2:
            if constexpr (SignalArgumentIs<1, T>())
                return std::get<1>(std::forward_as_tuple(args...));
            break;
        case 3:
            if constexpr (SignalArgumentIs<2, T>())
                return std::get<2>(std::forward_as_tuple(args...));
            break;
        default:
            break;
        }
        return parameter.constant;
    }

    std::function<void(SlotArgs...)> slot;
    Parameters parameters;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
