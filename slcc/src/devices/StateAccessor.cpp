#include "slcc/src/devices/StateAccessor.h"

#include "logging/Log.h"

namespace Corvane::SonicLoom
{
namespace
{
// Words are little-endian on the wire whatever the host's order.
std::uint16_t LoadWord(const std::uint8_t* block, std::size_t word)
{
    return static_cast<std::uint16_t>(block[2 * word] | (block[2 * word + 1] << 8));
}
void StoreWord(std::uint8_t* block, std::size_t word, std::uint16_t value)
{
    block[2 * word] = static_cast<std::uint8_t>(value & 0xFF);
    block[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
}
} // namespace

std::uint16_t StateAccessor::ReadWord(const std::uint8_t* block, int index, int subIndex,
                                      const std::uint16_t* shift)
{
    return LoadWord(block, static_cast<std::size_t>(shift[index]) + static_cast<std::size_t>(subIndex));
}

void StateAccessor::WriteWord(std::uint8_t* block, int index, int subIndex, std::uint16_t value,
                              const std::uint16_t* shift)
{
    StoreWord(block, static_cast<std::size_t>(shift[index]) + static_cast<std::size_t>(subIndex), value);
}

std::uint16_t StateAccessor::ReadBit(const std::uint8_t* block, int index, int subIndex,
                                     const std::uint16_t* shift)
{
    const std::size_t word = static_cast<std::size_t>(shift[index]) + static_cast<std::size_t>(subIndex / 16);
    return static_cast<std::uint16_t>((LoadWord(block, word) >> (subIndex % 16)) & 1u);
}

void StateAccessor::WriteBit(std::uint8_t* block, int index, int subIndex, std::uint16_t value,
                             const std::uint16_t* shift)
{
    const std::size_t word = static_cast<std::size_t>(shift[index]) + static_cast<std::size_t>(subIndex / 16);
    const auto mask = static_cast<std::uint16_t>(1u << (subIndex % 16));
    const std::uint16_t old = LoadWord(block, word);
    StoreWord(block, word, static_cast<std::uint16_t>(value != 0 ? (old | mask) : (old & ~mask)));
}

StateAccessor StateAccessor::Make(const SUSBParameterInfo& info, int index, int subIndex)
{
    StateAccessor accessor;
    accessor.index = index;
    accessor.subIndex = subIndex;
    accessor.isString = info.valType == SUSBParameterInfo::kValString;
    accessor.dataSize = info.dataSize;
    switch (info.valType)
    {
    case SUSBParameterInfo::kValBitfield:
        accessor.GetValFromState = &StateAccessor::ReadBit;
        accessor.SetValFromState = &StateAccessor::WriteBit;
        break;
    case SUSBParameterInfo::kValValue:
    case SUSBParameterInfo::kValEnum:
    case SUSBParameterInfo::kValLevel:
    case SUSBParameterInfo::kValString:
        accessor.GetValFromState = &StateAccessor::ReadWord;
        accessor.SetValFromState = &StateAccessor::WriteWord;
        break;
    default:
        WriteLog("state", ELogLevel::Warning,
                 "GetValFromState function cannot be deduced for param " + info.name);
        accessor.GetValFromState = [](const std::uint8_t*, int, int, const std::uint16_t*) -> std::uint16_t
        {
            WriteLog("state", ELogLevel::Warning, "Using dummy GetValFromState for param.");
            return 0;
        };
        WriteLog("state", ELogLevel::Warning,
                 "SetValFromState function cannot be deduced for param " + info.name);
        accessor.SetValFromState = [](std::uint8_t*, int, int, std::uint16_t, const std::uint16_t*)
        { WriteLog("state", ELogLevel::Warning, "Using dummy SetValFromState for param."); };
        break;
    }
    return accessor;
}

} // namespace Corvane::SonicLoom
