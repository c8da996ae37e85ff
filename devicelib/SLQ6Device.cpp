#include "devicelib/SLQ6Device.h"

#include "devicelib/StateNameTable.h"
#include "logging/Log.h"

#include <string>

namespace Corvane::SonicLoomLib
{

namespace
{
const StateNameTable kBlock0 = {
#include "devicelib/SLQ6Names.inc"
};
} // namespace

bool SLQ6Device::GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block)
{
    if (block != 0)
        return false;
    const long index = kBlock0.Find(name, length);
    if (index < 0)
    {
        WriteLog("internal", ELogLevel::Error, "GetParam Error: ", std::string(name, length),
                 " cannot be found in the state enum");
        return false;
    }
    return GetParamByIndex(static_cast<uint16_t>(index), channel, value, 0);
}

bool SLQ6Device::SetParam(const char* name, size_t length, uint16_t channel, const void* value, uint8_t block)
{
    if (block != 0)
        return false;
    const long index = kBlock0.Find(name, length);
    if (index < 0)
    {
        WriteLog("internal", ELogLevel::Error, "SetParam Error: ", std::string(name, length),
                 " cannot be found in the state enum");
        return false;
    }
    return SetParamByIndex(static_cast<uint16_t>(index), channel, value, 0);
}

} // namespace Corvane::SonicLoomLib
