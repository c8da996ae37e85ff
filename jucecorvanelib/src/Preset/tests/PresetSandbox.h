#pragma once

// A fresh folder for one test that stands in for the system root, so that the user's presets,
// bank pictures and preferences of the code under test all lie inside; helpers to write and
// read preset files there and to list what the folder holds.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "testsupport/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace PresetSandbox
{

namespace fs = std::filesystem;

class Sandbox
{
public:
    Sandbox() : mFolder("sl-preset", Corvane::Testing::TempFolder::AsRoot::Yes) {}

    const fs::path& Path() const { return mFolder.Root(); }

    // Every path below the sandbox, relative, links not followed.
    std::set<std::string> Listing() const
    {
        std::set<std::string> names;
        for (auto it = fs::recursive_directory_iterator(Path()); it != fs::recursive_directory_iterator();
             ++it)
            names.insert(fs::relative(it->path(), Path()).generic_string());
        return names;
    }

private:
    Corvane::Testing::TempFolder mFolder;
};

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Archive(Corvane::JuceCorvaneLib::PresetData preset)
{
    std::ostringstream out;
    Corvane::JuceCorvaneLib::PresetData::WriteToStream(preset, out);
    return out.str();
}

// Writes the preset's archive directly (no check), creating the folders.
inline void WriteRaw(const fs::path& path, const Corvane::JuceCorvaneLib::PresetData& preset)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << Archive(preset);
}

inline Corvane::JuceCorvaneLib::PresetData MakePreset(const std::string& name, const std::string& pack,
                                                      std::uint32_t instrument = 0)
{
    Corvane::JuceCorvaneLib::PresetData preset;
    preset.mId.mName = name;
    preset.mId.mPack = pack;
    preset.mId.mInstrumentId = instrument;
    preset.mParameters["Cutoff"] = 0.25f;
    preset.mStringParameters["Macro1_Name"] = "Bright";
    return preset;
}

} // namespace PresetSandbox
