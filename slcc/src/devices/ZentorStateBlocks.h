#pragma once

#include <cstddef>
#include <cstdint>

// The rack's four firmware state blocks: little-endian 16-bit words, the field of index i
// starting at word shift[i]. Offsets and widths are the firmware's and must not change.
namespace Corvane::SonicLoom::Sl16Fw
{

// Index enumerations: only their extent is fixed here; the tables of registrations name the
// indices by number.
enum slss_volatiles_state_param_index_e : int
{
    SLSS_VOLATILES_STATE_PARAM_COUNT = 38
};
enum slss_state_param_index_e : int
{
    SLSS_STATE_PARAM_COUNT = 98
};
enum slss_names_state_param_index_e : int
{
    SLSS_NAMES_STATE_PARAM_COUNT = 76
};
enum slss_globals_state_param_index_e : int
{
    SLSS_GLOBALS_STATE_PARAM_COUNT = 43
};

inline constexpr std::uint16_t slss_volatiles_state_param_shift[SLSS_VOLATILES_STATE_PARAM_COUNT] = {
    0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 22, 23, 24, 35, 46,
    47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};

inline constexpr std::uint16_t slss_state_param_shift[SLSS_STATE_PARAM_COUNT] = {
    0,   1,   2,   3,   4,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  37,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  58,  62,  64,  128, 192, 196,
    200, 264, 328, 392, 456, 460, 464, 468, 472, 476, 478, 542, 606, 610, 614, 615, 616, 617, 618, 619,
    620, 621, 622, 623, 624, 686, 688, 689, 690, 691, 692, 694, 696, 698, 699, 700, 701, 702, 704, 705,
    706, 707, 708, 709, 725, 741, 757, 773, 774, 790, 806, 822, 823, 824, 828, 832, 833, 834};

inline constexpr std::uint16_t slss_names_state_param_shift[SLSS_NAMES_STATE_PARAM_COUNT] = {
    0,   6,   12,  18,  24,  30,  36,  42,  48,  54,  60,  66,  72,  78,  84,  90,  96,  102, 108,
    114, 120, 126, 132, 138, 144, 150, 156, 162, 168, 174, 180, 186, 192, 198, 204, 210, 216, 222,
    228, 234, 240, 246, 252, 258, 264, 270, 276, 282, 288, 294, 300, 306, 312, 318, 324, 330, 336,
    342, 348, 354, 360, 366, 372, 378, 384, 390, 396, 402, 408, 414, 420, 426, 432, 438, 444, 450};

inline constexpr std::uint16_t slss_globals_state_param_shift[SLSS_GLOBALS_STATE_PARAM_COUNT] = {
    0,  1,   2,   3,   4,   5,   13,  17,  24,  25,  26,  32,  38,  44,  50,  56,  62,  68,  74,  75,  76, 84,
    92, 100, 108, 116, 124, 132, 140, 141, 142, 143, 144, 145, 146, 148, 149, 150, 151, 152, 153, 154, 155};

// Block images exactly as the device sends them.
struct slss_volatiles_state_t
{
    std::uint16_t words[68];
};
struct slss_state_t
{
    std::uint16_t words[836];
};
struct slss_names_state_t
{
    std::uint16_t words[456];
};
struct slss_globals_state_t
{
    std::uint16_t words[156];
};

static_assert(sizeof(slss_volatiles_state_t) == 136);
static_assert(sizeof(slss_state_t) == 1672);
static_assert(sizeof(slss_names_state_t) == 912);
static_assert(sizeof(slss_globals_state_t) == 312);

} // namespace Corvane::SonicLoom::Sl16Fw
