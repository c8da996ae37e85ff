#pragma once

#include "devicelib/PBDevice.h"
#include "devicelib/PbFirmwareStates.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The sister line's first model (product ids 44928 and 44930).
class PB1Device
    : public PBDevice<Pb1Fw::pb1_state_t, Pb1Fw::pb1_state_param_e, Pb1Fw::pb1_state_param_index_e>
{
public:
    static constexpr uint16_t kPid = ProductIds::kPb1;

    using PBDevice::PBDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.pb"; }
    std::string_view GetPresetExtension() const override { return "pb1p"; }
    uint16_t GetPid() const override { return kPid; }
    uint16_t GetMaxParamValue() const override { return Pb1Fw::PB1_MAX_PARAM_VALUE; }
    uint16_t GetModelConstant() const override { return 4; }

protected:
    const StateNameTable& Names() const override;
};

} // namespace Corvane::SonicLoomLib
