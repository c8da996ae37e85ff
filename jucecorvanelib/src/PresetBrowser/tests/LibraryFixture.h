#pragma once

// A browser controller on a fresh catalogue beside a small preset library on disk (the test
// instruments registered), with helpers to write presets into it, scan it and read names back.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "jucecorvanelib/src/Preset/tests/TestInstruments.h"
#include "jucecorvanelib/src/PresetBrowser/tests/ControllerFixture.h"
#include "testsupport/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

struct LibraryPreset
{
    LibraryPreset(std::string name_, std::string pack_, std::string type_ = "Bass",
                  std::string subtype_ = "Sub", std::vector<std::string> characteristics_ = {},
                  bool factory_ = false, std::uint32_t instrument_ = TestInstruments::kSynth,
                  std::string comment_ = "")
        : name(std::move(name_)), pack(std::move(pack_)), type(std::move(type_)),
          subtype(std::move(subtype_)), characteristics(std::move(characteristics_)), factory(factory_),
          instrument(instrument_), comment(std::move(comment_))
    {
    }

    std::string name;
    std::string pack;
    std::string type = "Bass";
    std::string subtype = "Sub";
    std::vector<std::string> characteristics;
    bool factory = false;
    std::uint32_t instrument = TestInstruments::kSynth;
    std::string comment;
};

class LibraryTest : public ControllerTest
{
protected:
    LibraryTest()
    {
        TestInstruments::Register();
        root = std::filesystem::canonical(library.Root()) / "Presets";
        std::filesystem::create_directories(root);
        controller.presetsRoot = root.string();
        controller.packImagesFolder = (std::filesystem::canonical(library.Root()) / "images").string();
        controller.instrumentKeys = {std::to_string(TestInstruments::kSynth),
                                     std::to_string(TestInstruments::kLayered)};
        controller.instrumentKeyValues = {TestInstruments::kSynth, TestInstruments::kLayered};
        controller.currentInstrumentKey = TestInstruments::kSynth;
    }

    std::filesystem::path InstrumentFolder(std::uint32_t instrument = TestInstruments::kSynth) const
    {
        return root / InstrumentRegistry::GetFolderName(instrument);
    }

    // Writes the preset into its instrument's "Factory" or "User" folder; answers the path.
    std::string Write(const LibraryPreset& preset)
    {
        PresetData data = PresetSandbox::MakePreset(preset.name, preset.pack, preset.instrument);
        data.mId.mType = preset.type;
        data.mId.mSubtype = preset.subtype;
        data.mId.mSoundDesigner = "Ann";
        data.mId.mIsFactory = preset.factory;
        data.mId.mComment = preset.comment;
        data.mId.mVariationIdx = 0;
        if (!preset.characteristics.empty())
            data.mId.mCharacteristics["Timbre"] = preset.characteristics;
        const auto path = InstrumentFolder(preset.instrument) / (preset.factory ? "Factory" : "User") /
                          preset.pack / preset.name;
        PresetSandbox::WriteRaw(path, data);
        return path.string();
    }

    bool Scan(std::uint32_t instrument = TestInstruments::kSynth, const std::string& folderFilter = "",
              bool hideAll = false)
    {
        auto known = controller.LoadKnownPresetFiles();
        return controller.processPresetsFiles(InstrumentFolder(instrument).string(), known, folderFilter,
                                              hideAll);
    }

    static std::vector<std::string> Names(const std::vector<PresetDataId>& ids)
    {
        std::vector<std::string> names;
        for (const auto& id : ids)
            names.push_back(id.mName);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> ResultNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : controller.results)
            names.push_back(entry.presetId.mName);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Names of the catalogue's presets, hidden ones marked with a trailing "*".
    std::vector<std::string> Catalogued()
    {
        std::vector<std::string> names;
        for (const auto& row : file.Query("SELECT name, hide_in_browser FROM Preset_Id ORDER BY name"))
            names.push_back(row[0] + (row[1] == "1" ? "*" : ""));
        return names;
    }

    Corvane::Testing::TempFolder library{"sl-library"};
    std::filesystem::path root;
};

} // namespace Corvane::JuceCorvaneLib::Testing
