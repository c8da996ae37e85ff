#pragma once

#include "slcc/src/devices/SParamHandler.h"
#include "slcc/src/devices/StateHandler.h"
#include "slcc/src/devices/ZentorStateBlocks.h"

namespace Corvane::SonicLoom
{

// The rack's four block mirrors: 0 volatile values, 1 main state, 2 channel names, 3 globals.
using VolatilesParamHandler =
    SParamHandler<Sl16Fw::slss_volatiles_state_t, Sl16Fw::slss_volatiles_state_param_index_e, 0,
                  Sl16Fw::slss_volatiles_state_param_shift, Sl16Fw::SLSS_VOLATILES_STATE_PARAM_COUNT>;
using MainParamHandler = SParamHandler<Sl16Fw::slss_state_t, Sl16Fw::slss_state_param_index_e, 1,
                                       Sl16Fw::slss_state_param_shift, Sl16Fw::SLSS_STATE_PARAM_COUNT>;
using NamesParamHandler =
    SParamHandler<Sl16Fw::slss_names_state_t, Sl16Fw::slss_names_state_param_index_e, 2,
                  Sl16Fw::slss_names_state_param_shift, Sl16Fw::SLSS_NAMES_STATE_PARAM_COUNT>;
using GlobalsParamHandler =
    SParamHandler<Sl16Fw::slss_globals_state_t, Sl16Fw::slss_globals_state_param_index_e, 3,
                  Sl16Fw::slss_globals_state_param_shift, Sl16Fw::SLSS_GLOBALS_STATE_PARAM_COUNT>;

using VolatilesStateHandler = StateHandler<VolatilesParamHandler>;
using MainStateHandler = StateHandler<MainParamHandler>;
using NamesStateHandler = StateHandler<NamesParamHandler>;
using GlobalsStateHandler = StateHandler<GlobalsParamHandler>;

} // namespace Corvane::SonicLoom
