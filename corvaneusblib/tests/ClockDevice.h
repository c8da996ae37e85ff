#pragma once
// An audio-control interface with a clock selector (entity 40) over three clock sources and a
// multiplier, as the interface models describe their clocks.

#include "FakeLibusb.h"

namespace Corvane::USB::Testing
{

inline std::vector<uint8_t> ClockControlBytes()
{
    return {
        9,  0x24, 0x01, 0x00, 0x02, 0x08, 0x40, 0x00, 0x00,    // class-specific header
        8,  0x24, 0x0A, 10,   0x03, 0x07, 0x00, 4,             // internal clock, name 4
        8,  0x24, 0x0A, 11,   0x00, 0x07, 0x00, 5,             // S/PDIF clock, name 5
        8,  0x24, 0x0A, 12,   0x00, 0x07, 0x00, 0,             // unnamed clock
        7,  0x24, 0x0C, 13,   10,   0x00, 6,                   // multiplier of the internal clock, name 6
        10, 0x24, 0x0B, 40,   3,    10,   11,   12,   0x03, 7, // selector over 10, 11, 12, name 7
        11, 0x24, 0x0B, 41,   4,    10,   99,   13,   11,   0x03, 8, // selector with a missing input
    };
}

inline void MakeClockDevice(FakeLibusb& fake)
{
    fake.interfaces = {{FakeAltSetting{1, 1, ClockControlBytes(), {}}}, {FakeAltSetting{1, 2, {}, {}}}};
    fake.strings[4] = StringDescriptor(u"CORVANE Internal");
    fake.strings[5] = StringDescriptor(u"S/PDIF");
    fake.strings[6] = StringDescriptor(u"Internal x2");
    fake.strings[7] = StringDescriptor(u"Clock Selector");
    fake.cur[{10, 2}] = {1};
    fake.cur[{10, 1}] = Le(48000, 4);
    fake.cur[{11, 2}] = {0};
    fake.cur[{11, 1}] = Le(44100, 4);
    fake.cur[{12, 2}] = {1};
    fake.cur[{12, 1}] = Le(96000, 4);
    fake.cur[{40, 1}] = {1};
    fake.range[{10, 1}] = RangeBlock({{44100, 48000, 3900}}, 4);
}

} // namespace Corvane::USB::Testing
