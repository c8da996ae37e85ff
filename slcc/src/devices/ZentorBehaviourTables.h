#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvane::SonicLoom::SlZentor
{

// The rack firmware's routing codes and the lists the special update behaviours translate with:
// sources and destinations by name and back, the positions offered by the immersive selectors, the
// MIDI activity bits and the first firmware that keeps the fifth MIDI source in a field of its own.
// Filled once, read-only afterwards, so any thread may read it without a lock.
struct ZentorBehaviourTables
{
    // "None" as a source and as a destination.
    static constexpr std::uint16_t kNone = 240;

    ZentorBehaviourTables() = default;
    // The inverse tables view the names held by the forward ones.
    ZentorBehaviourTables(const ZentorBehaviourTables&) = delete;
    ZentorBehaviourTables& operator=(const ZentorBehaviourTables&) = delete;

    void Fill();

    // The position of a code in one of the lists; -1 when it is not there.
    static int PositionOf(const std::vector<std::uint16_t>& list, int code);

    std::unordered_map<std::string, std::uint16_t> sourceCodes;
    std::unordered_map<std::uint16_t, std::string_view> sourceNames;
    std::unordered_map<std::string, std::uint16_t> destinationCodes;
    std::unordered_map<std::uint16_t, std::string_view> destinationNames;
    // What a position of an immersive channel's destination and source selector stands for.
    std::vector<std::uint16_t> destinationList;
    std::vector<std::uint16_t> sourceList;
    // Bit of the MIDI activity word -> the parameter that shows it.
    std::unordered_map<int, std::string> midiActivityNames;
    std::string minimumMidiSourceFirmware;
};

} // namespace Corvane::SonicLoom::SlZentor
