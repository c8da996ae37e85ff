#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::SonicLoom
{

class MixerPresetFileManager;

// Where the software mixer's presets live: factory presets in the "Factory" folder among the
// installed resources, the user's own in a "User" folder of their configuration folder. A preset is
// a ".pbp" file named after it; every name that becomes a path is confined to its folder.
class MixerPresetStore
{
public:
    struct Entry
    {
        std::string name;
        bool factory = false;
        bool operator==(const Entry& other) const { return name == other.name && factory == other.factory; }
    };

    static constexpr std::int32_t kDefaultMaxNameLength = 20;

    // The two preset folders, "<root>/preset" each: `factoryRoot` holds "Factory", `userRoot` "User".
    MixerPresetStore(std::string factoryRoot, std::string userRoot);
    // The installed resources' and the user's configuration folder's preset folders.
    static MixerPresetStore ForApplication();

    // Every ".pbp" file below both preset folders, in listing order; a preset is a factory one exactly
    // when the folder that holds it is named "Factory".
    std::vector<Entry> List() const;
    // The file of a preset; none when the name is not one plain file name.
    std::optional<std::string> FileOf(const std::string& name, bool factory) const;

    // Writes the mixer settings as the user preset of that name (the folders made when missing);
    // throws std::runtime_error when the name is refused or the file cannot be written.
    void Save(MixerPresetFileManager& files, const std::string& name) const;
    // Moves the user preset's file to the new name, when it has one; throws std::runtime_error when a
    // name is refused or the move fails.
    void Rename(const std::string& oldName, const std::string& newName) const;
    // Removes the user preset's file, when it has one; throws std::runtime_error when the removal fails.
    void Remove(const std::string& name) const;

    // The first `maxLength` bytes of the name (all of it when negative).
    static std::string CutName(const std::string& name, std::int32_t maxLength);
    // Not empty, seven-bit bytes only, none of < > : " / \ | ? *.
    static bool IsValidPresetFileName(std::string_view name);

private:
    std::string UserFolder() const;
    std::string UserFileOf(const std::string& name) const;

    std::string factoryRoot;
    std::string userRoot;
};

} // namespace Corvane::SonicLoom
