#include "slcc/src/Controller/FirmwareVersion.h"

#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoom
{
namespace
{
constexpr std::uint16_t kRackProductId = SonicLoomLib::ProductIds::kRack;
constexpr std::uint16_t kFirstReleasedRackFirmware = 0x112;
} // namespace

std::string FirmwareVersionText(std::uint16_t releaseNumber)
{
    return std::to_string(releaseNumber >> 8) + "." + std::to_string((releaseNumber >> 4) & 0x0F) + "." +
           std::to_string(releaseNumber & 0x0F);
}

bool IsProductionFirmware(std::uint16_t productId, std::uint16_t releaseNumber)
{
    return productId == kRackProductId && releaseNumber < kFirstReleasedRackFirmware;
}

} // namespace Corvane::SonicLoom
