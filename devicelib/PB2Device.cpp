#include "devicelib/PB2Device.h"

namespace Corvane::SonicLoomLib
{

const StateNameTable& PB2Device::Names() const
{
    static const StateNameTable names = StateNameTable::WithIndexes({{"INPUT_INST", 0},
                                                                     {"INPUT_TYPE", 1},
                                                                     {"INPUT_VU", 2},
                                                                     {"INPUT_48V", 4},
                                                                     {"OUTPUT_DIRECTMONO", 5},
                                                                     {"LOOPBACKMIX_CHANLEVELLEFT", 6},
                                                                     {"LOOPBACKMIX_CHANLEVELRIGHT", 12},
                                                                     {"LOOPBACKMIX_INPUTMUTE", 18},
                                                                     {"LOOPBACK", 19},
                                                                     {"LOOPBACKMIX_TO_USBIN1_2", 20},
                                                                     {"LOOPBACKMIX_TO_SPEAKERS_PHONES", 21},
                                                                     {"LOOPBACKMIX_OUTPUTLEVEL", 22},
                                                                     {"PB2_MAX_PARAM_VALUE", 23}});
    return names;
}

} // namespace Corvane::SonicLoomLib
