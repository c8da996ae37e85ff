#pragma once
// What the files of ZentorSpecialUpdates share: the call each behaviour works on and the readers of a
// parameter's value. Included by those files only.

#include "slcc/src/devices/ZentorSpecialUpdates.h"

#include <string>

namespace Corvane::SonicLoom::SlZentor
{

struct ZentorSpecialUpdates::Call
{
    const ZentorBehaviourRecord* record = nullptr;
    IStateHandler* handler = nullptr;
    const SUSBParameterInfo* param = nullptr;
    const StateAccessor* accessor = nullptr;
};

inline std::string TextOf(const SUSBParameterInfo& info)
{
    // Copied under the value's lock: the GUI thread may replace the text meanwhile.
    std::string text = info.value.CopyBytes();
    const auto zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

inline float Value(const SUSBParameterInfo& info)
{
    return info.value.GetFloat();
}

inline const SUSBParameterInfo& Related(const ZentorBehaviourRecord& record, const std::string& role)
{
    return *record.params->at(role);
}

} // namespace Corvane::SonicLoom::SlZentor
