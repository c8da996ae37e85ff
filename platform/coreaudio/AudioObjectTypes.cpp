#include "platform/coreaudio/AudioObjectTypes.h"

namespace Corvane::Platform
{

std::string PlatformStatusText(PlatformStatus status)
{
    const auto value = static_cast<uint32_t>(status);
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = static_cast<unsigned char>(value >> shift);
        if (c < 0x20 || c > 0x7E)
            return std::to_string(status);
        code += static_cast<char>(c);
    }
    return "'" + code + "'";
}

} // namespace Corvane::Platform
