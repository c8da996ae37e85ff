#pragma once

#include "slcc/src/Controller/SUSBParameterInfo.h"
#include "slcc/src/devices/StateAccessor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Corvane::SonicLoom
{
class IStateHandler;
}

namespace Corvane::SonicLoom::SlZentor
{

class IZentorBehaviourHost;
struct ZentorBehaviourTables;

// A registration of any of the rack's blocks, seen without its block type.
struct ZentorBehaviourRecord
{
    const std::map<std::string, const SUSBParameterInfo*>* params = nullptr;
    const std::map<std::string, StateAccessor>* accessors = nullptr;
    std::uint8_t stateId = 0;
    const std::uint16_t* shift = nullptr;
    std::size_t indexCount = 0;
};

// The rack's special update behaviours: by the number a registration names, carries a changed block
// field into its parameter and related parameters (get), or a changed parameter to the device (set).
// Stateless apart from its host and read-only tables, so both directions may run on their own threads.
// The behaviours live in files by what they do: ZentorTextUpdates.cpp, ZentorMidiUpdates.cpp and
// ZentorRoutingUpdates.cpp; the plain field behaviours and the dispatch stay in ZentorSpecialUpdates.cpp.
class ZentorSpecialUpdates
{
public:
    ZentorSpecialUpdates(IZentorBehaviourHost& host, const ZentorBehaviourTables& tables);

    // Unknown numbers and directions a behaviour does not have do nothing.
    void RunGet(int behaviour, const ZentorBehaviourRecord& record);
    void RunSet(int behaviour, const ZentorBehaviourRecord& record);

    // Conversions shared with other code of the rack.
    // Position 0..1 of a signed 1/256-unit word, linear between the ends of the mapping's range.
    static float GainPosition(std::uint16_t word, const MappingTools::PotardMappingHolder& mapping);
    // A scaled gain as a signed 1/256-unit word; "off" (-32768) at or below the minimum, or only
    // below it.
    static std::uint16_t GainWord(double scaled, float minimum, bool minimumIsOff);
    // The low 16 bits of a value truncated toward zero (not-a-number gives 0).
    static std::uint16_t Low16(double value);
    // Truncated toward zero into the int range (not-a-number gives 0).
    static int Truncate(double value);
    // The hardware serial pairs the rack's two USB devices: only printable ASCII that fits its field
    // whole, with the NUL it is sent with, goes to the device.
    static bool IsAcceptableSerialNumber(const std::string& text,
                                         std::size_t fieldBytes = kSerialNumberBytes);
    static constexpr std::size_t kSerialNumberBytes = 16;

private:
    struct Call;

    bool Begin(const ZentorBehaviourRecord& record, Call& call);
    std::uint16_t Word(const Call& call) const;
    std::uint16_t Word(const Call& call, const StateAccessor& accessor) const;
    // The field's bytes as a text of exactly its data size, kept within the field and the block.
    std::string FieldBytes(const Call& call) const;
    std::size_t FieldCapacity(const Call& call) const;

    float Stored(std::uint32_t paramId) const;
    const SUSBParameterInfo& ByName(const std::string& name) const;
    // The description of a name built from a device value; null when the set has none.
    const SUSBParameterInfo* FindByName(const std::string& name) const;
    void PostIfChanged(std::uint32_t paramId, float value);
    void WriteWord(const Call& call, std::uint16_t word);
    bool FirmwareBelowMinimum() const;

    void GetDirect(Call& call, bool flag);
    void GetInputFlag(Call& call);
    void GetNormalized(Call& call);
    void GetRanged(Call& call);
    void GetGain(Call& call);
    void GetMatrixButton(Call& call);
    void GetOutputSource(Call& call);
    void GetImmersiveDestination(Call& call);
    void GetImmersiveDelay(Call& call);
    void GetMidiSourceBits(Call& call);
    void GetMidiActivity(Call& call);
    void GetInputDetections(Call& call);
    void GetText(Call& call, bool sync);
    void GetPresetSlotName(Call& call);
    void GetCurrentPresetNumber(Call& call);
    void GetMidiMixControlWord(Call& call);
    void GetMidiLearnState(Call& call);
    void GetChannelsPerBank(Call& call);

    void SetDirect(Call& call);
    void SetInvertedFlag(Call& call);
    void SetRanged(Call& call);
    void SetGain(Call& call, bool minimumIsOff);
    void SetNormalized(Call& call);
    void SetMatrixButton(Call& call);
    void SetFrontOutputLink(Call& call);
    void SetOutputSource(Call& call);
    void SetImmersiveDestination(Call& call);
    void SetImmersiveDelay(Call& call);
    void SetMidiSourceBits(Call& call, int subIndex, bool mark);
    void SetMidiSourceVersioned(Call& call);
    // True when the text went to the device.
    bool SetText(Call& call);
    void SetDeviceName(Call& call);
    void SetMidiLearnState(Call& call);
    void SetChannelsPerBank(Call& call);

    void StripChecks(int oldCount, int newCount);
    void PostImmersiveSources(const Call& call, int sourceCode);

    IZentorBehaviourHost& host;
    const ZentorBehaviourTables& tables;
};

} // namespace Corvane::SonicLoom::SlZentor
