#include "jucecorvanelib/src/PresetBrowser/BasicPresetParamWrapper.h"

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/PresetBrowser/BasicParametersDescriptors.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{
BasicParametersDescriptors& Table()
{
    return *BasicParametersDescriptors::getInstance();
}
} // namespace

void BasicPresetParamWrapper::SetParameterFromPreset(const PresetData& preset, std::uint32_t paramId,
                                                     std::uint32_t)
{
    const std::string key = GetParameterKey(paramId);
    BasicParamDescriptor* descriptor = Table().Find(paramId);
    if (descriptor == nullptr)
        return;
    if (const auto text = preset.mStringParameters.find(key); text != preset.mStringParameters.end())
    {
        descriptor->rawValue.assign(text->second.begin(), text->second.end());
        descriptor->hasRawValue = true;
    }
    else if (const auto value = preset.mParameters.find(key); value != preset.mParameters.end())
        descriptor->value = value->second;
}

void BasicPresetParamWrapper::StoreParameterInPreset(PresetData& preset, std::uint32_t paramId)
{
    const BasicParamDescriptor& descriptor = Table().Get(paramId);
    if (descriptor.hasRawValue)
        preset.mStringParameters[descriptor.name] =
            std::string(descriptor.rawValue.begin(), descriptor.rawValue.end());
    else
        preset.mParameters[descriptor.name] = descriptor.value;
}

std::string BasicPresetParamWrapper::GetParameterName(std::uint32_t paramId)
{
    return Table().Get(paramId).secondName;
}

std::string BasicPresetParamWrapper::GetParameterKey(std::uint32_t paramId)
{
    return Table().Get(paramId).name;
}

std::int32_t BasicPresetParamWrapper::GetParameterPart(std::uint32_t paramId)
{
    const BasicParamDescriptor* descriptor = Table().Find(paramId);
    return descriptor != nullptr ? descriptor->attribute : Table().defaultPart;
}

std::vector<std::uint32_t> BasicPresetParamWrapper::GetParameterIds(std::uint32_t, std::uint32_t)
{
    std::vector<std::uint32_t> ids;
    for (const auto& entry : Table().descriptors)
        ids.push_back(entry.first);
    return ids;
}

} // namespace Corvane::JuceCorvaneLib
