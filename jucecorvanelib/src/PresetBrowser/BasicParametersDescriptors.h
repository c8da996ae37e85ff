#pragma once

// The process-wide table of the basic parameter model, by parameter id. Ids it lacks read the
// default descriptor, which is never written.

#include "jucecorvanelib/src/PresetBrowser/BasicParamDescriptor.h"
#include "logging/CSingleton.h"

#include <cstdint>
#include <map>

namespace Corvane::JuceCorvaneLib
{

class BasicParametersDescriptors : public CSingleton<BasicParametersDescriptors>
{
public:
    BasicParametersDescriptors() = default;
    ~BasicParametersDescriptors() override = default;

    // The descriptor of the id, or nullptr.
    BasicParamDescriptor* Find(std::uint32_t paramId);
    // The descriptor of the id, else the default one.
    const BasicParamDescriptor& Get(std::uint32_t paramId);

    std::map<std::uint32_t, BasicParamDescriptor> descriptors;
    BasicParamDescriptor defaultDescriptor;
    std::int32_t defaultPart = 0;
};

} // namespace Corvane::JuceCorvaneLib
