#pragma once

// The bridge between presets and the product's live parameters: lists the parameters of a slot,
// copies values between them and presets, and loads, captures, resets and copies whole parts.
// The preset manager owns one; the hooks let a product react around loads.

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class IPresetManager;
class PresetData;
class PresetDataId;

class IPresetParamWrapper
{
public:
    explicit IPresetParamWrapper(IPresetManager* owner) : mPresetManager(owner) {}
    virtual ~IPresetParamWrapper() = default;
    IPresetParamWrapper(const IPresetParamWrapper&) = delete;
    IPresetParamWrapper& operator=(const IPresetParamWrapper&) = delete;

    // Hooks around loads; empty unless a product needs them.
    virtual void PrepareSlotLoad(std::int32_t /*value*/) {}
    virtual void BeforeLoadA() {}
    virtual void BeforeLoadB() {}
    // Called before the live state is read into a preset.
    virtual void UpdateCurrentState() {}
    virtual std::int32_t GetSlotLoadValue() { return 0; }
    virtual void RefreshParameters() {}
    // Prepares a preset for a part and a slot before parameter values are stored into it.
    virtual void FillPresetData(PresetData& /*preset*/, std::uint32_t /*part*/, std::uint32_t /*slot*/) {}
    virtual void OnLoadParameter(PresetData& /*preset*/, std::uint32_t /*paramId*/) {}
    virtual bool OnLoadSlot(PresetData& /*preset*/, std::uint32_t /*slot*/, std::uint32_t /*option*/)
    {
        return false;
    }

    virtual void SetParameterFromPreset(const PresetData& preset, std::uint32_t paramId,
                                        std::uint32_t option) = 0;
    virtual void StoreParameterInPreset(PresetData& preset, std::uint32_t paramId) = 0;
    virtual std::string GetParameterName(std::uint32_t paramId) = 0;
    virtual std::string GetParameterKey(std::uint32_t paramId) = 0;
    virtual std::int32_t GetParameterPart(std::uint32_t paramId) = 0;
    virtual std::vector<std::uint32_t> GetParameterIds(std::uint32_t slot, std::uint32_t option) = 0;

    // Loads the preset's values into the parameters of the slot; a single preset of a multi-part
    // instrument takes the parameters of slot 0. True.
    virtual bool LoadPresetInSlot(PresetData& preset, std::uint32_t slot, std::uint32_t option);
    // The registry's version text of the instrument, empty without one.
    virtual std::string GetInstrumentVersion(std::uint32_t instrumentId);

    // The ids of GetParameterIds whose part is `part`, in their order.
    std::vector<std::uint32_t> GetPartParameterIds(std::uint32_t part, std::uint32_t slot,
                                                   std::uint32_t option);
    // Lets the hooks see a slot load; true at once for a part slot without name or pack.
    bool NotifySlotLoad(const std::vector<std::uint32_t>& ids, PresetData& preset, std::uint32_t slot,
                        std::uint32_t option);
    // Rewrites the instrument version texts of the preset, its parts and sub-parts.
    void RefreshInstrumentVersions(PresetData& preset);
    // The current values of one part, in a default preset.
    PresetData GetPartPresetData(std::uint32_t part, std::uint32_t slot);
    // A copy of the manager's edited preset holding the current values of the slot.
    PresetData GetCurrentPresetData(std::uint32_t slot, std::uint32_t option);
    bool ApplyEmptyPresetToPart(std::uint32_t part, std::uint32_t slot);
    // Loads part `fromPart` (-1: 0) of the stored preset named by the id into part `toPart` of the
    // slot; false only when the preset cannot be read.
    bool LoadPresetPartInSlot(const PresetDataId& presetId, std::int32_t fromPart, std::int32_t toPart,
                              std::uint32_t slot, std::uint32_t option);

    // Captures part `fromPart` of the slot and applies it to part `toPart` of the manager's current
    // preset. True.
    bool CopyPartToPart(std::int32_t fromPart, std::int32_t toPart, std::uint32_t slot, std::uint32_t option);

protected:
    void SetParametersFromPreset(const std::vector<std::uint32_t>& ids, const PresetData& preset,
                                 std::uint32_t option);

    IPresetManager* mPresetManager;
};

} // namespace Corvane::JuceCorvaneLib
