#pragma once

#include "slcc/src/Controller/SUSBParameterInfo.h"
#include "slcc/src/devices/StateAccessor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::SonicLoom
{

// One registration on a rack state block: the parameter (and related ones by role), the fields it
// reads, and what runs when the field changes on the device (onStateChanged) or the parameter
// changes in the application (onParamChanged). Descriptions belong to the parameter set.
template <class State, class IndexE, std::uint8_t StateId, const std::uint16_t* Shift, std::size_t IndexCount>
struct SParamHandler
{
    using State_t = State;
    using Index_t = IndexE;
    using Callback = std::function<void(SParamHandler*)>;
    static constexpr std::uint8_t kStateId = StateId;
    static constexpr const std::uint16_t* kShift = Shift;
    static constexpr std::size_t kIndexCount = IndexCount;

    std::map<std::string, const SUSBParameterInfo*> params;
    std::map<std::string, StateAccessor> accessors;
    Callback onStateChanged;
    Callback onParamChanged;

    SParamHandler(const SUSBParameterInfo& info, int index, int subIndex, Callback onState, Callback onParam)
        : onStateChanged(std::move(onState)), onParamChanged(std::move(onParam))
    {
        params.emplace("default", &info);
        accessors.emplace("default", StateAccessor::Make(info, index, subIndex));
    }

    // A role already present keeps its first description.
    void AddRelatedParam(const SUSBParameterInfo& info, const char* role) { params.emplace(role, &info); }

    void AddAccessor(const char* role, const SUSBParameterInfo& info, int index, int subIndex)
    {
        accessors.emplace(role, StateAccessor::Make(info, index, subIndex));
    }

    // Every record holding the parameter under any role; throws when none does.
    static std::vector<SParamHandler*> GetHandler(std::vector<SParamHandler>& records, unsigned paramId)
    {
        std::vector<SParamHandler*> found;
        for (auto& record : records)
            for (const auto& [role, info] : record.params)
                if (info->id == paramId)
                {
                    found.push_back(&record);
                    break;
                }
        if (found.empty())
            throw std::runtime_error("State Param not found.");
        return found;
    }
};

} // namespace Corvane::SonicLoom
