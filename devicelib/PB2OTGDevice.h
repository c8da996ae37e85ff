#pragma once

#include "devicelib/PBDevice.h"
#include "devicelib/PbFirmwareStates.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The sister line's second model with its on-the-go port (product id 44947).
class PB2OTGDevice : public PBDevice<Pb2OTGFw::pb2otg_state_t, Pb2OTGFw::pb2otg_state_param_e,
                                     Pb2OTGFw::pb2otg_state_param_index_e>
{
public:
    static constexpr uint16_t kPid = ProductIds::kPb2Otg;

    using PBDevice::PBDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.pb2otg"; }
    std::string_view GetPresetExtension() const override { return "pb2otgp"; }
    uint16_t GetPid() const override { return kPid; }
    uint16_t GetMaxParamValue() const override { return Pb2OTGFw::PB2OTG_MAX_PARAM_VALUE; }
    uint16_t GetModelConstant() const override { return 6; }

protected:
    const StateNameTable& Names() const override;
};

} // namespace Corvane::SonicLoomLib
