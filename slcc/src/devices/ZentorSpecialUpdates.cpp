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

// Strip controls exist for these strip numbers only.
constexpr int kLastStrip = 7;

bool Printable(const std::string& text)
{
    return std::all_of(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}
} // namespace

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

// ---- common steps ----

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
