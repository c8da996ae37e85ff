#pragma once

#include "devicelib/PBDevice.h"
#include "devicelib/PbFirmwareStates.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The sister line's second model (product ids 44944 and 44946).
class PB2Device
    : public PBDevice<Pb2Fw::pb2_state_t, Pb2Fw::pb2_state_param_e, Pb2Fw::pb2_state_param_index_e>
{
public:
    static constexpr uint16_t kPid = ProductIds::kPb2;

    using PBDevice::PBDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.pb"; }
    std::string_view GetPresetExtension() const override { return "pb2p"; }
    uint16_t GetPid() const override { return kPid; }
    uint16_t GetMaxParamValue() const override { return Pb2Fw::PB2_MAX_PARAM_VALUE; }
    uint16_t GetModelConstant() const override { return 4; }

protected:
    const StateNameTable& Names() const override;
};

} // namespace Corvane::SonicLoomLib
