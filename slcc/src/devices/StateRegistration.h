#pragma once

#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <functional>
#include <string>
#include <utility>

namespace Corvane::SonicLoom
{

// Optional hooks around a registration's two behaviours, each given the record.
template <class PHandler> struct PrePostUpdate
{
    std::function<void(PHandler)> preSet;
    std::function<void(PHandler)> preGet;
    std::function<void(PHandler)> postSet;
    std::function<void(PHandler)> postGet;
};

// Registers a named parameter on one field of a state block: appends a record whose get behaviour
// runs when the field changes (if getEnabled) and whose set behaviour runs when the parameter
// changes (if setEnabled). An unknown name throws the parameter set's out_of_range and appends
// nothing. The model's controller supplies its numbered behaviours as `get` and `set`.
template <class Handler, bool getEnabled, bool setEnabled, class Get, class Set>
void DoAddParameter(
    Handler& handler, const USBParameterDescriptors& parameters, std::string name, int index, int subIndex,
    Get get, Set set,
    PrePostUpdate<typename Handler::PHandler_t> hooks = PrePostUpdate<typename Handler::PHandler_t>())
{
    using PHandler = typename Handler::PHandler_t;
    const SUSBParameterInfo& info = parameters.GetParamByName(std::string_view(name.data(), name.size()));
    auto onState = [get, hooks](PHandler record)
    {
        if (!getEnabled)
            return;
        if (hooks.preGet)
            hooks.preGet(record);
        get(record);
        if (hooks.postGet)
            hooks.postGet(record);
    };
    auto onParam = [set, hooks](PHandler record)
    {
        if (!setEnabled)
            return;
        if (hooks.preSet)
            hooks.preSet(record);
        set(record);
        if (hooks.postSet)
            hooks.postSet(record);
    };
    handler.records.emplace_back(info, index, subIndex, std::move(onState), std::move(onParam));
}

} // namespace Corvane::SonicLoom
