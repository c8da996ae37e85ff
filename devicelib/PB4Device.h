#pragma once

#include "devicelib/PBDevice.h"
#include "devicelib/PbFirmwareStates.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The sister line's four-input model with its mixer (product ids 44912 and 44914) and front
// button.
class PB4Device
    : public PBDevice<Pb4Fw::pb4_state_t, Pb4Fw::pb4_state_param_e, Pb4Fw::pb4_state_param_index_e>
{
public:
    static constexpr uint16_t kPid = ProductIds::kPb4;

    using PBDevice::PBDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.pb4"; }
    std::string_view GetPresetExtension() const override { return "pb4p"; }
    uint16_t GetPid() const override { return kPid; }
    uint16_t GetMaxParamValue() const override { return Pb4Fw::PB4_MAX_PARAM_VALUE; }
    uint16_t GetModelConstant() const override { return 16; }
    bool GetAButtonState(uint16_t& state) override;

protected:
    const StateNameTable& Names() const override;
};

} // namespace Corvane::SonicLoomLib
