#include "jucecorvanelib/src/PresetBrowser/BasicPresetManager.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/BasicPresetParamWrapper.h"
#include "jucecorvanelib/src/PresetBrowser/PresetLoader.h"

namespace Corvane::JuceCorvaneLib
{

BasicPresetManager::BasicPresetManager()
    : IPresetManager(std::make_unique<PresetLoader>(this), static_cast<std::int32_t>(CurrentInstrumentId))
{
    mPresetParamWrapper = std::make_unique<BasicPresetParamWrapper>(this);
}

BasicPresetManager::~BasicPresetManager() = default;

} // namespace Corvane::JuceCorvaneLib
