#pragma once

// The library's own preset manager, for views and tools without a product model: it owns a
// preset loader and a basic parameter wrapper and keeps its own sound-design flag.

#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "logging/CSingleton.h"

namespace Corvane::JuceCorvaneLib
{

class BasicPresetManager : public IPresetManager, public CSingleton<BasicPresetManager>
{
public:
    BasicPresetManager();
    ~BasicPresetManager() override;

    bool IsSoundDesignMode() override { return soundDesignMode; }

    bool soundDesignMode = false;
};

} // namespace Corvane::JuceCorvaneLib
