#pragma once

#include <cstdint>

namespace Corvane::SonicLoom
{

// One change of a rack state block as a GET_UPDATE reply lists it: which field (index and
// sub-index) now holds which word.
struct StateUpdateEntry
{
    std::uint16_t index = 0;
    std::uint16_t subIndex = 0;
    std::uint16_t value = 0;
};

} // namespace Corvane::SonicLoom
