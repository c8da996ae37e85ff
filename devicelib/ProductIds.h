#pragma once

// The USB product ids of the interfaces the device model knows, named once. Several models answer
// under two ids (a second hardware revision); the rack shows a second device for its control
// processor. The simulated interfaces and the HTTP API's model registries keep their own copies:
// they stand apart from the device model.

#include <cstdint>

namespace Corvane::SonicLoomLib::ProductIds
{

constexpr std::uint16_t kTwoChannel = 44802;  // 0xAF02
constexpr std::uint16_t kFourChannel = 44804; // 0xAF04
constexpr std::uint16_t kExtended = 44814;    // 0xAF0E, eight preamps
constexpr std::uint16_t kRack = 44832;        // 0xAF20, the 16-channel rack's audio device
constexpr std::uint16_t kRackControl = 44833; // 0xAF21, the rack's control processor
constexpr std::uint16_t kPb4 = 44912;
constexpr std::uint16_t kPb4Second = 44914;
constexpr std::uint16_t kPb1 = 44928;
constexpr std::uint16_t kPb1Second = 44930;
constexpr std::uint16_t kPb2 = 44944;
constexpr std::uint16_t kPb2Second = 44946;
constexpr std::uint16_t kPb2Otg = 44947;
constexpr std::uint16_t kQ6 = 45024;
constexpr std::uint16_t kQ6Second = 45025;

} // namespace Corvane::SonicLoomLib::ProductIds
