#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "slcc/src/Controller/ParamValue.h"
#include "slcc/src/Controller/UsbIds.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class IViewControlled;
}

namespace Corvane
{

// The description of one parameter of the application or of the connected interface, with its current
// value: name, identifiers, USB address, options, value mapping and the widgets bound to it. Passed
// around by value; every field is copied.
struct SUSBParameterInfo
{
    // Bits of `flags`.
    static constexpr std::uint64_t kFlagInPresets = 1u << 1;
    static constexpr unsigned kStorageShift = 2; // 0 none, 1 global preferences, 2 device preferences
    static constexpr std::uint64_t kStorageMask = 3u << kStorageShift;
    static constexpr std::uint64_t kFlagStartUpOnly = 1u << 4;
    static constexpr std::uint64_t kFlagExportable = 1u << 5;
    static constexpr std::uint64_t kFlagCascadingUpdate = 1u << 6;
    static constexpr std::uint64_t kFlagForcedOnImport = 1u << 7;
    static constexpr std::uint64_t kFlagOptionalOnAudioImport = 1u << 8;
    static constexpr std::uint64_t kFlagOptionalOnMidiImport = 1u << 9;
    static constexpr std::uint64_t kFlagOptionalOnClockImport = 1u << 10;

    // Kinds of `valType`.
    enum ValueType : std::int32_t
    {
        kValBitfield = 0,
        kValValue = 1,
        kValEnum = 2,
        kValLevel = 3,
        kValString = 4,
        kValArray = 5,
        kValNone = 6,
    };

    bool internal = false;
    std::uint64_t flags = 0;
    std::uint32_t id = 0xFFFFFFFFu;
    std::int32_t singleId = -1;
    UsbIds usbIds;
    std::int32_t itemId = -1;
    std::int32_t itemOffset = -1;
    std::string itemName;
    std::int32_t itemSize = -1;
    std::uint8_t controlSelector = 0;
    std::uint8_t valueWidth = 0;
    std::int32_t channelNumber = -1;
    std::int32_t channelNumberRight = -1;
    std::string name;
    std::string displayName;
    bool itemListUsed = false;
    bool resetable = true;
    float defaultNormValue = 0.5f;
    ParamValue defaultValue;
    std::string unit;
    std::vector<std::string> items;
    std::string mappingName = "linear";
    MappingTools::PotardMappingHolder mapping;
    std::uint32_t pollFrequency = 8;
    bool sendToDevice = true;
    ParamValue value;
    std::vector<std::uint32_t> clockIds;
    std::int32_t dataSize = 0;
    std::int32_t valType = kValNone;
    // Where a changed value is kept as a preference ("savedinglobalpref", "savedindevicepref").
    bool SavedInGlobalPreferences() const { return ((flags & kStorageMask) >> kStorageShift) == 1; }
    bool SavedInDevicePreferences() const { return ((flags & kStorageMask) >> kStorageShift) == 2; }

    // Widgets to notify when the value is set; not owned.
    std::set<JuceCorvaneLib::DeclarativeUI::IViewControlled*> views;
};

} // namespace Corvane
