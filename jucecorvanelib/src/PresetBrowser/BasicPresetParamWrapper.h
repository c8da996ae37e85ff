#pragma once

// Copies the basic parameter model's values into and out of presets by parameter name; the
// parameter wrapper of the basic preset manager.

#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"

namespace Corvane::JuceCorvaneLib
{

class BasicPresetParamWrapper : public IPresetParamWrapper
{
public:
    explicit BasicPresetParamWrapper(IPresetManager* owner) : IPresetParamWrapper(owner) {}

    void SetParameterFromPreset(const PresetData& preset, std::uint32_t paramId,
                                std::uint32_t option) override;
    void StoreParameterInPreset(PresetData& preset, std::uint32_t paramId) override;
    std::string GetParameterName(std::uint32_t paramId) override;
    std::string GetParameterKey(std::uint32_t paramId) override;
    std::int32_t GetParameterPart(std::uint32_t paramId) override;
    // Every described id, ascending; slot and option do not matter.
    std::vector<std::uint32_t> GetParameterIds(std::uint32_t slot, std::uint32_t option) override;
};

} // namespace Corvane::JuceCorvaneLib
