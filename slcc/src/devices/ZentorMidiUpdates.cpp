// The special update behaviours of the rack's MIDI: sources, activity, mix control and learning.
#include "slcc/src/devices/ZentorSpecialUpdatesShared.h"

#include "logging/Log.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/Controller/VersionTriplet.h"
#include "slcc/src/devices/IStateHandler.h"
#include "slcc/src/devices/IZentorBehaviourHost.h"
#include "slcc/src/devices/ZentorBehaviourTables.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
// The main block's MIDI source bitfields, one bit per MIDI destination.
constexpr std::uint16_t kUsbHostJackIndex = 12;
constexpr std::uint16_t kDinJackIndex = 13;

// The MIDI destination whose source moved to a field of its own in newer firmware.
constexpr int kVersionedMidiDestination = 8;
} // namespace

// ---- get behaviours ----

void ZentorSpecialUpdates::GetMidiSourceBits(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float bit = Word(call) != 0 ? 1.0f : 0.0f;
    if (!recent)
        PostIfChanged(call.param->id, bit);

    const int destination = call.accessor->subIndex;
    int source = -1;
    switch (destination)
    {
    case 5:
        source = 0;
        break;
    case 6:
        source = 1;
        break;
    case 7:
        source = 2;
        break;
    case 4:
        source = 3;
        break;
    case kVersionedMidiDestination:
        source = 4;
        break;
    default:
        return;
    }
    // Newer firmware keeps the fifth source in a field of its own.
    if (destination == kVersionedMidiDestination && !FirmwareBelowMinimum())
        return;

    const auto bitOf = [&](const std::string& name)
    {
        std::uint16_t value = 0;
        if (!call.handler->GetParamValue(static_cast<int>(ByName(name).id), value))
            throw std::runtime_error("State Param not found.");
        return value;
    };
    const std::uint16_t din = bitOf("MidiSourceDinJack1_" + std::to_string(destination));
    const std::uint16_t usbHost = bitOf("MidiSourceUsbHostJack1_" + std::to_string(destination));
    const SUSBParameterInfo& choice = ByName("MidiSource_" + std::to_string(source));
    host.Post(choice.id, GetNormalizedParamValue(choice, static_cast<float>(din + 2 * usbHost)));
    if (destination == kVersionedMidiDestination)
        host.Post(ByName("MidiMixCtlEnabled").id, (din != 0 || usbHost != 0) ? 1.0f : 0.0f);
}

void ZentorSpecialUpdates::GetMidiActivity(Call& call)
{
    const std::uint16_t word = Word(call);
    if (host.IsRecentlySet(call.param->id))
        return;
    for (const auto& [bit, name] : tables.midiActivityNames)
    {
        const SUSBParameterInfo& activity = ByName(name);
        host.Post(activity.id, GetNormalizedParamValue(activity, static_cast<float>((word >> bit) & 1)));
    }
}

void ZentorSpecialUpdates::GetMidiMixControlWord(Call& call)
{
    const std::uint16_t word = Word(call);
    if (host.IsRecentlySet(call.param->id))
        return;
    PostIfChanged(call.param->id, word);

    // "MIDIMIXCTLSTRIPFADER_3" -> "STRIPFADER_3": the name without its first "MIDIMIXCTL".
    std::string suffix = call.param->name;
    const auto at = suffix.find("MIDIMIXCTL");
    if (at != std::string::npos)
        suffix.erase(at, std::strlen("MIDIMIXCTL"));

    const SUSBParameterInfo* channel = FindByName("MidiMixCtlChannel_" + suffix);
    const SUSBParameterInfo* type = FindByName("MidiMixCtlType_" + suffix);
    const SUSBParameterInfo* number = FindByName("MidiMixCtlValue_" + suffix);
    if (channel != nullptr && type != nullptr && number != nullptr)
    {
        const int c = Truncate(GetScaledParamValue(*channel, Value(*channel)));
        const int t = Truncate(GetScaledParamValue(*type, Value(*type)));
        const int v = Truncate(GetScaledParamValue(*number, Value(*number)));
        if (t * 16384 + c * 256 + v != word)
        {
            host.Post(channel->id, GetNormalizedParamValue(*channel, static_cast<float>((word >> 8) & 15)));
            host.Post(type->id, GetNormalizedParamValue(*type, static_cast<float>(word >> 14)));
            host.Post(number->id, GetNormalizedParamValue(*number, static_cast<float>(word & 255)));
        }
    }
    host.CheckMidiMixControl(call.param->id, word, Truncate(Value(ByName("MidiMixCtlChannelsPerBank"))),
                             false);
}

void ZentorSpecialUpdates::GetMidiLearnState(Call& call)
{
    const std::uint16_t word = Word(call);
    if (host.IsRecentlySet(call.param->id))
        return;
    PostIfChanged(call.param->id, word);
    host.UpdateMidiLearnState(word);
}

// ---- set behaviours ----

void ZentorSpecialUpdates::SetMidiSourceBits(Call& call, int destination, bool mark)
{
    const int choice = Truncate(GetScaledParamValue(*call.param, Value(*call.param)));
    const std::uint16_t sub = Low16(destination);
    host.WriteWord(kDinJackIndex, sub, Low16(choice % 2), call.record->stateId);
    host.WriteWord(kUsbHostJackIndex, sub, Low16(choice / 2), call.record->stateId);
    if (destination == kVersionedMidiDestination)
        host.Post(ByName("MidiMixCtlEnabled").id, choice != 0 ? 1.0f : 0.0f);
    if (mark)
        host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetMidiSourceVersioned(Call& call)
{
    if (FirmwareBelowMinimum())
    {
        SetMidiSourceBits(call, kVersionedMidiDestination, false);
        return;
    }
    WriteWord(call, Low16(std::round(GetScaledParamValue(*call.param, Value(*call.param)))));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetMidiLearnState(Call& call)
{
    // No hold-off: the device's answer to a learn request is shown at once.
    const std::uint16_t word = Low16(Value(*call.param));
    WriteWord(call, word);
    if (!host.IsRecentlySet(call.param->id))
        host.UpdateMidiLearnState(word);
}

} // namespace Corvane::SonicLoom::SlZentor
