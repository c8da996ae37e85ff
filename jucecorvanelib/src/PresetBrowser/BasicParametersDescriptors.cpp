#include "jucecorvanelib/src/PresetBrowser/BasicParametersDescriptors.h"

namespace Corvane::JuceCorvaneLib
{

BasicParamDescriptor* BasicParametersDescriptors::Find(std::uint32_t paramId)
{
    const auto found = descriptors.find(paramId);
    return found == descriptors.end() ? nullptr : &found->second;
}

const BasicParamDescriptor& BasicParametersDescriptors::Get(std::uint32_t paramId)
{
    const BasicParamDescriptor* found = Find(paramId);
    return found != nullptr ? *found : defaultDescriptor;
}

} // namespace Corvane::JuceCorvaneLib
