#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvane
{
struct SUSBParameterInfo;
}

namespace Corvane::SonicLoom
{

// The text forms of the two preset files: the device preset's header (model, unit, format and
// firmware), the mixer preset's version line, and the name and value line pairs both share.
// Numbers are written and read independently of the locale.
class PresetFileFormat
{
public:
    // The file extensions the file choosers offer ("*." followed by one of them).
    static constexpr const char* kDevicePresetExtension = "slp";
    static constexpr const char* kMixerPresetExtension = "pbp";
    static constexpr std::int32_t kPresetVersion = 1;

    struct DeviceHeader
    {
        std::string deviceType;
        std::int32_t presetVersion = 0;
        std::string firmware;
        // All three labels that are compared occurred among the four pairs.
        bool complete = false;
    };

    // The four header lines and the separator; "???" stands for an empty serial or firmware text.
    static std::string DeviceHeaderText(const std::string& deviceType, const std::string& serial,
                                        const std::string& firmware);
    // Reads four label/value word pairs and the separator word. Throws std::runtime_error when the
    // words run out or the preset version does not begin with a number.
    static DeviceHeader ReadDeviceHeader(std::istream& in);

    // "PresetVersion: 1" and its line feed.
    static std::string MixerHeaderText();
    // Reads the label and the version words of the first line; none when they cannot be read, in
    // which case `failed` tells whether the stream broke before its end.
    static std::optional<unsigned long> ReadMixerVersion(std::istream& in, bool& failed);

    // Reads the rest of the current line (a carriage return there means every later line loses its
    // last character), then hands each name and value line pair to `each` until the end. A name
    // without its value line is dropped.
    static void ReadPairs(std::istream& in,
                          const std::function<void(const std::string& name, const std::string& value)>& each);
    // ReadPairs over a parameter table: each pair whose name a parameter bears (the first of that
    // name in id order) reaches `each` with that parameter and the value line; other names are skipped.
    template <class Table, class Each> static void ReadTablePairs(std::istream& in, Table& table, Each each)
    {
        std::unordered_map<std::string, std::uint32_t> byName;
        for (const auto& entry : table)
            byName.emplace(entry.second.name, entry.first);
        ReadPairs(in,
                  [&](const std::string& name, const std::string& line)
                  {
                      const auto found = byName.find(name);
                      if (found != byName.end())
                          each(table.at(found->second), line);
                  });
    }
    // A text value as the parameter can hold it: cut to its declared size.
    static std::string CutToSize(const SUSBParameterInfo& parameter, std::string text);

    // A name line and a value line for the parameter's current value.
    static void AppendPair(std::string& out, const SUSBParameterInfo& parameter);
    // The value as written: numbers in the shortest form of 7 significant digits ("0.5", "1",
    // "1e-05"), texts up to their first zero byte.
    static std::string ValueText(const SUSBParameterInfo& parameter);
    static std::string NumberText(float value);
    // The number at the start of the line (after blanks); none when there is none.
    static std::optional<float> ParseNumber(const std::string& line);
    // The bytes up to the first zero byte.
    static std::string UpToFirstZero(const std::string& bytes);

    // The preset marks of a parameter description, carried by its flags: "exportableparam" puts it in
    // device presets, "cascadupdateparam" among the first of them, "forcedimport" applies it even
    // when unchanged, "savedinpreset" puts it in mixer presets.
    static bool InDevicePresets(const SUSBParameterInfo& parameter);
    static bool FirstInDevicePresets(const SUSBParameterInfo& parameter);
    static bool AlwaysApplied(const SUSBParameterInfo& parameter);
    static bool InMixerPresets(const SUSBParameterInfo& parameter);
};

} // namespace Corvane::SonicLoom
