#include "slcc/src/devices/ZentorSpecialUpdates.h"

#include "logging/Log.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/Controller/VersionTriplet.h"
#include "slcc/src/devices/IStateHandler.h"
#include "slcc/src/devices/IZentorBehaviourHost.h"
#include "slcc/src/devices/ZentorBehaviourTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
// The numbers of the controller's eSpecialUpdateBehavior; registrations store them.
enum Number : int
{
    kDirect = 0,
    kInputFlag = 1,
    kInvertedFlag = 2,
    kRanged = 3,
    kGainDb = 4,
    kGainDbMinimumOff = 5,
    kGainDbBelowMinimumOff = 6,
    kNormalized = 7,
    kOutputSource = 8,
    kMatrixButton = 9,
    kMidiActivityBits = 10,
    kMidiSourceBits = 11,
    kInputDetections = 12,
    kInputLinkFlag = 13,
    kText = 14,
    kPresetSlotName = 15,
    kCurrentPresetNumber = 16,
    kMidiMixControlWord = 18,
    kDeviceNameText = 19,
    kMidiLearnState = 20,
    kChannelsPerBank = 21,
    kImmersiveDestination = 22,
    kImmersiveDelay = 24,
    kMidiSourceVersioned = 25,
    kDirectSync = 26,
    kFrontOutputLink = 27,
};

// The global block's field of the hardware serial number, which pairs the rack's two USB devices.
constexpr std::uint8_t kGlobalsBlock = 3;
constexpr int kSerialNumberIndex = 5;
// The main block's MIDI source bitfields, one bit per MIDI destination.
constexpr std::uint16_t kUsbHostJackIndex = 12;
constexpr std::uint16_t kDinJackIndex = 13;
// The MIDI destination whose source moved to a field of its own in newer firmware.
constexpr int kVersionedMidiDestination = 8;
// Strip controls exist for these strip numbers only.
constexpr int kLastStrip = 7;
constexpr double kMetresPerMillisecond = 0.343;
constexpr double kMillisecondsPerMetre = 2.915452;
constexpr std::chrono::milliseconds kRenamePause{50};

std::string TextOf(const SUSBParameterInfo& info)
{
    std::string text(reinterpret_cast<const char*>(info.value.GetBytes()), info.value.GetByteSize());
    const auto zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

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

bool Printable(const std::string& text)
{
    return std::all_of(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}

float Value(const SUSBParameterInfo& info)
{
    return info.value.GetFloat();
}

const SUSBParameterInfo& Related(const ZentorBehaviourRecord& record, const std::string& role)
{
    return *record.params->at(role);
}

} // namespace

struct ZentorSpecialUpdates::Call
{
    const ZentorBehaviourRecord* record = nullptr;
    IStateHandler* handler = nullptr;
    const SUSBParameterInfo* param = nullptr;
    const StateAccessor* accessor = nullptr;
};

ZentorSpecialUpdates::ZentorSpecialUpdates(IZentorBehaviourHost& host_, const ZentorBehaviourTables& tables_)
    : host(host_), tables(tables_)
{
}

// ---- conversions ----

float ZentorSpecialUpdates::GainPosition(std::uint16_t word, const MappingTools::PotardMappingHolder& mapping)
{
    const double gain = static_cast<double>(static_cast<std::int16_t>(word)) / 256.0;
    const double low = mapping.minimum;
    const double high = mapping.maximum;
    const float x = static_cast<float>(std::min(high, std::max(low, gain)));
    const float position = (x - mapping.minimum) / (mapping.maximum - mapping.minimum);
    if (!(position > 0.0f))
        return 0.0f; // an empty range gives not-a-number
    return position > 1.0f ? 1.0f : position;
}

std::uint16_t ZentorSpecialUpdates::GainWord(double scaled, float minimum, bool minimumIsOff)
{
    const bool off = minimumIsOff ? !(scaled > minimum) : !(scaled >= minimum);
    double word = off ? -std::numeric_limits<double>::infinity() : scaled * 256.0;
    word = std::min(32767.0, std::max(-32768.0, word));
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<int>(word)));
}

std::uint16_t ZentorSpecialUpdates::Low16(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18; // inside the 64-bit range
    value = std::min(limit, std::max(-limit, value));
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(value) & 0xFFFF);
}

int ZentorSpecialUpdates::Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::min<double>(std::numeric_limits<int>::max(),
                             std::max<double>(std::numeric_limits<int>::min(), value));
    return static_cast<int>(value);
}

bool ZentorSpecialUpdates::IsAcceptableSerialNumber(const std::string& text, std::size_t fieldBytes)
{
    // The device receives the text with a terminating NUL, which must fit the field too.
    return !text.empty() && text.size() + 1 <= fieldBytes && Printable(text);
}

// ---- shared steps ----

bool ZentorSpecialUpdates::Begin(const ZentorBehaviourRecord& record, Call& call)
{
    call.record = &record;
    call.param = record.params->at("default");
    call.accessor = &record.accessors->at("default");
    call.handler = host.FindHandler(record.stateId);
    return call.handler != nullptr;
}

std::uint16_t ZentorSpecialUpdates::Word(const Call& call) const
{
    return Word(call, *call.accessor);
}

std::uint16_t ZentorSpecialUpdates::Word(const Call& call, const StateAccessor& accessor) const
{
    return accessor.GetValFromState(call.handler->GetStateData(), accessor.index, accessor.subIndex,
                                    call.record->shift);
}

std::size_t ZentorSpecialUpdates::FieldCapacity(const Call& call) const
{
    const int index = call.accessor->index;
    if (index < 0 || static_cast<std::size_t>(index) >= call.record->indexCount)
        return 0;
    const std::size_t blockBytes = call.handler->GetStateSize();
    const std::size_t start = 2u * call.record->shift[index];
    const std::size_t end = static_cast<std::size_t>(index) + 1 < call.record->indexCount
                                ? 2u * call.record->shift[index + 1]
                                : blockBytes;
    std::size_t capacity = std::min(end, blockBytes) - std::min(start, std::min(end, blockBytes));
    if (call.accessor->dataSize > 0)
        capacity = std::min(capacity, static_cast<std::size_t>(call.accessor->dataSize));
    return capacity;
}

std::string ZentorSpecialUpdates::FieldBytes(const Call& call) const
{
    const std::size_t length = FieldCapacity(call);
    if (length == 0)
        return std::string();
    const std::size_t start = 2u * call.record->shift[call.accessor->index];
    return std::string(reinterpret_cast<const char*>(call.handler->GetStateData()) + start, length);
}

float ZentorSpecialUpdates::Stored(std::uint32_t paramId) const
{
    return Value(host.Parameters().GetParamByIdTolerant(paramId));
}

const SUSBParameterInfo& ZentorSpecialUpdates::ByName(const std::string& name) const
{
    return host.Parameters().GetParamByName(name);
}

const SUSBParameterInfo* ZentorSpecialUpdates::FindByName(const std::string& name) const
{
    try
    {
        return &host.Parameters().GetParamByName(name);
    }
    catch (const std::out_of_range&)
    {
        return nullptr;
    }
}

void ZentorSpecialUpdates::PostIfChanged(std::uint32_t paramId, float value)
{
    const float stored = Stored(paramId);
    if (std::isnan(value) || std::isnan(stored) || value == stored)
        return;
    host.Post(paramId, value);
}

void ZentorSpecialUpdates::WriteWord(const Call& call, std::uint16_t word)
{
    host.WriteWord(Low16(call.accessor->index), Low16(call.accessor->subIndex), word, call.record->stateId);
}

bool ZentorSpecialUpdates::FirmwareBelowMinimum() const
{
    // A version the device has not reported yet reads as 0.0.0, which counts as older.
    int device[3] = {0, 0, 0};
    int minimum[3] = {0, 0, 0};
    ParseVersionTriplet(device, TextOf(ByName("Firmware Version")));
    ParseVersionTriplet(minimum, tables.minimumMidiSourceFirmware);
    return std::lexicographical_compare(device, device + 3, minimum, minimum + 3);
}

// ---- dispatch ----

void ZentorSpecialUpdates::RunGet(int behaviour, const ZentorBehaviourRecord& record)
{
    Call call;
    if (!Begin(record, call))
        return;
    switch (behaviour)
    {
    case kDirect:
        GetDirect(call, false);
        break;
    case kInvertedFlag:
        GetDirect(call, true);
        break;
    case kInputFlag:
    case kInputLinkFlag:
        GetInputFlag(call);
        break;
    case kRanged:
        GetRanged(call);
        break;
    case kGainDb:
        GetGain(call);
        break;
    case kNormalized:
        GetNormalized(call);
        break;
    case kOutputSource:
        GetOutputSource(call);
        break;
    case kMatrixButton:
        GetMatrixButton(call);
        break;
    case kMidiActivityBits:
        GetMidiActivity(call);
        break;
    case kMidiSourceBits:
        GetMidiSourceBits(call);
        break;
    case kInputDetections:
        GetInputDetections(call);
        break;
    case kText:
        GetText(call, false);
        break;
    case kPresetSlotName:
        GetPresetSlotName(call);
        break;
    case kCurrentPresetNumber:
        GetCurrentPresetNumber(call);
        break;
    case kMidiMixControlWord:
        GetMidiMixControlWord(call);
        break;
    case kDeviceNameText:
        GetText(call, true);
        break;
    case kMidiLearnState:
        GetMidiLearnState(call);
        break;
    case kChannelsPerBank:
        GetChannelsPerBank(call);
        break;
    case kImmersiveDestination:
        GetImmersiveDestination(call);
        break;
    case kImmersiveDelay:
        GetImmersiveDelay(call);
        break;
    case kDirectSync:
        host.PostSync(call.param->id, Word(call));
        break;
    default:
        // Set-only behaviours; the versioned MIDI source is read back by the bit behaviour.
        break;
    }
}

void ZentorSpecialUpdates::RunSet(int behaviour, const ZentorBehaviourRecord& record)
{
    Call call;
    if (!Begin(record, call))
        return;
    switch (behaviour)
    {
    case kDirect:
    case kInputFlag:
    case kInputLinkFlag:
    case kMidiMixControlWord:
    case kDirectSync:
        SetDirect(call);
        break;
    case kInvertedFlag:
        SetInvertedFlag(call);
        break;
    case kRanged:
        SetRanged(call);
        break;
    case kGainDbMinimumOff:
        SetGain(call, true);
        break;
    case kGainDbBelowMinimumOff:
        SetGain(call, false);
        break;
    case kNormalized:
        SetNormalized(call);
        break;
    case kOutputSource:
        SetOutputSource(call);
        break;
    case kMatrixButton:
        SetMatrixButton(call);
        break;
    case kMidiSourceBits:
        SetMidiSourceBits(call, call.accessor->subIndex, true);
        break;
    case kText:
    case kPresetSlotName:
        SetText(call);
        host.MarkRecentlySet(call.param->id);
        break;
    case kDeviceNameText:
        SetDeviceName(call);
        break;
    case kMidiLearnState:
        SetMidiLearnState(call);
        break;
    case kChannelsPerBank:
        SetChannelsPerBank(call);
        break;
    case kImmersiveDestination:
        SetImmersiveDestination(call);
        break;
    case kImmersiveDelay:
        SetImmersiveDelay(call);
        break;
    case kMidiSourceVersioned:
        SetMidiSourceVersioned(call);
        break;
    case kFrontOutputLink:
        SetFrontOutputLink(call);
        break;
    default:
        // Get-only behaviours: their registrations never write the field.
        break;
    }
}

// ---- get behaviours ----

void ZentorSpecialUpdates::GetDirect(Call& call, bool inverted)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const std::uint16_t word = Word(call);
    const float value = inverted ? (word == 0 ? 1.0f : 0.0f) : static_cast<float>(word);
    if (!recent)
        PostIfChanged(call.param->id, value);
}

void ZentorSpecialUpdates::GetInputFlag(Call& call)
{
    const std::uint32_t id = call.param->id;
    const bool recent = host.IsRecentlySet(id);
    const float value = Word(call) != 0 ? 1.0f : 0.0f;
    const float stored = Stored(id);
    if (!recent && !std::isnan(stored) && value != stored)
        host.PostSync(id, value);
    host.UpdateCurrentInputTypes();
}

void ZentorSpecialUpdates::GetNormalized(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float value = GetNormalizedParamValue(*call.param, Word(call));
    if (!recent)
        host.Post(call.param->id, value);
}

void ZentorSpecialUpdates::GetRanged(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float value = NormalizeThroughMapping(call.param->mapping, Word(call));
    if (!recent)
        PostIfChanged(call.param->id, value);
}

void ZentorSpecialUpdates::GetGain(Call& call)
{
    // Linear in decibels whatever the mapping's curve.
    const bool recent = host.IsRecentlySet(call.param->id);
    const float value = GainPosition(Word(call), call.param->mapping);
    if (!recent)
        PostIfChanged(call.param->id, value);
}

void ZentorSpecialUpdates::GetMatrixButton(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float value = Word(call);
    if (!recent)
        PostIfChanged(call.param->id, value);
    PostIfChanged(Related(*call.record, "MatrixButtonParam").id, value);
}

void ZentorSpecialUpdates::GetOutputSource(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const std::uint16_t word = Word(call);
    if (!recent)
        PostIfChanged(call.param->id, word);
    // The matrix buttons of this output follow whatever the hold-off.
    for (const auto& [name, code] : tables.sourceCodes)
        PostIfChanged(Related(*call.record, name).id, word == code ? 1.0f : 0.0f);
}

void ZentorSpecialUpdates::GetImmersiveDestination(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const std::uint16_t destination = Word(call);
    const int position = std::max(0, ZentorBehaviourTables::PositionOf(tables.destinationList, destination));
    int source = ZentorBehaviourTables::kNone;
    if (destination <= 27)
        source = Truncate(Value(ByName("OutputSourceSelection_" + std::to_string(destination))));

    const SUSBParameterInfo& destinationParam = Related(*call.record, "DiscreteDestParam");
    PostIfChanged(destinationParam.id,
                  GetNormalizedParamValue(destinationParam, static_cast<float>(position)));
    const SUSBParameterInfo& sourceParam = Related(*call.record, "DiscreteSourceParam");
    const int sourcePosition = ZentorBehaviourTables::PositionOf(tables.sourceList, source);
    host.Post(sourceParam.id, sourcePosition >= 0
                                  ? GetNormalizedParamValue(sourceParam, static_cast<float>(sourcePosition))
                                  : 0.0f);
    if (!recent)
        PostIfChanged(call.param->id, destination);
}

void ZentorSpecialUpdates::GetImmersiveDelay(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float position = GainPosition(Word(call), call.param->mapping);
    if (!recent)
        PostIfChanged(call.param->id, position);
    const SUSBParameterInfo& meters = Related(*call.record, "MetersParam");
    if (host.IsRecentlySet(meters.id))
        return;
    const double distance = GetScaledParamValue(*call.param, position) * kMetresPerMillisecond;
    host.Post(meters.id, GetNormalizedParamValue(meters, static_cast<float>(distance)));
    host.MarkRecentlySet(meters.id);
}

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

void ZentorSpecialUpdates::GetInputDetections(Call& call)
{
    const std::uint16_t word = Word(call);
    const auto normalized = [this](const char* name, int value)
    {
        const SUSBParameterInfo& info = ByName(name);
        host.PostSync(info.id, GetNormalizedParamValue(info, static_cast<float>(value)));
    };
    const auto flag = [this](const char* name, bool set)
    { host.PostSync(ByName(name).id, set ? 1.0f : 0.0f); };
    normalized("FrontInput0_Detect", word & 3);
    flag("OutReamp0_Detect", (word & 0x04) != 0);
    flag("OutReamp1_Detect", (word & 0x08) != 0);
    flag("FrontInput23_Detect", (word & 0x10) != 0);
    normalized("FrontInput1_Detect", (word >> 5) & 3);
    host.UpdateCurrentInputTypes();
}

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

void ZentorSpecialUpdates::GetChannelsPerBank(Call& call)
{
    const std::uint16_t word = Word(call);
    const SUSBParameterInfo& companion = Related(*call.record, "DiscreteParam");
    if (host.IsRecentlySet(call.param->id) || host.IsRecentlySet(companion.id))
        return;
    PostIfChanged(call.param->id, word);
    const int old = Truncate(GetScaledParamValue(companion, Value(companion)) + 1.0);
    if (old == word)
        return;
    host.Post(companion.id, GetNormalizedParamValue(companion, static_cast<float>(word - 1)));
    StripChecks(old, word);
}

// ---- set behaviours ----

void ZentorSpecialUpdates::SetDirect(Call& call)
{
    WriteWord(call, Low16(Value(*call.param)));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetInvertedFlag(Call& call)
{
    WriteWord(call, Low16(Value(*call.param)) == 0 ? 1 : 0);
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetRanged(Call& call)
{
    const MappingTools::PotardMappingHolder& mapping = call.param->mapping;
    float position = Value(*call.param);
    if (mapping.inverted)
        position = 1.0f - position;
    if (position > 1.0f)
        position = 1.0f;
    if (position < 0.0f)
        position = 0.0f;
    float scaled = mapping.current->Map(position);
    if (!mapping.hasOwnRange)
        scaled = mapping.minimum + (mapping.maximum - mapping.minimum) * scaled;
    WriteWord(call, Low16(std::round(scaled)));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetGain(Call& call, bool minimumIsOff)
{
    const double scaled = GetScaledParamValue(*call.param, Value(*call.param));
    WriteWord(call, GainWord(scaled, call.param->mapping.minimum, minimumIsOff));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetNormalized(Call& call)
{
    WriteWord(call, Low16(GetScaledParamValue(*call.param, Value(*call.param))));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetMatrixButton(Call& call)
{
    // Either parameter may have changed; the button is what the user sees, so it wins.
    const std::uint16_t word = Low16(Value(Related(*call.record, "MatrixButtonParam")));
    PostIfChanged(call.param->id, word);
    WriteWord(call, word);
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetFrontOutputLink(Call& call)
{
    const SUSBParameterInfo& link = ByName("OutputLink_0");
    const float mode = Value(ByName("FrontOutputMode"));
    if (static_cast<double>(mode) > 0.9)
        host.Post(link.id, 1.0f);
    else
        host.Post(link.id, Word(call, call.record->accessors->at("AnalogOut3_4")));
    SetNormalized(call);
}

void ZentorSpecialUpdates::PostImmersiveSources(const Call& call, int sourceCode)
{
    const int sourcePosition = ZentorBehaviourTables::PositionOf(tables.sourceList, sourceCode);
    for (int i = 0; i < 16; ++i)
    {
        const std::string number = std::to_string(i);
        if (Truncate(Value(ByName("ImmersiveChannelDestination_" + number))) != call.accessor->subIndex)
            continue;
        const SUSBParameterInfo& source = ByName("ImSrc" + number);
        host.Post(source.id, sourcePosition >= 0
                                 ? GetNormalizedParamValue(source, static_cast<float>(sourcePosition))
                                 : 0.0f);
    }
}

void ZentorSpecialUpdates::SetOutputSource(Call& call)
{
    const std::uint32_t id = call.param->id;
    const std::uint16_t onDevice = Word(call);
    const auto& params = *call.record->params;
    const auto isSource = [this](const std::string& role) { return tables.sourceCodes.count(role) != 0; };

    // Which changed, a matrix button or the output's own parameter? Compare with the field.
    int source = ZentorBehaviourTables::kNone;
    for (const auto& [role, info] : params)
    {
        const auto code = tables.sourceCodes.find(role);
        if (code != tables.sourceCodes.end())
        {
            if (code->second == onDevice)
                continue;
            if (Value(*info) > 0.5f)
            {
                host.Post(id, code->second);
                source = code->second;
                break;
            }
            continue;
        }
        const std::uint16_t chosen = Low16(Value(*info) + 0.5);
        if (chosen == onDevice)
        {
            // The button of the current source went off.
            host.Post(id, ZentorBehaviourTables::kNone);
            continue;
        }
        for (const auto& [buttonRole, button] : params)
            if (isSource(buttonRole))
                host.Post(button->id, 0.0f);
        const auto name = tables.sourceNames.find(chosen);
        if (chosen != ZentorBehaviourTables::kNone && name != tables.sourceNames.end())
        {
            host.Post(params.at(std::string(name->second))->id, 1.0f);
            source = chosen;
        }
        else if (chosen != ZentorBehaviourTables::kNone)
        {
            // Not a source of the firmware: the output is left without one rather than sent an
            // unknown code.
            host.Post(id, ZentorBehaviourTables::kNone);
        }
        break;
    }
    PostImmersiveSources(call, source);
    WriteWord(call, static_cast<std::uint16_t>(source));
    host.MarkRecentlySet(id);
}

void ZentorSpecialUpdates::SetImmersiveDestination(Call& call)
{
    const SUSBParameterInfo& destinationParam = Related(*call.record, "DiscreteDestParam");
    const SUSBParameterInfo& sourceParam = Related(*call.record, "DiscreteSourceParam");
    const int position = Truncate(GetScaledParamValue(destinationParam, Value(destinationParam)));
    const int destination =
        position >= 0 && static_cast<std::size_t>(position) < tables.destinationList.size()
            ? tables.destinationList[static_cast<std::size_t>(position)]
            : 0;
    const int current = Truncate(Value(*call.param));
    const float sourcePosition = GetScaledParamValue(sourceParam, Value(sourceParam));
    int routed = ZentorBehaviourTables::kNone;
    if (destination <= 27)
        routed = Truncate(Value(ByName("OutputSourceSelection_" + std::to_string(destination))));

    if (destination == current)
    {
        // The source was chosen: it becomes the output's source through the application's own
        // path. A channel without a destination has no output to route.
        if (tables.destinationNames.count(static_cast<std::uint16_t>(current)) == 0)
            return;
        const int index = Truncate(sourcePosition);
        const int code = index >= 0 && static_cast<std::size_t>(index) < tables.sourceList.size()
                             ? tables.sourceList[static_cast<std::size_t>(index)]
                             : ZentorBehaviourTables::kNone;
        host.PostAndForward(ByName("OutputSourceSelection_" + std::to_string(current)).id,
                            static_cast<float>(code));
        return;
    }

    const int routedPosition = ZentorBehaviourTables::PositionOf(tables.sourceList, routed);
    host.Post(sourceParam.id, routedPosition >= 0
                                  ? GetNormalizedParamValue(sourceParam, static_cast<float>(routedPosition))
                                  : 0.0f);
    host.Post(call.param->id, static_cast<float>(destination));
    WriteWord(call, static_cast<std::uint16_t>(destination));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetImmersiveDelay(Call& call)
{
    const SUSBParameterInfo& meters = Related(*call.record, "MetersParam");
    const double scaled = GetScaledParamValue(*call.param, Value(*call.param));
    const std::uint16_t word = GainWord(scaled, call.param->mapping.minimum, false);
    if (Word(call) == word)
    {
        // The distance changed: the delay follows it in the GUI only.
        const double delay = GetScaledParamValue(meters, Value(meters)) * kMillisecondsPerMetre;
        host.Post(call.param->id, GetNormalizedParamValue(*call.param, static_cast<float>(delay)));
        return;
    }
    WriteWord(call, word);
    host.MarkRecentlySet(call.param->id);
    const double distance = GetScaledParamValue(*call.param, Value(*call.param)) * kMetresPerMillisecond;
    host.Post(meters.id, GetNormalizedParamValue(meters, static_cast<float>(distance)));
    host.MarkRecentlySet(meters.id);
}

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

void ZentorSpecialUpdates::SetMidiLearnState(Call& call)
{
    // No hold-off: the device's answer to a learn request is shown at once.
    const std::uint16_t word = Low16(Value(*call.param));
    WriteWord(call, word);
    if (!host.IsRecentlySet(call.param->id))
        host.UpdateMidiLearnState(word);
}

void ZentorSpecialUpdates::SetChannelsPerBank(Call& call)
{
    const SUSBParameterInfo& companion = Related(*call.record, "DiscreteParam");
    const int chosen = Truncate(GetScaledParamValue(companion, Value(companion)) + 1.0);
    const int onDevice = Word(call);
    int count = chosen;
    if (onDevice != chosen)
    {
        // The list changed: the plain number follows it.
        host.Post(call.param->id, static_cast<float>(chosen));
        host.MarkRecentlySet(call.param->id);
    }
    else
    {
        count = Truncate(Value(*call.param));
        if (count == onDevice)
            return;
        host.Post(companion.id, GetNormalizedParamValue(companion, static_cast<float>(count - 1)));
        host.MarkRecentlySet(companion.id);
    }
    WriteWord(call, Low16(count));
    host.MarkRecentlySet(call.param->id);
    StripChecks(onDevice, count);
}

void ZentorSpecialUpdates::StripChecks(int oldCount, int newCount)
{
    const int low = std::min({oldCount, newCount, kLastStrip});
    const int high = std::max(oldCount, newCount);
    if (low >= high)
        return;
    // Only strips 0..7 exist; other numbers name no control.
    const int first = std::max(low, 0);
    const int last = std::min(high - 1, kLastStrip);
    for (const std::string& kind : host.MidiLearnStripKinds())
        for (int strip = first; strip <= last; ++strip)
        {
            const SUSBParameterInfo* control =
                FindByName("MIDIMIXCTLSTRIP" + kind + "_" + std::to_string(strip));
            if (control != nullptr)
                host.CheckMidiMixControl(control->id, Truncate(Value(*control)), newCount, true);
        }
}

} // namespace Corvane::SonicLoom::SlZentor
