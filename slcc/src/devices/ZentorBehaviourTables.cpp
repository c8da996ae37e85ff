#include "slcc/src/devices/ZentorBehaviourTables.h"

#include <algorithm>

namespace Corvane::SonicLoom::SlZentor
{

void ZentorBehaviourTables::Fill()
{
    sourceCodes.clear();
    destinationCodes.clear();
    sourceCodes.emplace("MainMixL", 192);
    sourceCodes.emplace("MainMixR", 193);
    for (int i = 1; i <= 4; ++i)
        sourceCodes.emplace("AuxSend" + std::to_string(i), static_cast<std::uint16_t>(193 + i));
    for (int i = 1; i <= 16; ++i)
    {
        sourceCodes.emplace("Analog" + std::to_string(i), static_cast<std::uint16_t>(63 + i));
        sourceCodes.emplace("ADAT" + std::to_string(i), static_cast<std::uint16_t>(79 + i));
    }
    for (int i = 1; i <= 32; ++i)
        sourceCodes.emplace("USB" + std::to_string(i), static_cast<std::uint16_t>(127 + i));

    destinationCodes.emplace("SpeakersL", 0);
    destinationCodes.emplace("SpeakersR", 1);
    for (int i = 1; i <= 8; ++i)
        destinationCodes.emplace("Analog" + std::to_string(i), static_cast<std::uint16_t>(1 + i));
    destinationCodes.emplace("PhonesL", 10);
    destinationCodes.emplace("PhonesR", 11);
    for (int i = 1; i <= 16; ++i)
        destinationCodes.emplace("ADAT" + std::to_string(i), static_cast<std::uint16_t>(11 + i));
    for (int i = 1; i <= 32; ++i)
        destinationCodes.emplace("USB" + std::to_string(i), static_cast<std::uint16_t>(27 + i));

    sourceNames.clear();
    for (const auto& [name, code] : sourceCodes)
        sourceNames.emplace(code, name);
    destinationNames.clear();
    for (const auto& [name, code] : destinationCodes)
        destinationNames.emplace(code, name);

    // The phones (10, 11) cannot take an immersive channel.
    destinationList = {kNone, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (std::uint16_t code = 12; code <= 27; ++code)
        destinationList.push_back(code);

    sourceList = {kNone};
    const auto append = [this](std::uint16_t first, std::uint16_t last)
    {
        for (std::uint16_t code = first; code <= last; ++code)
            sourceList.push_back(code);
    };
    append(128, 159); // USB1..USB32
    append(64, 79);   // Analog1..Analog16
    append(80, 95);   // ADAT1..ADAT16
    append(192, 197); // MainMixL, MainMixR, AuxSend1..AuxSend4

    midiActivityNames = {{0, "MidiOutActivity_UsbDevice"}, {1, "MidiOutActivity_UsbHost"},
                         {2, "MidiOutActivity_Din1"},      {3, "MidiOutActivity_Din2"},
                         {4, "MidiOutActivity_ClkSync"},   {5, "MidiOutActivity_SlZentorMix"},
                         {8, "MidiInActivity_UsbDevice"},  {9, "MidiInActivity_UsbHost"},
                         {10, "MidiInActivity_Din1"},      {11, "MidiInActivity_SlZentorMix"}};

    minimumMidiSourceFirmware = "1.9.1";
}

int ZentorBehaviourTables::PositionOf(const std::vector<std::uint16_t>& list, int code)
{
    const auto found = std::find(list.begin(), list.end(), code);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace Corvane::SonicLoom::SlZentor
