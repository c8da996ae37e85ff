// The special update behaviours of the rack's texts: names, preset slots and the device name.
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
// The global block's field of the hardware serial number, which pairs the rack's two USB devices.
constexpr std::uint8_t kGlobalsBlock = 3;
constexpr int kSerialNumberIndex = 5;
constexpr std::chrono::milliseconds kRenamePause{50};

// Cut to at most `limit` bytes without splitting a UTF-8 sequence.
std::string ClampText(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
} // namespace

// ---- get behaviours ----

void ZentorSpecialUpdates::GetText(Call& call, bool deviceName)
{
    if (host.IsRecentlySet(call.param->id))
        return;
    const std::string bytes = FieldBytes(call);
    if (!deviceName)
    {
        host.PostText(call.param->id, bytes);
        return;
    }
    host.PostTextSync(call.param->id, bytes);
    host.UpdateDeviceCombo();
}

void ZentorSpecialUpdates::GetPresetSlotName(Call& call)
{
    if (host.IsRecentlySet(call.param->id))
        return;
    const std::string bytes = FieldBytes(call);
    host.PostText(call.param->id, bytes);

    const SUSBParameterInfo& currentName = ByName("CurrentPresetName");
    const int current = Truncate(Value(ByName("CurrentPreset")));
    if (current == 0)
        return;
    const SUSBParameterInfo* slot = FindByName("PresetName" + std::to_string(current));
    if (slot == nullptr || slot->id != call.param->id || host.IsRecentlySet(currentName.id))
        return;
    host.PostText(currentName.id, bytes);
}

void ZentorSpecialUpdates::GetCurrentPresetNumber(Call& call)
{
    const std::uint16_t word = Word(call);
    if (host.IsRecentlySet(call.param->id))
        return;
    host.Post(call.param->id, word);

    std::string name = "Factory";
    if (word != 0)
    {
        // A slot the description does not know keeps the shown name.
        const SUSBParameterInfo* slot = FindByName("PresetName" + std::to_string(word));
        if (slot == nullptr)
            return;
        name = TextOf(*slot);
    }
    const SUSBParameterInfo& currentName = ByName("CurrentPresetName");
    if (name != TextOf(currentName))
        host.PostText(currentName.id, name);
}

// ---- set behaviours ----

bool ZentorSpecialUpdates::SetText(Call& call)
{
    const std::size_t capacity = FieldCapacity(call);
    std::string text = TextOf(*call.param);
    std::string old = FieldBytes(call);
    old.resize(std::min(old.size(), old.find('\0')));

    if (call.record->stateId == kGlobalsBlock && call.accessor->index == kSerialNumberIndex)
    {
        // The serial pairs the rack's two USB devices: only a whole, printable one is sent.
        if (!IsAcceptableSerialNumber(text, capacity))
        {
            WriteLog("state", ELogLevel::Warning,
                     "Serial number refused: it must be 1 to " +
                         std::to_string(capacity > 0 ? capacity - 1 : 0) + " printable characters");
            return false;
        }
    }
    if (text == old)
        return false;
    // What the device receives, the text and its terminating NUL, stays within the field.
    text = ClampText(text, capacity > 0 ? capacity - 1 : 0);
    if (text == old)
        return false;
    host.WriteText(Low16(call.accessor->index), text, call.record->stateId);
    return true;
}

void ZentorSpecialUpdates::SetDeviceName(Call& call)
{
    if (SetText(call))
    {
        host.Pause(kRenamePause);
        host.UpdateDeviceCombo();
    }
    host.MarkRecentlySet(call.param->id);
}

} // namespace Corvane::SonicLoom::SlZentor
