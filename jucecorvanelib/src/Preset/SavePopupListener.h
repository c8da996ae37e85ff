#pragma once

// Told by the save popup under which identity the user chose to save.

namespace Corvane::JuceCorvaneLib
{

class PresetDataId;

class SavePopupListener
{
public:
    virtual ~SavePopupListener() = default;

    virtual void OnSaveConfirmed(const PresetDataId& presetId) = 0;
    virtual void OnSaveCancelled() {}
};

} // namespace Corvane::JuceCorvaneLib
