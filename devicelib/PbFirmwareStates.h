#pragma once
// The parts of the sister line's firmware state definitions that the host uses: the state
// record types (opaque here) and, per model, the state index that bounds the parameter space.

#include <cstdint>

namespace Corvane::SonicLoomLib
{

namespace Pb1Fw
{
struct pb1_state_t;
enum pb1_state_param_e : uint16_t
{
};
enum pb1_state_param_index_e : uint16_t
{
    PB1_MAX_PARAM_VALUE = 23,
};
} // namespace Pb1Fw

namespace Pb2Fw
{
struct pb2_state_t;
enum pb2_state_param_e : uint16_t
{
};
enum pb2_state_param_index_e : uint16_t
{
    PB2_MAX_PARAM_VALUE = 23,
};
} // namespace Pb2Fw

namespace Pb2OTGFw
{
struct pb2otg_state_t;
enum pb2otg_state_param_e : uint16_t
{
};
enum pb2otg_state_param_index_e : uint16_t
{
    PB2OTG_MAX_PARAM_VALUE = 26,
};
} // namespace Pb2OTGFw

namespace Pb4Fw
{
struct pb4_state_t;
enum pb4_state_param_e : uint16_t
{
};
enum pb4_state_param_index_e : uint16_t
{
    PB4_MAX_PARAM_VALUE = 95,
};
} // namespace Pb4Fw

} // namespace Corvane::SonicLoomLib
